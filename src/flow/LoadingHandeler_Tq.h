#pragma once
// LoadingHandeler_Tq: the loading scene between levels. It hides the banner, loads the target
// scene in the background with activation held, and fills the bar a tick at a time: each tick
// (0.022 s of real time) adds at most 0.01, so the bar takes at least 100 ticks however fast
// the scene loads. A full bar waits 3 s, then shows tap-to-continue and enables the button;
// a press, or 10 s later the timer, hands over: the banner comes back if the ad framework
// wants it, the target scene activates and unused assets are freed.
//
//   loading (bar filling, button off) -> done (3 s) -> ready (button on) -> handing over
#include <string>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

class LoadingHandeler_Tq : public MonoBehaviour {
 public:
  enum class SceneUnlocking { FromSceneString = 0, FromSceneIndex = 1 };

  static constexpr float kTick = 0.022f;         // real seconds between bar steps
  static constexpr float kFullPause = 3.0f;      // real seconds between a full bar and tap-to-continue
  static constexpr float kAutoContinue = 10.0f;  // real seconds of tap-to-continue before moving on

  // Scene data.
  bool IsForCrossPromotion = false;  // load nothing: the scene is only a promotion screen
  SceneUnlocking sceneUnloking = SceneUnlocking::FromSceneIndex;
  int sceneIndex = 0;
  std::string sceneName;
  Ref<Image> slider;       // the bar: fill 0..1
  Ref<Text> sliderText;    // "37%"
  Ref<GameObject> loadingGameObject;
  Ref<GameObject> TapToContinueGameObject;
  // Found at start on this object; off until the bar is full and the pause is over.
  Ref<Button> loadingButton;
  AsyncOperationPtr sceneToLoad;
  float progress = 0;  // the last step added to the bar

  void Start() override;
  // The button's action and the timer's: identical hand-over.
  void LoadNextScene();
  void CallToNextScene();

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&LoadingHandeler_Tq::slider, &LoadingHandeler_Tq::sliderText,
                        &LoadingHandeler_Tq::loadingGameObject,
                        &LoadingHandeler_Tq::TapToContinueGameObject,
                        &LoadingHandeler_Tq::loadingButton>();
  }
  std::string TypeName() const override { return "LoadingHandeler_Tq"; }

 private:
  Routine PreLoadScene();
  Routine DeleteExtraAsset();
  void HandOver();
  float fill_ = 0;  // the bar's fill, kept here too so a scene without a bar still loads
};

}  // namespace fp
