/*
 * Puts together a static information screen and the ways out of it. The canvas gets the backdrop,
 * the logo and a card with the texts; then a single LoadScene object is created and handed to both
 * the back key and the play button. The loader has to exist before either of them is wired to it.
 */
#include "scenes/SampleScene.h"

#include "flow/LoadScene.h"
#include "flow/SampleBackKey.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"

#ifndef FP_VERSION
// Used when the build defines no version. A definition must be a quoted string, as it is appended
// to a std::string below.
#define FP_VERSION "0"
#endif

namespace fp {

void SampleScene::Build(Scene& s) {
  SceneKit kit(s);
  Transform& canvas = Canvas::Create(s, "Canvas").transform();
  FlowSceneParts::Backdrop(kit, canvas);
  kit.Ui("Logo", &canvas, {900, 400}, {0, 560}).gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/logo");

  RectTransform& card = kit.Ui("About", &canvas, {900, 760}, {0, -40});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  FlowSceneParts::Label(kit, "Title", &card.transform(), "About", {700, 110}, {0, 300}, 72);
  Text& words = FlowSceneParts::Label(kit, "Words", &card.transform(),
                                      "Pick the fruit, press the juice,\ndress the glass and serve\nevery customer their order.",
                                      {780, 300}, {0, 60}, 46);
  words.outline = false;
  words.color = {0.18f, 0.23f, 0.42f, 1};
  Text& version = FlowSceneParts::Label(kit, "Version", &card.transform(), std::string("Version ") + FP_VERSION,
                                        {700, 80}, {0, -200}, 44);
  version.outline = false;
  version.color = {0.45f, 0.35f, 0.6f, 1};

  LoadScene& loader = kit.Obj("SceneLoader", nullptr).AddComponent<LoadScene>();
  kit.Obj("BackKey", nullptr).AddComponent<SampleBackKey>().loader = &loader;
  Button& play = FlowSceneParts::CaptionButton(kit, "PlayBtn", &canvas, "ui/button/green", "Play", {0, -620});
  // The listener holds a Ref instead of a plain reference, so a click after the loader is gone
  // does nothing.
  Ref<LoadScene> ref(loader);
  play.onClick.AddListener([ref] {
    if (LoadScene* l = ref.get()) l->LoadMe();
  });
}

}  // namespace fp
