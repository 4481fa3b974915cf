#include "menu/MainPanelEnable.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace fp {

void MainPanelEnable::OnEnable() {
  for (const Ref<GameObject>& go : MaskObj) {
    if (GameObject* g = go.get()) g->SetActive(false);
  }
  if (Image* image = gameObject().GetComponent<Image>()) {
    Tweens::Fade(*image, kShownAlpha, kFadeTime);
  } else {
    Log::Error("MainPanelEnable: " + gameObject().name + " has no Image to fade");
  }
}

void MainPanelEnable::OnDisable() {
  // A failure here (scene data gone with a scene being unloaded) is dropped.
  try {
    for (const Ref<GameObject>& go : MaskObj) {
      if (GameObject* g = go.get()) g->SetActive(true);
    }
    if (Image* image = gameObject().GetComponent<Image>()) {
      Tweens::Kill(*image);
      image->color.a = kRestingAlpha;
    }
  } catch (const std::exception& e) {
    Log::Info(std::string("MainPanelEnable: ") + e.what());
  }
}

}  // namespace fp
