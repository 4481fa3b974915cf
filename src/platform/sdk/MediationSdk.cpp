/*
 * Simulates an ad-mediation SDK on top of AdSimulator, which supplies delays, failures and the
 * display of ads. Calls change the state kept here and queue callbacks in the simulator, and
 * AfterInput runs its frame step, from which the events reach subscribers. A full-screen unit goes
 * from Idle to Loading to Ready and back to Idle when shown, so each show needs a new load.
 * Banners skip that cycle: they are looked up by unit in a map of simulator ids.
 */
#include "platform/sdk/MediationSdk.h"

#include <sstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {

constexpr float kBannerHeight = 150;

const char* FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial: return "INTER";
    case AdFormat::Rewarded: return "REWARDED";
    case AdFormat::Banner: return "BANNER";
    case AdFormat::AppOpen: return "APPOPEN";
  }
  return "?";
}

}  // namespace

const char* MediationErrorCodeName(MediationErrorCode code) {
  switch (code) {
    case MediationErrorCode::Unspecified: return "Unspecified";
    case MediationErrorCode::NoFill: return "NoFill";
    case MediationErrorCode::AdLoadFailed: return "AdLoadFailed";
    case MediationErrorCode::AdDisplayFailed: return "AdDisplayFailed";
    case MediationErrorCode::NetworkError: return "NetworkError";
    case MediationErrorCode::NetworkTimeout: return "NetworkTimeout";
    case MediationErrorCode::NoNetwork: return "NoNetwork";
    case MediationErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
    case MediationErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
  }
  // Reached for a number cast to the enumeration that matches no enumerator, as Load may do with
  // the simulator's code.
  return "Unspecified";
}

std::string MediationAdInfo::ToString() const {
  std::ostringstream out;
  out << "[MediationAdInfo adUnitIdentifier: " << AdUnitIdentifier << ", adFormat: " << AdFormat
      << ", networkName: " << NetworkName << ", revenue: " << Revenue << "]";
  return out.str();
}

// NoFill, for example, reads "code: 204 (NoFill)".
std::string MediationErrorInfo::ToString() const {
  return "[MediationErrorInfo code: " + std::to_string(static_cast<int>(Code)) + " (" + MediationErrorCodeName(Code) +
         "), message: " + Message + "]";
}

// The XOR gives the simulator a seed that differs from the engine's own, yet is the same whenever
// the configured seed is the same.
MediationSdk::MediationSdk(Engine& engine) : sim_(kNetworkName, engine.config().randomSeed ^ 0x4d454449u) {
  sim_.screenWidth = engine.config().screenWidth;
  sim_.screenHeight = engine.config().screenHeight;
}

MediationSdk& MediationSdk::current() { return Engine::Current().System<MediationSdk>(); }

void MediationSdk::AfterInput(Engine& engine) { sim_.Frame(engine); }

// Does nothing while a start is pending or once it is complete, so OnSdkInitialized fires once
// however often this is called. An empty key only logs a warning.
void MediationSdk::InitializeSdk() {
  if (initializing_ || initialized_) return;
  initializing_ = true;
  if (sdkKey_.empty()) Log::Warning("mediation sdk: initialising without an SDK key");
  sim_.Post(sim_.behaviour().initLatency, [this] {
    // The flags change before the event fires, so a subscriber can load ads straight from its
    // handler.
    initializing_ = false;
    initialized_ = true;
    OnSdkInitialized.Fire();
  });
}

// The format is part of the key, so one unit identifier used for two formats has two separate
// states and load counts.
std::string MediationSdk::Key(AdFormat format, const std::string& unit) {
  return std::string(AdFormatName(format)) + "/" + unit;
}

// Formats other than Rewarded and Banner, AppOpen included, share the Interstitial events.
MediationFormatEvents& MediationSdk::EventsOf(AdFormat format) {
  return format == AdFormat::Rewarded ? Rewarded : format == AdFormat::Banner ? Banner : Interstitial;
}

MediationAdInfo MediationSdk::InfoFor(AdFormat format, const std::string& unit) const {
  return {unit, FormatLabel(format), kNetworkName, sim_.Revenue(format)};
}

// An empty unit sums the whole format: with 2 loads of unit "a" and 1 of "b", it gives 3, while
// "a" gives 2. Only loads that Load really started are counted, not those it dropped or ignored.
int MediationSdk::LoadCount(AdFormat format, std::string_view unit) const {
  int n = 0;
  const std::string prefix = std::string(AdFormatName(format)) + "/";
  for (const auto& [key, count] : loads_) {
    if (key.starts_with(prefix) && (unit.empty() || key.substr(prefix.size()) == unit)) n += count;
  }
  return n;
}

void MediationSdk::Load(AdFormat format, const std::string& unit) {
  if (!initialized_) {
    Log::Warning("mediation sdk: load of " + unit + " before the SDK is initialised; dropped");
    return;
  }
  const std::string key = Key(format, unit);
  // A unit seen for the first time is inserted as Idle, the enumeration's zero value.
  UnitState& state = units_[key];
  if (state != UnitState::Idle) return;  // already loading or loaded
  state = UnitState::Loading;
  ++loads_[key];
  // The callback gets 0 for success or an error code. It sets the new state before firing, so an
  // OnAdLoaded handler can show the ad and an OnAdLoadFailed handler can load again at once.
  sim_.Load(format, unit, static_cast<int>(MediationErrorCode::NoFill), [this, format, unit, key](int code) {
    if (code == 0) {
      units_[key] = UnitState::Ready;
      EventsOf(format).OnAdLoaded.Fire(unit, InfoFor(format, unit));
    } else {
      units_[key] = UnitState::Idle;
      const auto c = static_cast<MediationErrorCode>(code);
      EventsOf(format).OnAdLoadFailed.Fire(unit, MediationErrorInfo{c, std::string("simulated load failure: ") + MediationErrorCodeName(c)});
    }
  });
}

