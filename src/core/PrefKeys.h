#pragma once
// PrefKeys: every fixed key of the preference store, in one place.
//
// The store has one namespace shared by three families of keys:
//   1. fixed keys of the game (below, first group), all integers;
//   2. name keys: the name of a scene object or sprite, 1 = unlocked (see NameKey);
//   3. fixed keys of the ad, consent and analytics framework (second group); the game's own
//      logic never reads them. "admobBanner", "LovinID" and "StartDate" hold text.
// Object names used as name keys must be unique and must never equal one of these keys;
// IsFixedKey() lets scene checks prove it.
#include <array>
#include <string_view>

namespace fp {

class PrefKeys {
 public:
  PrefKeys() = delete;

  // Game keys. A missing key reads as 0 unless a reader says otherwise.
  static constexpr std::string_view LevelNum = "LevelNum";          // level, from 1 (0: never started)
  static constexpr std::string_view FirstTime = "FirstTime";        // 1 once first-run unlocks were granted
  static constexpr std::string_view GlassPref = "GlassPref";        // unlocked glass shapes (count)
  static constexpr std::string_view DecoItemPref = "DecoItemPref";  // unlocked decorations (count)
  static constexpr std::string_view HandPref = "HandPref";          // chosen hand skin (index)
  static constexpr std::string_view MachNum = "MachNum";            // chosen juicer machine (index)
  static constexpr std::string_view CoinBar = "CoinBar";            // coin balance
  static constexpr std::string_view DumCount = "DumCount";          // levels towards the next fruit, 0..5
  static constexpr std::string_view FruitNum = "FruitNum";          // next rewarded fruit, among the locked
  static constexpr std::string_view OnetimeCal = "OnetimeCal";      // 1 once FruitNum was first drawn
  static constexpr std::string_view BgSp = "BgSp";                  // current background picture
  static constexpr std::string_view BgAmount = "BgAmount";          // price of the next background change
  static constexpr std::string_view RandPop = "RandPop";            // menu start counter, 1..4
  static constexpr std::string_view RatePref = "RatePref";          // 1 once the store page was opened
  static constexpr std::string_view AudioPref = "AudioPref";        // 1 = sound muted
  static constexpr std::string_view VibrationPref = "VibrationPref";  // 1 = vibration off
  static constexpr std::string_view FirstTime1 = "FirstTime1";      // per run: 1 once the banner started

  // Ad, consent and analytics framework keys.
  static constexpr std::string_view updateCounter = "updateCounter";
  static constexpr std::string_view show_banner = "show_banner";
  static constexpr std::string_view banner_type = "banner_type";
  static constexpr std::string_view Show_Tq = "Show_Tq";
  static constexpr std::string_view admobBanner = "admobBanner";  // text
  static constexpr std::string_view LovinID = "LovinID";          // text
  static constexpr std::string_view BannerID = "BannerID";
  static constexpr std::string_view InterstitialID = "InterstitialID";
  static constexpr std::string_view RewardedAdID = "RewardedAdID";
  static constexpr std::string_view AppopenID = "AppopenID";
  static constexpr std::string_view BigbannerAdID = "BigbannerAdID";
  static constexpr std::string_view BannerStatus = "BannerStatus";
  static constexpr std::string_view BigBannerStatus = "BigBannerStatus";
  static constexpr std::string_view StartDate = "StartDate";  // text
  static constexpr std::string_view AppRate = "AppRate";
  static constexpr std::string_view privacy = "privacy";
  static constexpr std::string_view PrivacyPolicy = "PrivacyPolicy";
  static constexpr std::string_view NotificationSent = "NotificationSent";

  static constexpr std::array<std::string_view, 35> kAll = {
      LevelNum,      FirstTime,      GlassPref,    DecoItemPref, HandPref,       MachNum,
      CoinBar,       DumCount,       FruitNum,     OnetimeCal,   BgSp,           BgAmount,
      RandPop,       RatePref,       AudioPref,    VibrationPref, FirstTime1,    updateCounter,
      show_banner,   banner_type,    Show_Tq,      admobBanner,  LovinID,        BannerID,
      InterstitialID, RewardedAdID,  AppopenID,    BigbannerAdID, BannerStatus,  BigBannerStatus,
      StartDate,     AppRate,        privacy,      PrivacyPolicy, NotificationSent};

  static constexpr bool IsFixedKey(std::string_view key) {
    for (std::string_view k : kAll) {
      if (k == key) return true;
    }
    return false;
  }
};

}  // namespace fp
