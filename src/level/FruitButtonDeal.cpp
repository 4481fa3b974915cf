/*
 * Puts the ordered fruit on its button and random unlocked fruits on two others, so the player has
 * three to choose from. Deal checks the list sizes and indices first, then notes taken positions
 * in RandBtnL and dealt decoys in Cou, both of which live in the controller. Dress writes the
 * picture and BtnNum, the number a later press is matched by.
 */
#include "level/FruitButtonDeal.h"

#include <algorithm>

#include "level/BtnValueObj.h"
#include "level/MainController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Image.h"

namespace fp {
namespace {

constexpr int kDecoys = 2;

void Dress(MainController& mc, int button, int fruit) {
  GameObject* go = mc.AllBtns[static_cast<std::size_t>(button)].get();
  if (!go) return;
  if (go->transform().childCount() > 0) {
    if (auto* picture = go->transform().GetChild(0)->gameObject().GetComponent<Image>()) {
      picture->sprite = mc.Unlock_BtnsSprites[static_cast<std::size_t>(fruit)];
    }
  }
  if (auto* value = go->GetComponent<BtnValueObj>()) value->BtnNum = fruit;
}

}  // namespace

bool FruitButtonDeal::Deal(MainController& mc, int position, int fruit) {
  const int buttons = static_cast<int>(mc.AllBtns.size());
  const int fruits = static_cast<int>(mc.Unlock_BtnsSprites.size());
  if (buttons < kDecoys + 1 || fruits < 1) {
    Log::Error("FruitButtonDeal: the scene has " + std::to_string(buttons) + " fruit buttons and " +
               std::to_string(fruits) + " unlocked fruits; at least 3 and 1 are needed; no deal");
    return false;
  }
  if (position < 0 || position >= buttons || fruit < 0 || fruit >= fruits) {
    Log::Error("FruitButtonDeal: button " + std::to_string(position) + " or fruit " + std::to_string(fruit) +
               " is out of range; no deal");
    return false;
  }
  mc.RandBtnL.push_back(position);
  Dress(mc, position, fruit);
  // Needs Cou at 0 and RandBtnL holding just the correct position: with three buttons and position
  // 1 taken, draws repeat until 0 and 2 are both used.
  while (mc.Cou < kDecoys) {
    mc.randBtn2 = Random::Range(0, buttons);
    if (std::find(mc.RandBtnL.begin(), mc.RandBtnL.end(), mc.randBtn2) != mc.RandBtnL.end()) continue;
    mc.randVal = Random::Range(0, fruits);
    mc.RandBtnL.push_back(mc.randBtn2);
    Dress(mc, mc.randBtn2, mc.randVal);
    ++mc.Cou;
  }
  return true;
}

}  // namespace fp
