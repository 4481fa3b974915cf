#pragma once
// SplashObj: the splash scene's timer. When it starts it marks the launch ("FirstTime1" = 0:
// no juice made since launch, so the banner is requested once) and, after 1.2 s of game time,
// loads "JuiceMaking" in the background; the engine activates it once it is ready.
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace fp {

class SplashObj : public MonoBehaviour {
 public:
  static constexpr float kDelay = 1.2f;  // seconds of game time before the load starts

  AsyncOperationPtr sceneToLoad;  // the load of "JuiceMaking", once started
  float progress = 0;             // 1 means loaded (the engine's 0.9)

  void Start() override;
  std::string TypeName() const override { return "SplashObj"; }

 private:
  Routine NextScene();
};

}  // namespace fp
