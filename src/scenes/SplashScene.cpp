#include "scenes/SplashScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scenes.h"
#include "ads/AdsCaller_Tq.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "scenes/SceneCatalog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp {

void SplashScene::Build(Scene& scene) {
  Canvas& canvas = Canvas::Create(scene, "Canvas");
  GameObject& back = scene.CreateUIObject("Background", &canvas.transform());
  back.rectTransform()->anchorMin = {0, 0};
  back.rectTransform()->anchorMax = {1, 1};
  back.rectTransform()->sizeDelta = {0, 0};
  back.AddComponent<Image>().color = {1.0f, 0.78f, 0.35f, 1};

  GameObject& logo = scene.CreateUIObject("Logo", &canvas.transform());
  logo.rectTransform()->sizeDelta = {900, 400};
  logo.rectTransform()->set_anchoredPosition({0, 120});
  logo.AddComponent<Image>().sprite = Sprite::Named("ui/logo");

  GameObject& title = scene.CreateUIObject("Title", &canvas.transform());
  title.rectTransform()->sizeDelta = {900, 120};
  title.rectTransform()->set_anchoredPosition({0, -200});
  Text& text = title.AddComponent<Text>();
  text.text = "fruitpress";
  text.fontSize = 96;

  GameObject& ads = scene.CreateObject(kFacadeObject);
  AssignAdIds_Tq& facade = ads.AddComponent<AssignAdIds_Tq>();
  AdsCaller_Tq& caller = ads.AddComponent<AdsCaller_Tq>();
  caller.isSplash = true;  // the facade's own caller fires only when asked
  facade.adCaller = &caller;
  facade.privacypolicy = "https://fruitpress.example/privacy";
  facade.moreGames = "https://fruitpress.example/games";
  facade.textToShare = "I made this juice in fruitpress!";
  ads.AddComponent<WatchRewardedVideoAd_Tq>();

  scene.CreateObject("SplashBoot").AddComponent<Boot>();
}

// Until the loading flow exists the gameplay scene loads at once.
void SplashScene::Boot::Start() { SceneManager::LoadScene(SceneCatalog::kJuiceMaking); }

}  // namespace fp
