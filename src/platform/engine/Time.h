#pragma once
// Engine time. Game logic never reads the wall clock: the engine advances this clock once a
// frame, so the test harness can step it exactly.
//
//   Time::deltaTime()          scaled frame time, capped at maximumDeltaTime (1/3 s) before
//                              scaling; inside FixedUpdate it reads fixedDeltaTime
//   Time::unscaledDeltaTime()  the frame's real duration
//   Time::time()               game time since start (scaled); the fixed-step time in FixedUpdate
//   Time::realtimeSinceStartup()
//   Time::fixedDeltaTime()     0.02 s
//   Time::timeScale() / set_timeScale()   0 freezes game time, fixed steps and tweens
#include <cstdint>

namespace fp {

struct TimeState {
  double time = 0;           // scaled game time at the start of this frame
  double unscaledTime = 0;
  double realtimeSinceStartup = 0;
  double fixedTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  float fixedDeltaTime = 0.02f;
  float maximumDeltaTime = 1.0f / 3.0f;
  float timeScale = 1;
  uint64_t frameCount = 0;
  bool inFixedTimeStep = false;
};

class Time {
 public:
  static float deltaTime();
  static float unscaledDeltaTime();
  static float time();
  static double timeAsDouble();
  static float unscaledTime();
  static float realtimeSinceStartup();
  static float fixedDeltaTime();
  static float fixedTime();
  static float timeScale();
  static void set_timeScale(float scale);
  static uint64_t frameCount();
};

}  // namespace fp
