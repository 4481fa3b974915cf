#pragma once
// AppOpenAdManager: the second network's app-open ad, a plain singleton made on first use.
// LoadAd keeps one ad loaded; ShowAdIfAvailable shows it unless one is already on screen.
// While it shows, the banner is hidden through the facade and "BannerStatus" keeps what it
// was, so the banner comes back after the ad only if it was up before.
#include <memory>
#include <string>

#include "platform/sdk/SecondNetworkSdk.h"

namespace fp {

class AppOpenAdManager {
 public:
  static AppOpenAdManager& instance();

  std::shared_ptr<SecondNetworkAd> ad;
  bool isShowingAd = false;
  bool IsAdAvailable() const { return ad != nullptr; }

  void LoadAd();
  void ShowAdIfAvailable();
  std::string GetAppOpenID();

 private:
  void Presented();
  void Dismissed();
  void FailedToPresent(const SecondNetworkError& error);
  // Show was called and the SDK has not answered yet: a second show must wait too.
  bool presenting_ = false;
};

}  // namespace fp
