#include "scenes/GuideHandsBuilder.h"

#include <string>
#include <vector>

#include "menu/LockingItemsController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "scenes/ChoiceBarsBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {

LockingItemsController& BuildGuideHands(SceneKit& kit, Transform& ui) {
  GameObject& root = kit.Obj("LockingItems", nullptr);
  LockingItemsController& lic = root.AddComponent<LockingItemsController>();
  // Where each step's hand points on levels 1 and 2: the fruit button with the ordered fruit,
  // then the ordered glass, decoration and cream items once their bars have slid in. The bar
  // hands ride on their item, wherever the bar's row puts it.
  struct Target {
    const char* item;  // a bar item under `ui`, or null for a place on the fruit bar
    Vector2 at;        // anchored position: on the item, or above the banner strip
  };
  constexpr Vector2 kOverItem{0, 186};
  const Target level1[] = {{nullptr, {0, 330}},
                           {"GlassBtnGrid/GlassBtnGridBtn1", kOverItem},
                           {"DecorItemGrid/DecorItemGridBtn0", kOverItem},
                           {"CreamItemGrid/CreamItemGridBtn0", kOverItem}};
  const Target level2[] = {{nullptr, {330, 330}},
                           {"GlassBtnGrid/GlassBtnGridBtn2", kOverItem},
                           {"DecorItemGrid/DecorItemGridBtn1", kOverItem},
                           {"CreamItemGrid/CreamItemGridBtn1", kOverItem}};
  auto hands = [&](const char* prefix, const Target (&at)[4]) {
    std::vector<Ref<GameObject>> list;
    for (int step = 0; step < 4; ++step) {
      Transform* item = at[step].item ? ui.Find(at[step].item) : nullptr;
      if (at[step].item && !item) Log::Error(std::string("guide hands: no bar item ") + at[step].item);
      RectTransform& hand = kit.Ui(std::string(prefix) + SceneKit::N(step), item ? item : &ui, {180, 180}, at[step].at,
                                   item ? Vector2{0.5f, 0.5f} : kAboveBanner);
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
