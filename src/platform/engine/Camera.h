#pragma once
// The main camera: orthographic, centred on the world origin, showing orthographicSize world
// units above and below the centre on the logical screen (EngineConfig). Screen pixels have
// their origin at the lower-left corner.
#include "platform/engine/Math.h"

namespace fp {

class Camera {
 public:
  static Vector3 ScreenToWorldPoint(Vector3 screen);
  static Vector3 WorldToScreenPoint(Vector3 world);
  // Screen pixels per world unit.
  static float pixelsPerUnit();
  static float orthographicSize();
  static Vector2 screenSize();
};

class Screen {
 public:
  static int width();
  static int height();
  // Sleep time-out switch of the device (never-sleep while the game runs).
  static constexpr int NeverSleep = -1;
  static int sleepTimeout();
  static void set_sleepTimeout(int value);
};

}  // namespace fp
