/*
 * Supplies a table of captions and functions through which ad operations can be fired by hand.
 * Each entry looks up its target when it is pressed, not when the table is built, so the table can
 * exist before the ad objects do, and a press without its target does nothing.
 */
#include "ads/TestAdCalls.h"

#include "ads/AdGuard.h"
#include "ads/AdsCallerMid.h"
#include "ads/AssignAdIds_Tq.h"
#include "ads/WatchRewardedVideoAd_Tq.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"

namespace fp {
namespace {

AssignAdIds_Tq* Facade() { return AssignAdIds_Tq::instance.get(); }
const bool kEnabledReset = EngineResets::Add([] { TestAdCalls::enabled = false; });

}  // namespace

// Keeps the panel's object alive across scene loads, so the calls can be tried in later scenes
// too.
void TestAdCalls::Start() { DontDestroyOnLoad(gameObject()); }

const std::vector<std::pair<std::string, void (*)()>>& TestAdCalls::Calls() {
  // Built once, on the first call; the returned reference stays valid for later callers. The
  // lambdas capture nothing, which lets them convert to plain function pointers.
  static const std::vector<std::pair<std::string, void (*)()>> calls = {
      {"ShowBanner", [] { if (auto* f = Facade()) f->ShowBanner(); }},
      {"HideBanner", [] { if (auto* f = Facade()) f->HideBanner(); }},
      {"DestoryBanner", [] { if (auto* f = Facade()) f->DestoryBanner(); }},
      {"ShowMyBanner", [] { if (auto* f = Facade()) f->ShowMyBanner(); }},
      {"RequestBanner", [] { if (auto* f = Facade()) f->RequestBanner(); }},
      {"CallInterstitialAd", [] { if (auto* f = Facade()) f->CallInterstitialAd(Adspref::Menu, false); }},
      {"AdCalManual", [] { if (auto* mid = FindObjectOfType<AdsCallerMid>()) mid->AdCalManual(); }},
      {"CallRewardedAd",
       [] {
         // The panel itself is the requester: the result shows up in the log.
         if (auto* d = WatchRewardedVideoAd_Tq::instance.get()) d->CallRewardedAd();
       }},
      {"ReportEventAM", [] {
         // With LevelNum at 7 this reports "Level 7"; with nothing stored the default gives "Level
         // 1".
         if (auto* f = Facade()) f->ReportEventAM("Level " + std::to_string(PlayerPrefs::GetInt("LevelNum", 1)), "Start");
       }},
      {"SendAnalytics", [] { if (auto* f = Facade()) f->SendAnalytics("TestAdCalls", "button", "pressed"); }},
      {"SendRetentionAnalytics", [] { if (auto* f = Facade()) f->SendRetentionAnalytics(); }},
      {"UpdateAdIds", [] { if (auto* f = Facade()) f->UpdateAdIds(); }},
  };
  return calls;
}

}  // namespace fp
