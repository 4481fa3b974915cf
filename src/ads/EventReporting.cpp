/*
 * Turns ad events into parameter maps and hands them to the event-report, design and revenue
 * sinks. Each sink is looked up at the time of the call, so one that appears later is used from
 * then on. ReportAdEvent feeds two sinks, passing the design part to DesignAdEvent, while the
 * other reports go to one sink each.
 */
#include "ads/EventReporting.h"

#include "ads/AdGuard.h"
#include "platform/engine/Log.h"
#include "platform/sdk/Analytics.h"
#include "platform/sdk/AnalyticsParams.h"
#include "platform/sdk/DesignEventSink.h"
#include "platform/sdk/EventReportSink.h"
#include "platform/sdk/RevenueSink.h"

namespace fp {
namespace {

// The parameter map's text form for the log: {key: value, key: {key: value}}.
std::string TextOf(const std::vector<AnalyticsEntry>& entries) {
  // Calls itself for nested maps, so an inner map gets its own braces: {MaxAdsThroughRemote:
  // {Banner: x}}. An empty list gives {}.
  std::string out = "{";
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (i) out += ", ";
    out += entries[i].key + ": ";
    const AnalyticsValue& v = entries[i].value;
    if (v.kind == AnalyticsValue::Kind::Map) {
      out += TextOf(v.map);
    } else if (v.kind == AnalyticsValue::Kind::Number) {
      out += std::to_string(v.number);
    } else {
      out += v.text;
    }
  }
  return out + "}";
}

}  // namespace

const char* EventReporting::TypeText(AdType type) {
  switch (type) {
    case AdType::RewardedVideo: return "RewardedVideo";
    case AdType::Interstitial: return "Interstitial";
    case AdType::Banner: return "Banner";
  }
  // Reached only by a number cast to the enumeration that matches none of its values; the report
  // then still has a usable key.
  return "Undefined";
}

const char* EventReporting::ActionText(AdAction action) {
  switch (action) {
    case AdAction::Clicked: return "Clicked";
    case AdAction::Show: return "Show";
    case AdAction::FailedShow: return "FailedShow";
    case AdAction::RewardReceived: return "RewardReceived";
    case AdAction::Request: return "Request";
    case AdAction::Loaded: return "Loaded";
  }
  return "Undefined";
}

// The event-report sink gets just the type and the action as one pair. sdkName and placement go to
// the design sink alone.
void EventReporting::ReportAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                   const std::string& placement) {
  AdGuard::Run("EventReporting.ReportAdEvent", [&] {
    const AnalyticsParams params{{TypeText(type), ActionText(action)}};
    if (EventReportSink* sink = Analytics::EventReport()) sink->ReportEvent(kAdsEvent, params);
    DesignAdEvent(action, type, sdkName, placement);
    // Logged whether or not a sink took the event, so the log shows what was reported even with
    // analytics absent.
    Log::Info("Ads : " + TextOf(params.entries()));
  });
}

// Nests the pair one level deeper, under kRoutingParam, which keeps routing results apart from the
// plain type and action pairs sent under the same event name. The design sink is not told.
void EventReporting::MaxOrAdmob(AdType type, const std::string& failOrSHow) {
  AdGuard::Run("EventReporting.MaxOrAdmob", [&] {
    const AnalyticsParams params{{kRoutingParam, AnalyticsValue::Map({{TypeText(type), failOrSHow}})}};
    if (EventReportSink* sink = Analytics::EventReport()) sink->ReportEvent(kAdsEvent, params);
    Log::Info("Ads : " + TextOf(params.entries()));
  });
}

void EventReporting::DesignAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                   const std::string& placement) {
  AdGuard::Run("EventReporting.DesignAdEvent", [&] {
    if (DesignEventSink* sink = Analytics::Design()) {
      // The sink takes plain numbers, action first and type second: a requested interstitial is
      // sent as 5, 4. Renumbering either enumeration would change what is reported.
      sink->AdEvent(static_cast<int>(action), static_cast<int>(type), sdkName, placement);
    }
  });
}

void EventReporting::AdImpression(const std::string& adPlatform, const std::string& adSource,
                                   const std::string& adUnitName, const std::string& adFormat, double value) {
  AdGuard::Run("EventReporting.AdImpression", [&] {
    AnalyticsParams params;
    // Parameters are added in the order they are to be sent. The currency is fixed, so callers
    // must pass value in US dollars.
    params.Add("ad_platform", adPlatform)
        .Add("ad_source", adSource)
        .Add("ad_unit_name", adUnitName)
        .Add("ad_format", adFormat)
        .Add("value", value)
        .Add("currency", "USD");
    if (RevenueSink* sink = Analytics::Revenue()) sink->LogEvent(kRevenueEvent, params);
  });
}

}  // namespace fp
