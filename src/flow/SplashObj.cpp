#include "flow/SplashObj.h"

#include "core/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

void SplashObj::Start() {
  // The main scene is built and prepared while the splash shows, so it is ready when the wait
  // is over; if the splash goes first (the back key), the held load goes with it.
  sceneToLoad = SceneManager::LoadSceneAsync("JuiceMaking");
  sceneToLoad->allowSceneActivation = false;
  StartCoroutine(FollowLoad());
  StartCoroutine(NextScene());
  PlayerPrefs::SetInt(PrefKeys::FirstTime1, 0);
}

Routine SplashObj::NextScene() {
  co_await WaitForSeconds(kDelay);
  sceneToLoad->allowSceneActivation = true;
}

Routine SplashObj::FollowLoad() {
  for (;;) {
    progress = sceneToLoad->progress() / 0.9f;
    if (progress >= 1) break;
    if (sceneToLoad->failed()) {
      Log::Error("SplashObj: the main scene cannot load: " + sceneToLoad->error());
      break;
    }
    co_await NextFrame();
  }
}

}  // namespace fp
