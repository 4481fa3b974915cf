#pragma once
// AdSdkConfig: how the simulated ad SDKs behave, per network and per ad format. Read from the
// JSON file given with --ads-config; anything the file leaves out keeps its default, which fills
// most requests.
//
//   {
//     "mediation":     { "initLatency": 0.5,
//                        "interstitial": { "fillRate": 0.9, "loadLatency": 1.0, "errorCodes": [204],
//                                          "failingUnits": ["unit-x"], "revenue": 0.01,
//                                          "adLength": 5, "showFailRate": 0, "closeDelay": 0 },
//                        "rewarded": {...}, "banner": {...} },
//     "secondNetwork": { "initLatency": 0.5, "banner": {...}, "interstitial": {...},
//                        "rewarded": {...}, "appOpen": {...} }
//   }
//
// fillRate and showFailRate are chances from 0 to 1; loadLatency and adLength are seconds of
// real time; closeDelay is how long a full-screen ad runs before its close button shows (0: at
// once); revenue is US dollars per impression; a unit identifier in failingUnits never
// loads. A failed load reports one of errorCodes, drawn at random.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace fp {

enum class AdFormat { Banner, Interstitial, Rewarded, AppOpen };
const char* AdFormatName(AdFormat format);

struct AdFormatBehaviour {
  double fillRate = 0.9;
  double loadLatency = 1.0;
  std::vector<int> errorCodes;  // empty: the network's own "no fill" code
  std::vector<std::string> failingUnits;
  double revenue = 0.01;
  double adLength = 5;
  double showFailRate = 0;
  double closeDelay = 0;

  bool Fails(std::string_view unit) const;
};

struct AdNetworkBehaviour {
  double initLatency = 0.5;
  AdFormatBehaviour banner = Defaults(0.95, 0.5, 0.001, 0);
  AdFormatBehaviour interstitial = Defaults(0.9, 1.0, 0.01, 5);
  AdFormatBehaviour rewarded = Defaults(0.9, 1.0, 0.02, 15);
  AdFormatBehaviour appOpen = Defaults(0.9, 1.0, 0.005, 5);

  AdFormatBehaviour& For(AdFormat format);
  const AdFormatBehaviour& For(AdFormat format) const;

 private:
  static AdFormatBehaviour Defaults(double fill, double latency, double revenue, double length) {
    AdFormatBehaviour b;
    b.fillRate = fill;
    b.loadLatency = latency;
    b.revenue = revenue;
    b.adLength = length;
    return b;
  }
};

struct AdSdkConfig {
  AdNetworkBehaviour mediation;
  AdNetworkBehaviour secondNetwork;

  // The configuration in `json` over the defaults. False (with `error` naming `origin` and the
  // fault) when the text is not a JSON object; a field of the wrong type or out of range is
  // logged and keeps its default.
  static bool Parse(std::string_view json, std::string_view origin, AdSdkConfig& out, std::string& error);
  static bool LoadFile(const std::filesystem::path& file, AdSdkConfig& out, std::string& error);
};

}  // namespace fp
