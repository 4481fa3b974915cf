/*
 * Simulates an ad network on top of AdSimulator. An ad object holds its own flags and subscribers,
 * while Load and Show go to the SDK that made it, which passes the work to sim_ and fires the ad's
 * events when the simulator calls back. The ad's id links the object, its entry in bannerLayout_
 * and the simulator's banner; the SDK's serial links the ad to one engine. A full-screen ad must
 * be loaded before it is shown, and showing it uses the load up, so a further show needs a new
 * load.
 */
#include "platform/sdk/SecondNetworkSdk.h"

#include <atomic>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {

// These codes travel in SecondNetworkError. None may be 0, because the load callbacks read 0 as
// success.
constexpr int kNoFill = 3;
constexpr int kInvalidRequest = 1;
constexpr int kAlreadyShowing = 19;
constexpr float kStandardWidth = 960, kStandardHeight = 150;
constexpr float kSmartHeight = 150, kAdaptiveHeight = 170;

// Atomic, so SDKs made on different threads still get distinct serials.
std::atomic<uint64_t> gNextSerial{1};

std::string ErrorText(int code) {
  switch (code) {
    case kNoFill: return "No fill.";
    case kInvalidRequest: return "Invalid request: no ad unit identifier.";
    case kAlreadyShowing: return "Another full-screen ad is showing.";
    default: return "Simulated error " + std::to_string(code) + ".";
  }
}

}  // namespace

// ---- SecondNetworkAd ----

SecondNetworkAd::SecondNetworkAd(AdFormat format, std::string unit, uint64_t sdkSerial, int id)
    : format_(format), unit_(std::move(unit)), sdkSerial_(sdkSerial), id_(id) {}

// Looked up afresh on each call instead of kept as a pointer, so an ad that outlives its engine
// gets null and its methods do nothing. The serial check also turns away the SDK of a later
// engine, which would know other ads under the same ids.
SecondNetworkSdk* SecondNetworkAd::Sdk() const {
  Engine* engine = Engine::TryCurrent();
  SecondNetworkSdk* sdk = engine ? engine->FindSystem<SecondNetworkSdk>() : nullptr;
  return sdk && sdk->serial() == sdkSerial_ ? sdk : nullptr;
}

void SecondNetworkAd::Load(const SecondNetworkRequest& request) {
  if (SecondNetworkSdk* sdk = Sdk(); sdk && !destroyed_) sdk->Load(*this, request);
}

void SecondNetworkAd::Show() {
  if (SecondNetworkSdk* sdk = Sdk(); sdk && !destroyed_) sdk->Show(*this);
}

void SecondNetworkAd::Hide() {
  if (format_ != AdFormat::Banner) return;
  // Set before the simulator is told, and kept even if no banner has been placed yet: the load's
  // finish step reads it and places the banner hidden.
  hidden_ = true;
  if (SecondNetworkSdk* sdk = Sdk()) sdk->sim_.SetBannerVisible(id_, false);
}

bool SecondNetworkAd::visible() const {
  SecondNetworkSdk* sdk = Sdk();
  return sdk && format_ == AdFormat::Banner && sdk->sim_.BannerVisible(id_);
}

// The flag is never cleared, so the object cannot be loaded or shown again, and a load still under
// way ends without events. A full-screen ad already on screen still reports, since its callbacks
// do not test the flag.
void SecondNetworkAd::Destroy() {
  destroyed_ = true;
  loaded_ = loading_ = false;
  if (SecondNetworkSdk* sdk = Sdk(); sdk && format_ == AdFormat::Banner) sdk->sim_.RemoveBanner(id_);
}

// ---- SecondNetworkSdk ----

bool SecondNetworkSdk::IsTestUnit(const std::string& unit) {
  return unit == kTestBannerId || unit == kTestInterstitialId || unit == kTestRewardedId || unit == kTestAppOpenId;
}

// The simulator's seed is derived from the engine's, so equal configs give equal seeds; the XOR
// makes it differ from the plain engine seed.
SecondNetworkSdk::SecondNetworkSdk(Engine& engine)
    : sim_(kNetworkName, engine.config().randomSeed ^ 0x5345434fu), serial_(gNextSerial++) {
  sim_.screenWidth = engine.config().screenWidth;
  sim_.screenHeight = engine.config().screenHeight;
}

SecondNetworkSdk& SecondNetworkSdk::current() { return Engine::Current().System<SecondNetworkSdk>(); }

void SecondNetworkSdk::AfterInput(Engine& engine) { sim_.Frame(engine); }

void SecondNetworkSdk::Initialize(std::function<void()> done) {
  if (initialized_) {
    // Posted and not called directly, so `done` runs after Initialize has returned here too, as it
    // does on a first call.
    if (done) sim_.Post(0, std::move(done));
    return;
  }
  initializing_ = true;
  sim_.Post(sim_.behaviour().initLatency, [this, done = std::move(done)] {
    initializing_ = false;
    initialized_ = true;
    if (done) done();
  });
}

