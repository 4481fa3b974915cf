#pragma once
// PopupHandlerObj: the menu buttons that open the panels. Each button plays a random click,
// switches the dim backdrop on, then switches its panel on; a panel animates itself in when
// it is enabled and closes itself.
//
//   _SettingPop_Click / _CustomizePop_Click / _InventroyPop_Click / _SpinnerPop_Click
//   CoinAddOnVideo     20 coins: the reward of the menu's free-coins video button
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"

namespace fp {

class PopupHandlerObj : public MonoBehaviour {
 public:
  static constexpr int kVideoCoins = 20;

  Ref<GameObject> _MainPanel;  // the dim backdrop
  Ref<GameObject> _SettingPop;
  Ref<GameObject> _CustomizePop;
  Ref<GameObject> _InventroyPop;
  Ref<GameObject> _SpinnerPop;

  void _SettingPop_Click() { Open(_SettingPop, "_SettingPop"); }
  void _CustomizePop_Click() { Open(_CustomizePop, "_CustomizePop"); }
  void _InventroyPop_Click() { Open(_InventroyPop, "_InventroyPop"); }
  void _SpinnerPop_Click() { Open(_SpinnerPop, "_SpinnerPop"); }
  void CoinAddOnVideo();

  std::span<const RefField> RefFields() const override {
    return RefFieldList<&PopupHandlerObj::_MainPanel, &PopupHandlerObj::_SettingPop, &PopupHandlerObj::_CustomizePop,
                        &PopupHandlerObj::_InventroyPop, &PopupHandlerObj::_SpinnerPop>();
  }
  std::string TypeName() const override { return "PopupHandlerObj"; }

 private:
  void Open(const Ref<GameObject>& panel, const char* what);
};

}  // namespace fp
