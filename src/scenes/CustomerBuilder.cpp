#include "scenes/CustomerBuilder.h"

#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "scenes/CustomerFigure.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildCustomer(SceneKit& kit, MainController& mc) {
  // Its own canvas in the play area, under the main one: the customer waits while the juice
  // is made and goes with the play area when the completion panel takes over (where the
  // panel's own figure reacts).
  Transform* play = mc.gamePlayObj ? &mc.gamePlayObj->transform() : nullptr;
  Canvas& canvas = Canvas::Create(kit.scene, "CustomerCanvas", play);
  canvas.sortingOrder = -1;
  // At the right edge, beside the machine and below the bubble with the order.
  CharacterChanger& figure = CustomerFigure::Build(kit.scene, canvas.transform(), "Customer", {430, 110}, 0.5f);
  if (MainmenuObj* menu = mc._MainmenuObj.get()) menu->_CharacterChanger = &figure;
}

}  // namespace fp
