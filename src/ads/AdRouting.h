#pragma once
// AdRouting: what the request components share: the device's reachability, the rule that
// keeps requests on the second network (family mode without remote "showAds"), the toasts,
// and the interstitial fallback run (mediation first, then the second network) with the
// routing texts each caller reports.
#include <string>

namespace fp {

class GameObject;

class AdRouting {
 public:
  AdRouting() = delete;
  static constexpr const char* kNoNetworkToast = "No, Network Available";
  static constexpr const char* kNoInternetToast = "Sorry,No Internet Connection";
  static constexpr const char* kNoVideoToast = "Sorry,No Video Available";
  static constexpr const char* kVideoFailedToast = "Rewarded Video Ad Failed";

  static bool Reachable();
  // Family mode with remote "showAds" off: only the second network is asked.
  static bool SecondNetworkOnly();
  static void Toast(const char* text);
  // Sends "RewardedVideoFailed" to the current rewarded-video requester, when there is one.
  static void SendRewardedFailed();

  // The routing texts of one kind of interstitial caller.
  struct InterstitialTexts {
    const char* requested;
    const char* mediationShow;
    const char* mediationFailed;
  };
  static constexpr InterstitialTexts kInterstitialTexts{"MaxRequested", "MaxShow", "MaxFailed"};
  static constexpr InterstitialTexts kUnlockTexts{"Requested", "IronSourceShow", "IronSourceFailed"};
  // Mediation interstitial if ready, else the second network's ("AdmobShow"/"AdmobFailed").
  static void MediationThenSecondInterstitial(const InterstitialTexts& texts);
  // The second network's interstitial if ready (asking loads one when none is); true if shown.
  static bool SecondNetworkInterstitial();
};

}  // namespace fp
