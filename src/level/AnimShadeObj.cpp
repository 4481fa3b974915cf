#include "level/AnimShadeObj.h"

#include "level/MainController.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace fp {
namespace {

void Slide(GameObject* sheet, float speed) {
  if (!sheet) return;
  Transform& t = sheet->transform();
  // MoveTowards lands on the target exactly, so the equality below is reached.
  t.localPosition = Vector3::MoveTowards(t.localPosition, {AnimShadeObj::kEndX, 0, 0}, speed * Time::deltaTime());
  if (t.localPosition.x == AnimShadeObj::kEndX) t.localPosition = Vector3::zero();
}

}  // namespace

void AnimShadeObj::FixedUpdate() {
  MainController* mc = MainController::_Instance.get();
  if (!mc) return;  // a belt outside a level stands still
  Slide(Animsheet1.get(), mc->AnimSpeed * 0.4f);
  Slide(Animsheet2.get(), mc->AnimSpeed);
}

}  // namespace fp
