/*
 * Builds the start screen and, beside it, the object that carries the ad setup. The facade gets
 * its caller, links and unit identifiers first; then the two network components, the connectivity
 * check and the starters join it on the same object. The call to AdsInitilizer is left to the
 * privacy panel, which receives it as a callback. The splash logic sits on an object of its own,
 * and the analytics tagging comes last, over the finished scene.
 */
#include "scenes/SplashScene.h"

#include "ads/AdsCaller_Tq.h"
#include "ads/AdsInitilizer.h"
#include "ads/CheckInternetConnectivity_Tq.h"
#include "ads/DesignEventsStarter.h"
#include "ads/RevenueAnalyticsStarter.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/IntiizeLovin_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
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
#include "scenes/TestAdCallsBuilder.h"
#include "ads/TestAdCalls.h"
#include "scenes/SceneKit.h"
#include "scenes/UiAnalytics.h"

namespace fp {

void SplashScene::Build(Scene& scene) {
  SceneKit kit(scene);
  Transform& canvas = Canvas::Create(scene, "Canvas").transform();
  FlowSceneParts::Backdrop(kit, canvas);
  kit.Ui("Logo", &canvas, {990, 440}, {0, 200}).gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/logo");
  // A full glass under the logo: the same glass that fills as the loading bar between levels.
  RectTransform& glass = kit.Ui("Glass", &canvas, {315, 420}, {0, -330});
  glass.gameObject().AddComponent<Image>().sprite = Sprite::Named("flow/glass/back");
  // The juice and the front are children of the back picture, with the same size and no offset, so
  // the three coincide and stack in creation order: back, juice, front.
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
  // The two ad networks' unit identifiers (the simulated SDKs serve any of them).
  facade.LovinID = "fruitpress-mediation-key";
  facade.LovinInter = "fp-med-interstitial";
  facade.LovinRewarded = "fp-med-rewarded";
  facade.BannerAdUnitId = "fp-med-banner";
  facade.admobAppID = "fp-net-appopen";
  facade.admobBanner = "fp-net-banner";
  facade.admobInterstial = "fp-net-interstitial";
  facade.admobRewarded = "fp-net-rewarded";
  facade.AppOpenIDs = {"fp-net-appopen-hi", "fp-net-appopen-mid"};
  facade.BannerIds = {"fp-net-banner-hi", "fp-net-banner-mid"};
  facade.InterIDs = {"fp-net-interstitial-hi", "fp-net-interstitial-mid"};
  facade.RewardedIDs = {"fp-net-rewarded-hi", "fp-net-rewarded-mid"};
  // The two network components are added only after the identifiers above are set; keep that order
  // when adding another one.
  ads.AddComponent<IntiizeLovin_Tq>();
  ads.AddComponent<IntitializeAdmobAds_Tq>();
  ads.AddComponent<CheckInternetConnectivity_Tq>();
  AdsInitilizer& startUp = ads.AddComponent<AdsInitilizer>();
  ads.AddComponent<DesignEventsStarter>();
  ads.AddComponent<RevenueAnalyticsStarter>();
  // The callback is handed to the privacy panel and may run much later, so it holds a Ref: a call
  // after AdsInitilizer is gone does nothing.
  Ref<AdsInitilizer> startRef(startUp);
  PrivacyPanelBuilder::Build(kit, [startRef] {
    if (AdsInitilizer* a = startRef.get()) a->CallAdsNow();
  });
  if (TestAdCalls::enabled) TestAdCallsBuilder::Build(kit);  // developers only (--ad-test-panel)

  // Kept apart from the facade object, which outlives this scene, so that the splash logic is not
  // carried along with it.
  GameObject& flow = scene.CreateObject("SplashObj");
  flow.AddComponent<SplashObj>();
  flow.AddComponent<SplashController>();
  // Tagging is given the whole scene, so new objects belong above this line.
  UiAnalytics::Tag(scene);
}

}  // namespace fp
