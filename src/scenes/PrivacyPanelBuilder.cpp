/*
 * Builds the consent window in code and returns its PrivacyPanel_Tq with the window hidden. The
 * component sits on the canvas rather than on the window it controls, so hiding the window leaves
 * the component active. Both buttons reach it through a weak reference: one visits the policy
 * page, the other runs the acceptance and may then load the next scene.
 */
#include "scenes/PrivacyPanelBuilder.h"

#include "ads/PrivacyPanel_Tq.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Keeps the consent canvas across scene loads: the splash hands over to the game behind it.
class KeepAcrossScenes : public MonoBehaviour {
 public:
  // Keeps the whole canvas object, with its children and the panel component beside this one, so
  // the buttons still find their panel after a scene change.
  void Start() override { DontDestroyOnLoad(gameObject()); }
  std::string TypeName() const override { return "KeepAcrossScenes"; }
};

}  // namespace

PrivacyPanel_Tq& PrivacyPanelBuilder::Build(SceneKit& kit, std::function<void()> onAccept) {
  Canvas& canvas = Canvas::Create(kit.scene, kCanvas);
  canvas.sortingLayerName = "UISort";
  canvas.sortingOrder = 2000;  // over the offline popup too: nothing else can be pressed first
  canvas.gameObject().AddComponent<KeepAcrossScenes>();
  PrivacyPanel_Tq& panel = canvas.gameObject().AddComponent<PrivacyPanel_Tq>();
  // An empty function is left out of the list, since calling an empty std::function throws.
  if (onAccept) panel.OnAcceptPolicy.push_back(std::move(onAccept));

  RectTransform& pp = kit.Ui("PPPanel", &canvas.transform(), {0, 0}, {0, 0});
  FlowSceneParts::Stretch(pp);
  Image& dim = pp.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  dim.color = {0.1f, 0.05f, 0.2f, 0.75f};
  RectTransform& card = kit.Ui("Card", &pp.transform(), {880, 1100}, {0, 40});
  card.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  Text& title = FlowSceneParts::Label(kit, "Title", &card.transform(), "Your Privacy", {760, 120}, {0, 460}, 72);
  title.color = {1, 1, 1, 1};
  Text& body = FlowSceneParts::Label(
      kit, "Body", &card.transform(),
      "fruitpress is free thanks to ads.\nOur ad partners may use an\nadvertising identifier to show\nads and "
      "measure them.\n\nTap Accept to agree to our\nPrivacy Policy and play.",
      {780, 560}, {0, 60}, 44);
  body.outline = false;
  body.color = {0.18f, 0.23f, 0.42f, 1};

  Ref<PrivacyPanel_Tq> ref(panel);
  Button& policy = FlowSceneParts::CaptionButton(kit, "PolicyBtn", &card.transform(), "ui/button/blue",
                                                 "Privacy Policy", {0, -250});
  // The caption is found by its child name, "Label". If that name changes, the lookup finds
  // nothing and the text keeps the size CaptionButton gave it.
  if (Transform* label = policy.transform().Find("Label")) {
    if (Text* t = label->gameObject().GetComponent<Text>()) t->fontSize = 44;  // one line on the button
  }
  policy.onClick.AddListener([ref] {
    if (PrivacyPanel_Tq* p = ref.get()) p->VisitWebsite();
  });
  Button& accept =
      FlowSceneParts::CaptionButton(kit, "AcceptBtn", &card.transform(), "ui/button/green", "Accept", {0, -410});
  // The acceptance runs before any load. The active scene is asked for at the press, not while
  // building, because the canvas outlives the first scene: at build index 0 LoadMe follows, at any
  // other index no load is started.
  accept.onClick.AddListener([ref] {
    PrivacyPanel_Tq* p = ref.get();
    if (!p) return;
    p->AcceptOurPrivacyPolicy();
    // Accepted while the splash is still up: straight on to the game.
    if (SceneManager::GetActiveScene().buildIndex() == 0) p->LoadMe();
  });
  panel.PPPanel = &pp.gameObject();
  pp.gameObject().SetActive(false);  // the panel shows it on a first launch
  return panel;
}

}  // namespace fp
