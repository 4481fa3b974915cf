#include "scenes/SplashScene.h"

#include "ads/AdsCaller_Tq.h"
#include "ads/AdsInitilizer.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/DesignEventsStarter.h"
#include "ads/RevenueAnalyticsStarter.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "flow/SplashController.h"
#include "flow/SplashObj.h"
#include "platform/device/Device.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/PrivacyPanelBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {

void SplashScene::Build(Scene& scene) {
  SceneKit kit(scene);
  Transform& canvas = Canvas::Create(scene, "Canvas").transform();
  FlowSceneParts::Backdrop(kit, canvas);
  kit.Ui("Logo", &canvas, {990, 440}, {0, 200}).gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/logo");
  // A full glass under the logo: the same glass that fills as the loading bar between levels.
  RectTransform& glass = kit.Ui("Glass", &canvas, {315, 420}, {0, -330});
  glass.gameObject().AddComponent<Image>().sprite = Sprite::Named("flow/glass/back");
  kit.Ui("Juice", &glass.transform(), {315, 420}, {0, 0}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("flow/glass/juice");
  kit.Ui("Front", &glass.transform(), {315, 420}, {0, 0}).gameObject().AddComponent<Image>().sprite =
      Sprite::Named("flow/glass/front");

  GameObject& ads = scene.CreateObject(kFacadeObject);
  AssignAdIds_Tq& facade = ads.AddComponent<AssignAdIds_Tq>();
  AdsCaller_Tq& caller = ads.AddComponent<AdsCaller_Tq>();
  caller.isSplash = true;  // the facade's own caller fires only when asked
  facade.adCaller = &caller;
  facade.privacypolicy = "https://fruitpress.example/privacy";
  facade.moreGames = "https://fruitpress.example/games";
  // The store page of this app, by its application identifier.
  facade.rates_us = "https://play.google.com/store/apps/details?id=" + Device::current().applicationIdentifier;
  facade.textToShare = "I made this juice in fruitpress!";
  ads.AddComponent<WatchRewardedVideoAd_Tq>();
  ads.AddComponent<CheckInternetConnectivity_Tq>();
  AdsInitilizer& startUp = ads.AddComponent<AdsInitilizer>();
  ads.AddComponent<DesignEventsStarter>();
  ads.AddComponent<RevenueAnalyticsStarter>();
  Ref<AdsInitilizer> startRef(startUp);
  PrivacyPanelBuilder::Build(kit, [startRef] {
    if (AdsInitilizer* a = startRef.get()) a->CallAdsNow();
  });

  GameObject& flow = scene.CreateObject("SplashObj");
  flow.AddComponent<SplashObj>();
  flow.AddComponent<SplashController>();
}

}  // namespace fp
