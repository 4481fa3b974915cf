#pragma once
// EventReporting: the ad analytics reports of the ad framework.
//
//   ReportAdEvent(action, type, "null", "null")
//       event-report sink: "Ads" {"Interstitial": "Request"}; design sink: the ad event;
//       log "Ads : {Interstitial: Request}"
//   MaxOrAdmob(type, "MaxRewardedRequested")
//       event-report sink: "Ads" {"MaxAdsThroughRemote": {"RewardedVideo": "MaxRewardedRequested"}}
//   DesignAdEvent(action, type, "admob", "GA")     design sink only
//   AdImpression(platform, source, unit, format, value)
//       revenue sink: "ad_impression" with ad_platform, ad_source, ad_unit_name, ad_format,
//       value (a number) and currency "USD", in that order
//
// Every report is fire-and-forget: a missing sink drops it, and nothing here throws.
#include <string>

namespace fp {

class EventReporting {
 public:
  // The design-event SDK's enumeration values.
  enum class AdType { RewardedVideo = 2, Interstitial = 4, Banner = 6 };
  enum class AdAction { Clicked = 1, Show = 2, FailedShow = 3, RewardReceived = 4, Request = 5, Loaded = 6 };

  EventReporting() = delete;
  static constexpr const char* kAdsEvent = "Ads";
  static constexpr const char* kRoutingParam = "MaxAdsThroughRemote";
  static constexpr const char* kRevenueEvent = "ad_impression";
  // What every call from the game passes as the SDK name and the placement.
  static constexpr const char* kNull = "null";

  static const char* TypeText(AdType type);
  static const char* ActionText(AdAction action);

  static void ReportAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement);
  static void MaxOrAdmob(AdType type, const std::string& failOrSHow);
  static void DesignAdEvent(AdAction action, AdType type, const std::string& sdkName,
                            const std::string& placement);
  static void AdImpression(const std::string& adPlatform, const std::string& adSource,
                            const std::string& adUnitName, const std::string& adFormat, double value);
};

}  // namespace fp
