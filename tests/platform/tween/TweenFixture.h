#pragma once
// A bare engine with an object factory and exact frame steps, for the tween tests.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace fp::test {

class TweenFixture : public ::testing::Test {
 protected:
  TweenFixture() { Log::SetConsole(false); }  // errors a test provokes stay in the capture
  ~TweenFixture() override { Log::SetConsole(true); }

  LogCapture log;
  Engine engine;

  GameObject& NewObject(std::string name = "x") { return engine.scenes().active().CreateObject(std::move(name)); }
  GameObject& NewUIObject(std::string name = "ui") { return engine.scenes().active().CreateUIObject(std::move(name)); }
  // Frames of `dt` real seconds (0.25 and 0.125 add up exactly in floats).
  void Step(int frames, double dt = 0.25) {
    for (int i = 0; i < frames; ++i) engine.Tick(dt);
  }
  int Errors() const { return log.Count(LogLevel::Error); }
};

}  // namespace fp::test