// Ads must be owned by a shared_ptr: Load and Show rely on weak_from_this and shared_from_this,
// and the latter throws for an object no shared_ptr owns.
std::shared_ptr<SecondNetworkAd> SecondNetworkSdk::Make(AdFormat format, const std::string& unit) {
  return std::make_shared<SecondNetworkAd>(format, unit, serial_, nextId_++);
}

std::shared_ptr<SecondNetworkAd> SecondNetworkSdk::CreateBanner(const std::string& unit, SecondNetworkBannerSize size,
                                                                SecondNetworkAdPosition position) {
  auto ad = Make(AdFormat::Banner, unit);
  // Only remembered here; the strip is placed when a load succeeds, and that step looks the layout
  // up by id.
  bannerLayout_[ad->id_] = {size, position};
  return ad;
}

std::shared_ptr<SecondNetworkAd> SecondNetworkSdk::CreateInterstitial(const std::string& unit) {
  return Make(AdFormat::Interstitial, unit);
}

std::shared_ptr<SecondNetworkAd> SecondNetworkSdk::CreateRewarded(const std::string& unit) {
  return Make(AdFormat::Rewarded, unit);
}

// Coordinates have their origin at the bottom left with y up, so Top means y = sh - h. On a 1080 x
// 1920 screen a Standard banner at TopRight gets x = 1080 - 960 = 120 and y = 1920 - 150 = 1770.
// The other sizes span the full width, so their left, right and centred positions share x = 0.
AdRect SecondNetworkSdk::BannerArea(SecondNetworkBannerSize size, SecondNetworkAdPosition position) const {
  const float sw = static_cast<float>(sim_.screenWidth), sh = static_cast<float>(sim_.screenHeight);
  float w = sw, h = kSmartHeight;
  if (size == SecondNetworkBannerSize::Standard) w = kStandardWidth, h = kStandardHeight;
  if (size == SecondNetworkBannerSize::AnchoredAdaptive) h = kAdaptiveHeight;
  float x = (sw - w) / 2, y = 0;
  switch (position) {
    case SecondNetworkAdPosition::Top: y = sh - h; break;
    case SecondNetworkAdPosition::Bottom: break;
    case SecondNetworkAdPosition::TopLeft: x = 0, y = sh - h; break;
    case SecondNetworkAdPosition::TopRight: x = sw - w, y = sh - h; break;
    case SecondNetworkAdPosition::BottomLeft: x = 0; break;
    case SecondNetworkAdPosition::BottomRight: x = sw - w; break;
    case SecondNetworkAdPosition::Center: y = (sh - h) / 2; break;
  }
  return {x, y, w, h};
}

SecondNetworkAdValue SecondNetworkSdk::PaidValue(AdFormat format) const {
  // Converts to millionths: a revenue of 0.0125 becomes 12500. Rounding matters because the
  // floating-point product can land just below the whole number.
  return {static_cast<int64_t>(std::llround(sim_.Revenue(format) * 1'000'000.0)), "USD"};
}

// With kKeptRequests at 256, the request that finds 512 entries first cuts them to the newest 256
// and then becomes the 257th.
void SecondNetworkSdk::Record(RequestRecord r) {
  // Dropping the older half at once keeps the cost of a request constant.
  if (requests_.size() >= 2 * kKeptRequests) requests_.erase(requests_.begin(), requests_.end() - kKeptRequests);
  requests_.push_back(std::move(r));
}

void SecondNetworkSdk::Load(SecondNetworkAd& ad, const SecondNetworkRequest& request) {
  // Recorded before the checks below, so a load ignored because another is running still appears
  // in requests().
  Record({ad.format_, ad.unit_, request.extras, requestConfig_.tagForUnderAgeOfConsent});
  if (!initialized_) Log::Warning("second ad network sdk: load of " + ad.unit_ + " before initialisation");
  if (ad.loading_) return;
  ad.loading_ = true;
  // Reloading a loaded ad gives up the old load at once: it cannot be shown until the new one
  // succeeds.
  ad.loaded_ = false;
  // Weak, so a pending load does not keep alive an ad its owner has dropped.
  std::weak_ptr<SecondNetworkAd> weak = ad.weak_from_this();
  auto finish = [this, weak](int code) {
    auto a = weak.lock();
    if (!a || a->destroyed_) return;
    // Cleared before any event fires, so a failure handler can call Load again at once without
    // being turned away as already loading.
    a->loading_ = false;
    if (code != 0) {
      a->OnAdFailedToLoad.Fire(SecondNetworkError{code, ErrorText(code)});
      return;
    }
    a->loaded_ = true;
    if (a->format_ == AdFormat::Banner) {
      const auto [size, position] = bannerLayout_[a->id_];
      // Placed before OnAdLoaded fires, so a handler that hides or destroys the banner acts on one
      // the simulator already has.
      sim_.PlaceBanner(a->id_, a->unit_, BannerArea(size, position), 0x1d2b3a, IsTestUnit(a->unit_));
      sim_.SetBannerVisible(a->id_, !a->hidden_);
      a->OnAdLoaded.Fire();
      a->OnAdOpening.Fire();  // the first impression
      a->OnPaidEvent.Fire(PaidValue(AdFormat::Banner));
    } else {
      a->OnAdLoaded.Fire();
    }
  };
  // Empty and test units have a fixed outcome, delivered after the format's usual load latency;
  // other units leave the outcome to the simulator.
  if (ad.unit_.empty()) {
    sim_.Post(sim_.behaviour().For(ad.format_).loadLatency, [finish] { finish(kInvalidRequest); });
  } else if (IsTestUnit(ad.unit_)) {
    sim_.Post(sim_.behaviour().For(ad.format_).loadLatency, [finish] { finish(0); });
  } else {
    sim_.Load(ad.format_, ad.unit_, kNoFill, finish);
  }
}