bool MediationSdk::IsReady(AdFormat format, const std::string& unit) const {
  if (!initialized_) return false;
  // Uses find because operator[] would insert an entry for a unit that was never loaded.
  auto it = units_.find(Key(format, unit));
  return it != units_.end() && it->second == UnitState::Ready;
}

// Checks run from cheapest loss to greatest: an ad that is not ready or is blocked by another ad
// keeps its state, while a drawn display failure uses the ad up. Every refusal ends in
// OnAdDisplayFailed.
void MediationSdk::Show(AdFormat format, const std::string& unit) {
  MediationFormatEvents& ev = EventsOf(format);
  const MediationAdInfo info = InfoFor(format, unit);
  auto fail = [this, &ev, unit, info](MediationErrorCode code, const char* why) {
    // Posted with no delay instead of fired here, so the caller has returned from Show before its
    // failure handler runs.
    sim_.Post(0, [&ev, unit, info, code, why] { ev.OnAdDisplayFailed.Fire(unit, MediationErrorInfo{code, why}, info); });
  };
  if (!IsReady(format, unit)) return fail(MediationErrorCode::FullscreenAdNotReady, "the ad is not ready");
  if (sim_.fullScreenShowing()) return fail(MediationErrorCode::FullscreenAdAlreadyShowing, "another ad is showing");
  // Must come after the two checks above, or a show blocked by another ad would lose a loaded one.
  units_[Key(format, unit)] = UnitState::Idle;  // a shown ad is used up
  if (sim_.DrawShowFailure(format)) return fail(MediationErrorCode::AdDisplayFailed, "simulated display failure");
  FullScreenCallbacks cb;
  cb.shown = [&ev, unit, info] {
    ev.OnAdDisplayed.Fire(unit, info);
    ev.OnAdRevenuePaid.Fire(unit, info);
  };
  cb.clicked = [&ev, unit, info] { ev.OnAdClicked.Fire(unit, info); };
  // Other formats leave the reward callback unset; a rewarded ad pays the default reward, 1
  // "coins".
  if (format == AdFormat::Rewarded) {
    cb.reward = [&ev, unit, info] { ev.OnAdReceivedReward.Fire(unit, MediationReward{}, info); };
  }
  cb.closed = [&ev, unit, info] { ev.OnAdHidden.Fire(unit, info); };
  sim_.ShowFullScreen(format, unit, false, std::move(cb));
}

void MediationSdk::CreateBanner(const std::string& unit, BannerPosition position) {
  const float w = static_cast<float>(sim_.screenWidth);
  // y counts up from the bottom edge: on a screen 1920 high, TopCenter gives 1920 - 150 = 1770 and
  // BottomCenter gives 0.
  const float y = position == BannerPosition::TopCenter ? static_cast<float>(sim_.screenHeight) - kBannerHeight : 0;
  // emplace leaves an existing entry alone, so creating the same unit again places it anew under
  // its old id and uses up no new one.
  auto [it, added] = banners_.emplace(unit, nextBannerId_);
  if (added) ++nextBannerId_;
  sim_.PlaceBanner(it->second, unit, {0, y, w, kBannerHeight}, 0x000000, false);
  // The simulated banner shows as soon as it is made, and pays for its first impression.
  sim_.SetBannerVisible(it->second, true);
  const MediationAdInfo info = InfoFor(AdFormat::Banner, unit);
  sim_.Post(sim_.behaviour().banner.loadLatency, [this, unit, info] {
    // A banner destroyed during the load delay must not report a load or revenue.
    if (!banners_.contains(unit)) return;
    Banner.OnAdLoaded.Fire(unit, info);
    Banner.OnAdRevenuePaid.Fire(unit, info);
  });
}

// Like the show, hide and destroy calls below, this ignores a unit that has no banner.
void MediationSdk::SetBannerBackgroundColor(const std::string& unit, uint32_t rgb) {
  if (auto it = banners_.find(unit); it != banners_.end()) sim_.SetBannerColour(it->second, rgb);
}

void MediationSdk::ShowBanner(const std::string& unit) {
  if (auto it = banners_.find(unit); it != banners_.end()) sim_.SetBannerVisible(it->second, true);
}

void MediationSdk::HideBanner(const std::string& unit) {
  if (auto it = banners_.find(unit); it != banners_.end()) sim_.SetBannerVisible(it->second, false);
}

void MediationSdk::DestroyBanner(const std::string& unit) {
  if (auto it = banners_.find(unit); it != banners_.end()) {
    // The simulator's banner goes first, because its id is lost once the map entry is erased.
    sim_.RemoveBanner(it->second);
    banners_.erase(it);
  }
}

bool MediationSdk::BannerShowing(const std::string& unit) const {
  auto it = banners_.find(unit);
  return it != banners_.end() && sim_.BannerVisible(it->second);
}

}  // namespace fp
