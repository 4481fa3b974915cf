#pragma once
// MenuLinks: the web links of the settings, info and rate-us panels. The addresses are the ad
// framework facade's configuration; the terms of use live on the maker's site under a fixed
// path. Each opens through the device's URL opener (web links only); the rate link also
// stores "RatePref" 1, which ends the menu's rate-us offers.
namespace fp {

class MenuLinks {
 public:
  MenuLinks() = delete;
  // The maker's terms of use: fixed, not configuration.
  static constexpr const char* kTermsOfUse = "https://fruitpress.example/term-of-use/";

  static void RateUs();
  static void PrivacyPolicy();
  static void MoreGames();
  static void TermsOfUse();
};

}  // namespace fp