void SecondNetworkSdk::LoadAppOpen(const std::string& unit, ScreenOrientation /*orientation*/,
                                   const SecondNetworkRequest& request, AppOpenLoaded done) {
  auto ad = Make(AdFormat::AppOpen, unit);
  Record({AdFormat::AppOpen, unit, request.extras, requestConfig_.tagForUnderAgeOfConsent});
  // The callback owns the ad, since nobody else does until `done` hands it over. On failure `done`
  // gets a null ad and a pointer to a local error, valid only during the call: a receiver that
  // needs it later must copy it.
  auto finish = [ad, done = std::move(done)](int code) {
    if (code == 0) {
      ad->loaded_ = true;
      done(ad, nullptr);
    } else {
      const SecondNetworkError error{code, ErrorText(code)};
      done(nullptr, &error);
    }
  };
  const double latency = sim_.behaviour().appOpen.loadLatency;
  if (unit.empty()) sim_.Post(latency, [finish] { finish(kInvalidRequest); });
  else if (IsTestUnit(unit)) sim_.Post(latency, [finish] { finish(0); });
  else sim_.Load(AdFormat::AppOpen, unit, kNoFill, finish);
}

void SecondNetworkSdk::Show(SecondNetworkAd& ad) {
  std::weak_ptr<SecondNetworkAd> weak = ad.weak_from_this();
  if (ad.format_ == AdFormat::Banner) {
    // Showing a banner before its load is in just clears the flag, and the finish step then places
    // it visible.
    ad.hidden_ = false;
    if (ad.loaded_) sim_.SetBannerVisible(ad.id_, true);
    return;
  }
  const bool appOpen = ad.format_ == AdFormat::AppOpen;
  // Posted, so the failure event arrives after Show has returned, and is dropped if the owner has
  // let the ad go by then.
  auto presentFailed = [this, weak](int code) {
    sim_.Post(0, [weak, code] {
      if (auto a = weak.lock()) a->OnAdFailedToPresentFullScreenContent.Fire(SecondNetworkError{code, ErrorText(code)});
    });
  };
  if (!ad.loaded_) {
    Log::Warning("second ad network sdk: show of " + ad.unit_ + " that is not loaded");
    if (appOpen) presentFailed(kNoFill);
    return;
  }
  if (sim_.fullScreenShowing() || sim_.DrawShowFailure(ad.format_)) {
    // A failed show uses the ad up as well, so IsLoaded turns false and the owner has to load
    // again.
    ad.loaded_ = false;
    if (appOpen) presentFailed(kAlreadyShowing);
    return;
  }
  ad.loaded_ = false;  // a shown ad is used up
  const SecondNetworkAdValue paid = PaidValue(ad.format_);
  // While on screen the SDK holds the ad: its events come even if its owner let it go.
  std::shared_ptr<SecondNetworkAd> held = ad.shared_from_this();
  FullScreenCallbacks cb;
  // App-open ads report through their own set of events. For both kinds the paid event comes last,
  // after the ad has been reported as shown.
  cb.shown = [a = held, appOpen, paid] {
    if (appOpen) {
      a->OnAdDidPresentFullScreenContent.Fire();
      a->OnAdDidRecordImpression.Fire();
    } else {
      a->OnAdOpening.Fire();
    }
    a->OnPaidEvent.Fire(paid);
  };
  cb.reward = [a = held] { a->OnUserEarnedReward.Fire(SecondNetworkReward{}); };
  cb.closed = [a = held, appOpen] {
    if (appOpen) a->OnAdDidDismissFullScreenContent.Fire();
    else a->OnAdClosed.Fire();
  };
  sim_.ShowFullScreen(ad.format_, ad.unit_, IsTestUnit(ad.unit_), std::move(cb));
}

}  // namespace fp
