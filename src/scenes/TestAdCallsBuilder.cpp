/*
 * Builds a canvas with a column of buttons, one for each entry of TestAdCalls::Calls(), and a
 * small toggle that shows and hides the column. An entry's name becomes the object's name and its
 * label, and its function becomes the click, so a new test call needs no change here as long as
 * its row fits the panel.
 */
#include "scenes/TestAdCallsBuilder.h"

#include "ads/TestAdCalls.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/SceneKit.h"

namespace fp {

void TestAdCallsBuilder::Build(SceneKit& kit) {
  Canvas& canvas = Canvas::Create(kit.scene, kCanvas);
  canvas.sortingLayerName = "UISort";
  canvas.sortingOrder = 3000;
  canvas.gameObject().AddComponent<TestAdCalls>();

  RectTransform& panel = kit.Ui("AdTestPanel", &canvas.transform(), {620, 1500}, {0, 0});
  Image& back = panel.gameObject().AddComponent<Image>();
  back.sprite = Sprite::Named("ui/white");
  back.color = {0.08f, 0.08f, 0.1f, 0.92f};
  Text& title = FlowSceneParts::Label(kit, "Title", &panel.transform(), "Ad test panel (developers)", {600, 70},
                                      {0, 700}, 36);
  title.color = {1, 0.85f, 0.2f, 1};
  const auto& calls = TestAdCalls::Calls();
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // Rows are 112 apart for buttons 96 high, which leaves gaps of 16. Twelve fit: the last sits
    // at 610 - 11 * 112 = -622 and ends at -670, above the panel's edge at -750. A thirteenth
    // would end at -782.
    const float y = 610 - static_cast<float>(i) * 112;
    RectTransform& b = kit.Ui(calls[i].first, &panel.transform(), {560, 96}, {0, y});
    Image& face = b.gameObject().AddComponent<Image>();
    face.sprite = Sprite::Named("ui/white");
    face.color = {0.25f, 0.45f, 0.85f, 1};
    Button& button = b.gameObject().AddComponent<Button>();
    button.targetGraphic = &face;
    // The function pointer is copied, so the listener does not depend on the loop's index.
    void (*call)() = calls[i].second;
    button.onClick.AddListener([call] { call(); });
    Text& label = FlowSceneParts::Label(kit, "Label", &b.transform(), calls[i].first, {540, 90}, {0, 0}, 38);
    label.color = {1, 1, 1, 1};
  }
  panel.gameObject().SetActive(false);

  RectTransform& toggle = kit.Ui("AdTestToggle", &canvas.transform(), {150, 90}, {-450, 880});
  Image& face = toggle.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named("ui/white");
  face.color = {0.85f, 0.2f, 0.2f, 0.9f};
  Button& open = toggle.gameObject().AddComponent<Button>();
  open.targetGraphic = &face;
  Ref<GameObject> p(panel.gameObject());
  // The toggle is the panel's sibling and not its child, so it can still be clicked while the
  // panel is off.
  open.onClick.AddListener([p] {
    if (GameObject* go = p.get()) go->SetActive(!go->activeSelf());
  });
  FlowSceneParts::Label(kit, "Label", &toggle.transform(), "ADS", {150, 90}, {0, 0}, 40).color = {1, 1, 1, 1};
}

}  // namespace fp
