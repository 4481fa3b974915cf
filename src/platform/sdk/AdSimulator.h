#pragma once
// AdSimulator: the working core shared by the two simulated ad SDKs. It decides loads (fill
// rate, failing unit identifiers, error codes, latency), plays one full-screen placeholder ad
// at a time and keeps the banner strips, all in real time and seeded. Everything it reports
// goes through Post and reaches the SDK's subscribers in Frame, which the SDK runs once a
// frame from the engine's input phase: never inside a call made to the SDK.
//
// A full-screen ad runs for its length. A rewarded one grants at the end of its countdown;
// closing it earlier grants nothing. With autoClose (headless play, tests) an ad closes itself
// once it has run; otherwise the player presses its close button, which shows at once or after
// the format's closeDelay (before that, a press there is one on the body). A press on the
// ad's body is a click. While a full-screen ad is up the game sees no pointer input. A press
// that starts on a visible banner is the banner's until it is released (released on the
// banner, it is a tap on it): the game under the strip sees none of it.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Random.h"
#include "platform/sdk/AdPlaceholder.h"
#include "platform/sdk/AdSdkConfig.h"

namespace fp {

class Engine;
class InputState;

struct FullScreenCallbacks {
  std::function<void()> shown;
  std::function<void()> clicked;
  std::function<void()> reward;  // rewarded ads watched to the end
  std::function<void()> closed;
};

class AdSimulator {
 public:
  AdSimulator(std::string network, uint32_t seed);

  void Configure(const AdNetworkBehaviour& behaviour) { behaviour_ = behaviour; }
  const AdNetworkBehaviour& behaviour() const { return behaviour_; }
  const std::string& network() const { return network_; }

  // Runs `fn` from the first Frame at least `delay` seconds of real time from now.
  void Post(double delay, std::function<void()> fn);
  // Draws the outcome of a load now and reports it after the format's latency: `done(0)` for
  // a fill, `done(code)` with one of the configured codes (or `noFillCode`) otherwise.
  void Load(AdFormat format, const std::string& unit, int noFillCode, std::function<void(int)> done);
  // Whether this show fails to display (the format's showFailRate).
  bool DrawShowFailure(AdFormat format);
  // Puts a full-screen ad on screen and posts `shown`; false (nothing shown) while one is up.
  bool ShowFullScreen(AdFormat format, const std::string& unit, bool testAd, FullScreenCallbacks callbacks);
  bool fullScreenShowing() const { return showing_.has_value(); }
  // The revenue of one impression of the format, US dollars.
  double Revenue(AdFormat format) const { return behaviour_.For(format).revenue; }

  // Banner strips by the SDK's own identifier.
  void PlaceBanner(int id, const std::string& unit, AdRect area, uint32_t rgb, bool testAd);
  void SetBannerArea(int id, AdRect area);
  void SetBannerColour(int id, uint32_t rgb);
  void SetBannerVisible(int id, bool visible);
  void RemoveBanner(int id);
  bool BannerVisible(int id) const;

  // The close button of the full-screen ad, as a script, test or the keyboard presses it; false
  // if none is on screen (no ad, or its close button has not shown yet).
  bool PressClose();
  // A press on the ad itself (a click); false if none.
  bool PressAd();

  // One frame: pointer on the ad, the countdown, then every post whose time has come.
  void Frame(Engine& engine);
  // What is on screen: the banners that are visible, then the full-screen ad if any.
  std::vector<AdPlaceholder> OnScreen() const;

  // Taps on this network's banners so far.
  int bannerTaps() const { return bannerTaps_; }

  bool autoClose = true;
  int screenWidth = 1080, screenHeight = 1920;

 private:
  struct Posted {
    double due;
    uint64_t order;
    std::function<void()> fn;
  };
  struct Showing {
    AdPlaceholder view;
    FullScreenCallbacks callbacks;
  };
  struct Banner {
    int id;
    AdPlaceholder view;
    bool visible = false;
  };
  void Close();
  void BannerInput(InputState& in);  // a press on a banner strip, which the game must not see
  Banner* FindBanner(int id);

  std::string network_;
  AdNetworkBehaviour behaviour_;
  RandomStream random_;
  double now_ = 0;
  uint64_t nextOrder_ = 0;
  std::vector<Posted> posted_;
  std::optional<Showing> showing_;
  std::vector<Banner> banners_;
  const Banner* pressedBanner_ = nullptr;  // the banner a press started on, until its release
  bool bannerPress_ = false;
  int bannerTaps_ = 0;
};

}  // namespace fp
