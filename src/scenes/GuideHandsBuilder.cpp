#include "scenes/GuideHandsBuilder.h"

#include <string>
#include <vector>

#include "menu/LockingItemsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "scenes/ChoiceBarsBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {

LockingItemsController& BuildGuideHands(SceneKit& kit, Transform& ui) {
  GameObject& root = kit.Obj("LockingItems", nullptr);
  LockingItemsController& lic = root.AddComponent<LockingItemsController>();
  // Where each step's hand points on levels 1 and 2: the fruit button with the ordered fruit,
  // then the ordered glass, decoration and cream buttons once their bars have slid in.
  const auto item = ChoiceBarItemX;
  const Vector2 level1[] = {{0, 330}, {item(1), 300}, {item(0), 300}, {item(0), 300}};
  const Vector2 level2[] = {{330, 330}, {item(2), 300}, {item(1), 300}, {item(1), 300}};
  auto hands = [&](const char* prefix, const Vector2 (&at)[4]) {
    std::vector<Ref<GameObject>> list;
    for (int step = 0; step < 4; ++step) {
      RectTransform& hand = kit.Ui(std::string(prefix) + SceneKit::N(step), &ui, {180, 180}, at[step], {0.5f, 0});
      Image& picture = hand.gameObject().AddComponent<Image>();
      picture.sprite = Sprite::Named("ui/icon/hand_pointer");
      picture.raycastTarget = false;
      hand.gameObject().SetActive(false);
      list.emplace_back(hand.gameObject());
    }
    return list;
  };
  lic.Hands0 = hands("GuideHand1_", level1);
  lic.Hands1 = hands("GuideHand2_", level2);
  return lic;
}

}  // namespace fp
