/*
 * Runs the loading screen as a coroutine: Start resets the bar and button, then PreLoadScene
 * loads, fills the bar and waits. The button messages and the timer both end in HandOver, which
 * restores the banner and starts DeleteExtraAsset, where the held scene is finally let in. fill_
 * drives the loop, while the optional widgets only display it.
 */
#include "flow/LoadingHandeler_Tq.h"

#include <algorithm>

#include "ads/AssignAdIds_Tq.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scenes.h"

namespace fp {

void LoadingHandeler_Tq::Start() {
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) {
    ads->HideBanner();
  } else {
    Log::Warning("LoadingHandeler_Tq: no ad framework facade; the banner is left as it is");
  }
  // On a promotion screen the button and bar are left as the scene set them.
  if (!IsForCrossPromotion) {
    fill_ = 0;
    if (slider) slider->fillAmount = 0;
    progress = 0;
    loadingButton = Ref<Button>(gameObject().GetComponent<Button>());
    if (loadingButton) {
      loadingButton->set_enabled(false);
    } else {
      Log::Warning("LoadingHandeler_Tq: no button on " + gameObject().name + "; only the timer moves on");
    }
  }
  StartCoroutine(PreLoadScene());
}

Routine LoadingHandeler_Tq::PreLoadScene() {
  if (IsForCrossPromotion) co_return;
  sceneToLoad = sceneUnloking == SceneUnlocking::FromSceneIndex ? SceneManager::LoadSceneAsync(sceneIndex)
                                                                : SceneManager::LoadSceneAsync(sceneName);
  // Must come before the first wait, or the target scene could activate while the bar is still
  // filling.
  sceneToLoad->allowSceneActivation = false;
  // The step follows the reported progress: 0.45 adds 0.005 a tick and 0.9 adds 0.01, while a
  // report of 0 leaves the bar standing.
  while (fill_ < 1) {
    // A hundredth of the engine's progress: each tick adds at most 0.01.
    progress = sceneToLoad->progress() / 90.0f;
    fill_ = std::clamp(fill_ + progress, 0.0f, 1.0f);
    if (slider) slider->fillAmount = fill_;
    // The cast truncates, so a fill of 0.379 shows "37%" and 100% appears only at a full bar.
    if (sliderText) sliderText->text = std::to_string(static_cast<int>(fill_ * 100)) + "%";
    co_await WaitForSecondsRealtime(kTick);
  }
  co_await WaitForSecondsRealtime(kFullPause);
  if (loadingButton) loadingButton->set_enabled(true);
  if (loadingGameObject) loadingGameObject->SetActive(false);
  if (TapToContinueGameObject) TapToContinueGameObject->SetActive(true);
  co_await WaitForSecondsRealtime(kAutoContinue);
  CallToNextScene();
}

void LoadingHandeler_Tq::LoadNextScene() { HandOver(); }

void LoadingHandeler_Tq::CallToNextScene() { HandOver(); }

void LoadingHandeler_Tq::HandOver() {
  if (AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get()) {
    if (ads->showBanner == AssignAdIds_Tq::ShowBannerEnum::showBanner) ads->ShowBanner();
  }
  StartCoroutine(DeleteExtraAsset());
}

Routine LoadingHandeler_Tq::DeleteExtraAsset() {
  // The same selector as the load names the scene; an unload of a scene still loading leaves
  // the load alone. There is no garbage collector to run: objects go when they are destroyed.
  if (sceneUnloking == SceneUnlocking::FromSceneIndex) {
    SceneManager::UnloadSceneAsync(sceneIndex);
  } else {
    SceneManager::UnloadSceneAsync(sceneName);
  }
  // sceneToLoad is empty when a promotion screen hands over, as PreLoadScene returned before
  // loading anything.
  if (sceneToLoad) sceneToLoad->allowSceneActivation = true;
  co_await Resources::UnloadUnusedAssets();
}

std::span<const MessageEntry> LoadingHandeler_Tq::Messages() const {
  static constexpr MessageEntry table[] = {Message<&LoadingHandeler_Tq::LoadNextScene>("LoadNextScene"),
                                           Message<&LoadingHandeler_Tq::CallToNextScene>("CallToNextScene")};
  return table;
}

}  // namespace fp
