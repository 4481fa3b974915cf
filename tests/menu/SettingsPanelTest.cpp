#include <gtest/gtest.h>

#include <string>

#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "menu/RateUsObj.h"
#include "menu/SettingsObj.h"
#include "platform/device/Device.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "support/PlaySession.h"

namespace fp::test {
namespace {

class SettingsPanelTest : public ::testing::Test {
 public:
  // The menu up and its buttons usable.
  MainmenuObj& Menu(int level = 3) {
    play.OpenMenu(level);
    MainmenuObj& menu = *play.controller()._MainmenuObj;
    EXPECT_TRUE(h.StepUntil([&] { return menu.BtnPanel->activeSelf(); }, 300));
    return menu;
  }
  SettingsObj& OpenSettings() {
    Menu();
    EXPECT_TRUE(h.Click("Canvas/MainMenu/BtnPanel/SettingsBtn"));
    h.StepSeconds(0.7);  // slid in
    return *h.Get<SettingsObj>("Canvas/SettingsPanel");
  }
  std::string Shown(const Ref<Image>& image) { return image->sprite.name(); }
  const std::vector<std::string>& Opened() { return h.engine().System<Device>().urlOpener().opened(); }
  int Vibrations() { return static_cast<int>(h.engine().System<Device>().vibration().requests().size()); }

