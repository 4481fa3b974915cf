#pragma once
// TweenDef: what a new tween animates (target, property, end value, duration). Tweens fills
// one per call and TweenSystem::Start makes the tween; the returned handle sets the rest
// (delay, ease, loops, speed, completion action, real time).
#include <cstdint>
#include <functional>

#include "platform/engine/Object.h"
#include "platform/tween/FloatSetter.h"

namespace fp {

// The value of the target a tween drives, and so the type the target must have.
enum class TweenProperty : uint8_t {
  Float,                                            // any object: getter / setter
  LocalMoveX, LocalMoveY, LocalMoveZ, LocalMove,    // Transform::localPosition
  AnchorPosX, AnchorPosY, AnchorPos,                // RectTransform::anchoredPosition
  LocalScale,                                       // Transform::localScale
  LocalRotateZ,                                     // Transform::localEulerAngles.z, degrees
  LocalJump,                                        // Transform::localPosition, hops on y
  GraphicAlpha, SpriteAlpha,                        // Graphic / SpriteRenderer color.a
  ImageFill,                                        // Image::fillAmount, kept in [0, 1]
  GraphicColor, SpriteColor,                        // Graphic / SpriteRenderer color
};

enum class RotateMode : uint8_t {
  Shortest,       // the short way round to the end angle (at most half a turn)
  FastBeyond360,  // through the whole written angle: 0 to 2024 turns five times and more
};

struct TweenDef {
  ObjectId target;  // must be of the type the property names
  TweenProperty property = TweenProperty::Float;
  float end[4] = {0, 0, 0, 0};  // x, y, z (or r, g, b, a); one-value properties use end[0]
  float duration = 0;           // seconds (or units per second once speed-based)
  RotateMode rotateMode = RotateMode::Shortest;
  float jumpPower = 0;  // LocalJump: height of each hop above the straight line
  int jumps = 1;        // LocalJump: number of hops
  std::function<float()> getter;       // Float: reads the start value
  FloatSetter setter;                  // Float: writes each new value
};

}  // namespace fp
