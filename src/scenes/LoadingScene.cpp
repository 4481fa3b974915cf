/*
 * Builds the scene shown while the next level loads. One transparent, full-screen object carries
 * both the button and the loading handler, and all the visible parts are made under it and then
 * handed to the handler through its pointers. From there the handler drives the juice fill, the
 * percent text and the change from the loading visuals to the tap prompt. The native ad panel sits
 * on the canvas beside that object, not under it.
 */
#include "scenes/LoadingScene.h"

#include "flow/LoadScreenWithNativeAd_Tq.h"
#include "flow/LoadingHandeler_Tq.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"
#include "scenes/UiAnalytics.h"

namespace fp {

void LoadingScene::Build(Scene& s) {
  SceneKit kit(s);
  Transform& canvas = Canvas::Create(s, "Canvas").transform();
  FlowSceneParts::Backdrop(kit, canvas);

  // The whole screen is the tap-to-continue button; the pictures on it pass presses up to it.
  RectTransform& screen = kit.Ui("LoadingScreen", &canvas, {0, 0}, {0, 0});
  FlowSceneParts::Stretch(screen);
  Image& hit = screen.gameObject().AddComponent<Image>();
  hit.sprite = Sprite::Named("ui/white");
  // Alpha 0 keeps the image unseen; it is there to give the button a graphic that covers the whole
  // screen.
  hit.color = {1, 1, 1, 0};
  Button& button = screen.gameObject().AddComponent<Button>();
  button.targetGraphic = &hit;
  LoadingHandeler_Tq& handler = screen.gameObject().AddComponent<LoadingHandeler_Tq>();
  // The next scene is picked by build index, so sceneIndex has to follow if the build order
  // changes.
  handler.sceneUnloking = LoadingHandeler_Tq::SceneUnlocking::FromSceneIndex;
  handler.sceneIndex = 1;
  handler.sceneName = "JuiceMaking";
  // The listener holds a Ref and tests it on each press, so a press after the handler is gone does
  // nothing.
  Ref<LoadingHandeler_Tq> ref(handler);
  button.onClick.AddListener([ref] {
    if (LoadingHandeler_Tq* h = ref.get()) h->LoadNextScene();
  });
  Transform& root = screen.transform();

  kit.Ui("Logo", &root, {630, 280}, {0, 700}).gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/logo");

  // The bar: an empty glass, the juice shown by its vertical fill, the glass's front over it.
  RectTransform& glass = kit.Ui("Glass", &root, {420, 560}, {0, 40});
  glass.gameObject().AddComponent<Image>().sprite = Sprite::Named("flow/glass/back");
  Image& juice = kit.Ui("Juice", &glass.transform(), {420, 560}, {0, 0}).gameObject().AddComponent<Image>();
  juice.sprite = Sprite::Named("flow/glass/juice");
  juice.type = Image::Type::Filled;
  juice.fillMethod = Image::FillMethod::Vertical;
  juice.fillOrigin = 0;
  // Starts the glass empty; the handler receives this same image as its slider below.
  juice.fillAmount = 0;
  kit.Ui("Front", &glass.transform(), {420, 560}, {0, 0}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("flow/glass/front");
  handler.slider = &juice;

  GameObject& loading = kit.Ui("LoadingVisuals", &root, {1000, 260}, {0, -380}).gameObject();
  handler.sliderText = &FlowSceneParts::Label(kit, "Percent", &loading.transform(), "0%", {400, 120}, {0, 50}, 88);
  FlowSceneParts::Label(kit, "Caption", &loading.transform(), "Squeezing the next order...", {1000, 90}, {0, -60}, 52);
  handler.loadingGameObject = &loading;

  // Has the same size and place as LoadingVisuals, so the two would overlap if both were active.
  // This one therefore starts inactive.
  GameObject& tap = kit.Ui("TapToContinue", &root, {1000, 260}, {0, -380}).gameObject();
  FlowSceneParts::Label(kit, "Caption", &tap.transform(), "Tap to continue", {1000, 130}, {0, 0}, 84);
  handler.TapToContinueGameObject = &tap;
  tap.SetActive(false);

  // The place kept for a native ad; it hides itself.
  RectTransform& native = kit.Ui("NativeAdPanel", &canvas, {900, 300}, {0, -760});
  native.gameObject().AddComponent<Image>().color = {1, 1, 1, 0.2f};
  native.gameObject().AddComponent<LoadScreenWithNativeAd_Tq>();

  FlowSceneParts::OfflinePopup(kit);
  // Tagging comes last so that the offline popup's objects already exist when the scene is tagged.
  UiAnalytics::Tag(s);
}

}  // namespace fp