  PlaySession play;
  Harness& h = play.h;
};

TEST_F(SettingsPanelTest, TheSoundSwitchMutesAndUnmutesEverything) {
  SettingsObj& settings = OpenSettings();
  const struct {
    float volume;
    int saved;
    const char* picture;
  } presses[] = {{0, 1, "ui/switch/off"}, {1, 0, "ui/switch/on"}};
  for (const auto& p : presses) {
    ASSERT_TRUE(h.Click("Canvas/SettingsPanel/AudioBtn"));
    EXPECT_FLOAT_EQ(AudioListener::volume(), p.volume);
    EXPECT_EQ(h.prefs().GetInt("AudioPref"), p.saved);
    EXPECT_EQ(Shown(settings.AudioBtn), p.picture);
  }
}

// The switch confirms every press with one pulse, also the one that turns vibration off.
TEST_F(SettingsPanelTest, TheVibrationSwitchVibratesOncePerPressWhateverTheNewValue) {
  SettingsObj& settings = OpenSettings();
  const struct {
    int saved;
    const char* picture;
  } presses[] = {{1, "ui/switch/off"}, {0, "ui/switch/on"}, {1, "ui/switch/off"}};
  int pulses = Vibrations();
  for (const auto& p : presses) {
    ASSERT_TRUE(h.Click("Canvas/SettingsPanel/VibBtn"));
    EXPECT_EQ(h.prefs().GetInt("VibrationPref"), p.saved);
    EXPECT_EQ(Shown(settings.VibBtn), p.picture);
    EXPECT_EQ(Vibrations(), ++pulses);
  }
}

// Both saved settings show from the first look, and a muted game stays silent.
TEST_F(SettingsPanelTest, TheFirstOpeningShowsWhatIsSaved) {
  h.prefs().SetInt("AudioPref", 1);
  h.prefs().SetInt("VibrationPref", 1);
  SettingsObj& settings = OpenSettings();
  EXPECT_EQ(Shown(settings.AudioBtn), "ui/switch/off");
  EXPECT_EQ(Shown(settings.VibBtn), "ui/switch/off");
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0);
}

TEST_F(SettingsPanelTest, LinksOpenTheFacadesAddressesAndTheRateLinkEndsTheOffers) {
  OpenSettings();
  ASSERT_TRUE(h.Click("Canvas/SettingsPanel/PrivacyBtn"));
  ASSERT_TRUE(h.Click("Canvas/SettingsPanel/MoreGamesBtn"));
  EXPECT_EQ(h.prefs().GetInt("RatePref"), 0);
  ASSERT_TRUE(h.Click("Canvas/SettingsPanel/RateBtn"));
  EXPECT_EQ(h.prefs().GetInt("RatePref"), 1);
  ASSERT_EQ(Opened().size(), 3u);
  EXPECT_EQ(Opened()[0], "https://fruitpress.example/privacy");
  EXPECT_EQ(Opened()[1], "https://fruitpress.example/games");
  EXPECT_EQ(Opened()[2], "https://play.google.com/store/apps/details?id=" + h.engine().System<Device>().applicationIdentifier);
  // The info panel adds the fixed terms of use on the maker's site.
  h.StepSeconds(2.6);  // the close button has grown
  ASSERT_TRUE(h.Click("Canvas/SettingsPanel/CrossBtn"));
  h.StepSeconds(0.7);
  ASSERT_TRUE(h.Click("Canvas/MainMenu/SideBar/InfoBtn"));
  h.Step();
  ASSERT_TRUE(h.Click("Canvas/InfoPanel/Card/TermsBtn"));
  EXPECT_EQ(Opened().back(), "https://fruitpress.example/term-of-use/");
}

// The banner comes back when the info panel closes during play, not over the menu.
TEST_F(SettingsPanelTest, ClosingTheInfoPanelShowsTheBannerOnlyDuringPlay) {
  auto bannerShows = [&] { return h.log().Count(LogLevel::Info, "ShowBanner"); };
  Menu();
  ASSERT_TRUE(h.Click("Canvas/MainMenu/SideBar/InfoBtn"));
  h.StepSeconds(0.3);
  const int before = bannerShows();
  ASSERT_TRUE(h.Click("Canvas/InfoPanel/Card/CrossBtn"));
  EXPECT_FALSE(h.Find("Canvas/InfoPanel")->activeSelf());
  EXPECT_EQ(bannerShows(), before);

  play.PassMenu();
  ASSERT_TRUE(h.Click("Canvas/PlayTopBar/InfoBtn"));
  h.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(h.Get<Image>("Canvas/InfoPanel/Card")->color.a, 1);
  ASSERT_TRUE(h.Click("Canvas/InfoPanel/Card/CrossBtn"));
  EXPECT_EQ(bannerShows(), before + 1);
  EXPECT_FLOAT_EQ(h.Get<Image>("Canvas/InfoPanel/Card")->color.a, 0);
}

// The rate-us window jumps in, offers its close button after about 3 s, jumps out and waits
// on the left for the next offer, where the button is small again until it grows.
TEST_F(SettingsPanelTest, TheRateUsCloseButtonGrowsAfterAboutThreeSecondsEveryTime) {
  play.Boot();  // the first menu start; the rate-us offer comes with the fourth
  for (int start = 2; start < 4; ++start) play.OpenMenu(3);
  for (int offer = 0; offer < 2; ++offer) {
    play.OpenMenu(3);
    MainmenuObj& menu = *play.controller()._MainmenuObj;
    ASSERT_TRUE(menu.RateUsPanel->activeSelf()) << "offer " << offer;
    RateUsObj& window = *menu.RateUsPanel->GetComponent<RateUsObj>();
    Transform& cross = window.CrossBtn->transform();
    const double opened = h.engine().time().time;
    while (h.engine().time().time - opened < 2.85) {
      EXPECT_FLOAT_EQ(cross.localScale.x, 0) << "offer " << offer;
      h.Step();
    }
    h.StepSeconds(0.5);
    EXPECT_FLOAT_EQ(cross.localScale.x, 1);
    EXPECT_FLOAT_EQ(window.transform().localPosition.x, 0);
    ASSERT_TRUE(h.Click("Canvas/RateUsPanel/CrossBtn"));
    EXPECT_FLOAT_EQ(cross.localScale.x, 0);
    h.StepSeconds(0.4);
    EXPECT_FALSE(menu.RateUsPanel->activeSelf());
    EXPECT_FALSE(menu._mainUIPanel->activeSelf());
    EXPECT_FLOAT_EQ(menu.RateUsPanel->rectTransform()->anchoredPosition().x, RateUsObj::kWaitingPlace.x);
    for (int start = 1; start < 3; ++start) play.OpenMenu(3);
  }
}

}  // namespace
}  // namespace fp::test
