#pragma once
// Tweens: the calls game code makes to animate a value of an engine object over time. Each
// returns a Tween handle whose setters chain (delay, ease, loops, speed, completion action,
// real time); see Tween.h. Tweens run in the engine's tween phase, after routines.
//
//   Tweens::LocalMoveY(transform(), 3.94f, 0.5f).SetEase(Ease::OutBack);
//   Tweens::Fade(image, 0, 0.3f).OnComplete([this] { panel->SetActive(false); });
//   Tweens::LocalRotate(wheel, 2024, 4, RotateMode::FastBeyond360).SetEase(Ease::OutCubic);
//   Tweens::Kill(transform());   // stops them; no completion action runs
//
// The start value is read when the tween begins (after its delay). At the end the property
// holds the end value exactly. A tween whose target is destroyed is dropped silently.
// Durations are seconds of game time (so a time scale of 0 freezes tweens) unless the tween
// is set to real time. Targets are held by id, never by pointer.
#include <functional>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/FloatSetter.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDef.h"

namespace fp {

class Object;
class Transform;
class RectTransform;
class Graphic;
class Image;
class SpriteRenderer;

class Tweens {
 public:
  // Transform::localPosition: all three axes, or one alone.
  static Tween LocalMove(Transform& target, Vector3 end, float duration);
  static Tween LocalMoveX(Transform& target, float end, float duration);
  static Tween LocalMoveY(Transform& target, float end, float duration);
  static Tween LocalMoveZ(Transform& target, float end, float duration);
  // RectTransform::anchoredPosition (reference pixels): both axes, or one alone.
  static Tween AnchorPos(RectTransform& target, Vector2 end, float duration);
  static Tween AnchorPosX(RectTransform& target, float end, float duration);
  static Tween AnchorPosY(RectTransform& target, float end, float duration);
  // Transform::localScale, to a vector or to the same value on every axis.
  static Tween Scale(Transform& target, Vector3 end, float duration);
  static Tween Scale(Transform& target, float end, float duration);
  // Transform::localEulerAngles.z, in degrees.
  static Tween LocalRotate(Transform& target, float endZ, float duration, RotateMode mode = RotateMode::Shortest);
  // `jumps` parabolic hops of height `power` over a straight move, landing on `end`.
  static Tween LocalJump(Transform& target, Vector3 end, float power, int jumps, float duration);
  // color.a of an Image or Text, or of a sprite.
  static Tween Fade(Graphic& target, float alpha, float duration);
  static Tween Fade(SpriteRenderer& target, float alpha, float duration);
  static Tween FillAmount(Image& target, float end, float duration);
  static Tween ColorTo(Graphic& target, Color end, float duration);
  static Tween ColorTo(SpriteRenderer& target, Color end, float duration);
  // Any float: read once by `getter` when the tween begins, then written through `setter`
  // every frame, for as long as `owner` (the object the value belongs to) lives.
  static Tween To(Object& owner, std::function<float()> getter, FloatSetter setter, float end, float duration);

  // Kills every tween of `target` (given a game object: of its components too), without
  // their completion actions; with complete, they jump to their end values and run them.
  // Returns how many were killed.
  static int Kill(const Object& target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object& target);
  // Tweens alive, delayed and paused ones included.
  static int RunningCount();
};

}  // namespace fp
