#include "scenes/CustomerBuilder.h"

#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "scenes/CustomerFigure.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildCustomer(SceneKit& kit, MainController& mc, Transform& ui) {
  // At the right edge, beside the machine and below the bubble with the order.
  CharacterChanger& figure = CustomerFigure::Build(kit.scene, ui, "Customer", {430, 110}, 0.5f);
  if (MainmenuObj* menu = mc._MainmenuObj.get()) menu->_CharacterChanger = &figure;
}

}  // namespace fp
