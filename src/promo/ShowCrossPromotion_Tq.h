#pragma once
// ShowCrossPromotion_Tq: shows and hides the cross-promotion window `promo`. The window is
// hidden as soon as the component is made; scene buttons open and close it.
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class GameObject;

class ShowCrossPromotion_Tq : public MonoBehaviour {
 public:
  Ref<GameObject> promo;
  static inline Ref<ShowCrossPromotion_Tq> instance;

  void Awake() override;
  void ShowCrossPromo();
  void HideCrossPromo();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override { return RefFieldList<&ShowCrossPromotion_Tq::promo>(); }
  std::string TypeName() const override { return "ShowCrossPromotion_Tq"; }
};

}  // namespace fp
