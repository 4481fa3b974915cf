/*
 * Turns each typed animation call into a TweenDef and hands it to the engine's TweenSystem, whose
 * Tween handle goes back to the caller. A definition names its target by id and carries a
 * property, up to four end values and a duration. Calls that need just those fields go through
 * Make, while rotation, jumps and getter/setter tweens build the definition themselves because
 * they carry more. Killing and querying go straight to the system, with no definition involved.
 */
#include "platform/tween/Tweens.h"

#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace fp {

namespace {

// Yields a reference, so there is no null case here: starting a tween needs a current engine.
TweenSystem& System() { return Engine::Current().System<TweenSystem>(); }

// A single value lands in end[0] whatever its axis. LocalMoveY to 3.94 stores {3.94, 0, 0, 0}, and
// the property alone says that it means y.
Tween Make(const Object& target, TweenProperty property, float duration, float x, float y = 0, float z = 0,
           float w = 0) {
  TweenDef def;
  def.target = target.id();
  def.property = property;
  def.end[0] = x;
  def.end[1] = y;
  def.end[2] = z;
  def.end[3] = w;
  def.duration = duration;
  return System().Start(std::move(def));
}

}  // namespace

Tween Tweens::LocalMove(Transform& target, Vector3 end, float duration) {
  return Make(target, TweenProperty::LocalMove, duration, end.x, end.y, end.z);
}
Tween Tweens::LocalMoveX(Transform& target, float end, float duration) {
  return Make(target, TweenProperty::LocalMoveX, duration, end);
}
Tween Tweens::LocalMoveY(Transform& target, float end, float duration) {
  return Make(target, TweenProperty::LocalMoveY, duration, end);
}
Tween Tweens::LocalMoveZ(Transform& target, float end, float duration) {
  return Make(target, TweenProperty::LocalMoveZ, duration, end);
}

Tween Tweens::AnchorPos(RectTransform& target, Vector2 end, float duration) {
  return Make(target, TweenProperty::AnchorPos, duration, end.x, end.y);
}
Tween Tweens::AnchorPosX(RectTransform& target, float end, float duration) {
  return Make(target, TweenProperty::AnchorPosX, duration, end);
}
Tween Tweens::AnchorPosY(RectTransform& target, float end, float duration) {
  return Make(target, TweenProperty::AnchorPosY, duration, end);
}

Tween Tweens::Scale(Transform& target, Vector3 end, float duration) {
  return Make(target, TweenProperty::LocalScale, duration, end.x, end.y, end.z);
}
Tween Tweens::Scale(Transform& target, float end, float duration) {
  // Scaling to 2 stores {2, 2, 2}, the same definition as the vector overload given equal axes.
  return Make(target, TweenProperty::LocalScale, duration, end, end, end);
}

// The z angle sits in end[0] like other single values. The mode has no place in Make's arguments,
// so the definition is filled here.
Tween Tweens::LocalRotate(Transform& target, float endZ, float duration, RotateMode mode) {
  TweenDef def;
  def.target = target.id();
  def.property = TweenProperty::LocalRotateZ;
  def.end[0] = endZ;
  def.duration = duration;
  def.rotateMode = mode;
  return System().Start(std::move(def));
}

Tween Tweens::LocalJump(Transform& target, Vector3 end, float power, int jumps, float duration) {
  TweenDef def;
  def.target = target.id();
  def.property = TweenProperty::LocalJump;
  def.end[0] = end.x;
  def.end[1] = end.y;
  def.end[2] = end.z;
  def.duration = duration;
  def.jumpPower = power;
  def.jumps = jumps;
  return System().Start(std::move(def));
}

Tween Tweens::Fade(Graphic& target, float alpha, float duration) {
  return Make(target, TweenProperty::GraphicAlpha, duration, alpha);
}
Tween Tweens::Fade(SpriteRenderer& target, float alpha, float duration) {
  return Make(target, TweenProperty::SpriteAlpha, duration, alpha);
}
Tween Tweens::FillAmount(Image& target, float end, float duration) {
  return Make(target, TweenProperty::ImageFill, duration, end);
}
Tween Tweens::ColorTo(Graphic& target, Color end, float duration) {
  // Alpha is part of the end value, so a caller who wants to change only the hue must pass the
  // alpha to end on.
  return Make(target, TweenProperty::GraphicColor, duration, end.r, end.g, end.b, end.a);
}
Tween Tweens::ColorTo(SpriteRenderer& target, Color end, float duration) {
  return Make(target, TweenProperty::SpriteColor, duration, end.r, end.g, end.b, end.a);
}

// The owner supplies just the id. Both callables are moved into the definition, so anything they
// capture by reference must stay valid for as long as the tween can call them.
Tween Tweens::To(Object& owner, std::function<float()> getter, FloatSetter setter, float end, float duration) {
  TweenDef def;
  def.target = owner.id();
  def.property = TweenProperty::Float;
  def.end[0] = end;
  def.duration = duration;
  def.getter = std::move(getter);
  def.setter = std::move(setter);
  return System().Start(std::move(def));
}

int Tweens::Kill(const Object& target, bool complete) {
  // This lookup can give null, unlike System(), so killing without a tween system does nothing and
  // reports 0.
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillTarget(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  TweenSystem* s = TweenSystem::Current();
  return s ? s->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object& target) {
  const TweenSystem* s = TweenSystem::Current();
  return s && s->IsTweening(target);
}

int Tweens::RunningCount() {
  const TweenSystem* s = TweenSystem::Current();
  return s ? static_cast<int>(s->RunningCount()) : 0;
}

}  // namespace fp
