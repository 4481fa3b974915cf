/*
 * Makes itself the shared instance on Awake and hides the window, which named messages then show
 * or hide; an unset window is ignored.
 */
#include "promo/ShowCrossPromotion_Tq.h"

#include "platform/engine/GameObject.h"

namespace fp {
void ShowCrossPromotion_Tq::Awake() {
  instance = this;
  HideCrossPromo();
}

void ShowCrossPromotion_Tq::ShowCrossPromo() {
  if (GameObject* window = promo.get()) window->SetActive(true);
}

void ShowCrossPromotion_Tq::HideCrossPromo() {
  if (GameObject* window = promo.get()) window->SetActive(false);
}

std::span<const MessageEntry> ShowCrossPromotion_Tq::Messages() const {
  // Static because the returned span only points at the table.
  static constexpr MessageEntry table[] = {Message<&ShowCrossPromotion_Tq::ShowCrossPromo>("ShowCrossPromo"),
                                           Message<&ShowCrossPromotion_Tq::HideCrossPromo>("HideCrossPromo")};
  return table;
}

}  // namespace fp
