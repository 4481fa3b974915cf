#include "flow/SplashObj.h"

#include "core/PrefKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {

void SplashObj::Start() {
  StartCoroutine(NextScene());
  PlayerPrefs::SetInt(PrefKeys::FirstTime1, 0);
}

Routine SplashObj::NextScene() {
  co_await WaitForSeconds(kDelay);
  sceneToLoad = SceneManager::LoadSceneAsync("JuiceMaking");
  sceneToLoad->allowSceneActivation = true;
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
