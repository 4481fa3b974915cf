#pragma once
// SplashObj: the splash scene's timer. When it starts it marks the launch ("FirstTime1" = 0:
// no juice made since launch, so the banner is requested once) and starts loading
// "JuiceMaking" in the background, held back from activation; after 1.2 s of game time it lets
// the load go, and the engine activates the scene at the end of that frame (or once it is
// ready, if it is not yet).
#include "platform/engine/AsyncOperation.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Routine.h"

namespace fp {

class SplashObj : public MonoBehaviour {
 public:
  static constexpr float kDelay = 1.2f;  // seconds of game time the splash shows at least

  AsyncOperationPtr sceneToLoad;  // the load of "JuiceMaking", from the start
  float progress = 0;             // 1 means loaded (the engine's 0.9)

  void Start() override;
  std::string TypeName() const override { return "SplashObj"; }

 private:
  Routine NextScene();
  Routine FollowLoad();
};

}  // namespace fp
