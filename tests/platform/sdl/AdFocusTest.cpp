// Keyboard and gamepad over the simulated ads, through the headless backend's real event path:
// a full-screen ad keeps the focus on its close button (once it shows) and takes Enter, Escape,
// A and B; a banner strip hides the buttons under it from the focus.
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "RenderFixture.h"
#include "platform/engine/RectTransform.h"
#include "platform/sdk/MediationSdk.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Image.h"

namespace fp::sdl::test {
namespace {

// Three buttons, 240 x 120: "Middle" at screen (540, 960); "Low" at (540, 60), wholly under a
// bottom banner (150 high); "Edge" at (840, 190), its lower part under it, its centre not.
class AdFocusTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    Show([this](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      for (const auto& [name, x, y] : {std::tuple{"Middle", 540.0f, 960.0f}, std::tuple{"Low", 540.0f, 60.0f},
                                       std::tuple{"Edge", 840.0f, 190.0f}}) {
        GameObject& go = s.CreateUIObject(name, &canvas.transform());
        go.rectTransform()->sizeDelta = {240, 120};
        go.rectTransform()->set_anchoredPosition({x - 540, y - 960});
        go.AddComponent<Image>().color = {0.2f, 0.4f, 0.8f, 1};
        go.AddComponent<Button>().onClick.AddListener([this, n = std::string(name)] { clicks.push_back(n); });
      }
    });
    MediationSdk& sdk = Sdk();
    AdNetworkBehaviour b;
    b.initLatency = 0;
    b.interstitial.loadLatency = b.rewarded.loadLatency = 0;
    b.interstitial.fillRate = b.rewarded.fillRate = 1;
    b.rewarded.adLength = 5;
    b.rewarded.closeDelay = 2;
    sdk.simulator().Configure(b);
    sdk.simulator().autoClose = false;
    sdk.Rewarded.OnAdReceivedReward.Add([this](const std::string&, const MediationReward&, const MediationAdInfo&) { ++rewards; });
    sdk.InitializeSdk();
    h.Step();
  }
  MediationSdk& Sdk() { return h.engine().System<MediationSdk>(); }
  void ShowAd(AdFormat format) {
    if (format == AdFormat::Rewarded) {
      Sdk().LoadRewardedAd("r");
      h.Step();
      Sdk().ShowRewardedAd("r");
    } else {
      Sdk().LoadInterstitial("i");
      h.Step();
      Sdk().ShowInterstitial("i");
    }
    h.Step();
    ASSERT_TRUE(Sdk().simulator().fullScreenShowing());
  }
  // A key (keyboard or pad) pressed and let go, a frame each; the game must read neither.
  void Tap(SDL_Keycode key, Uint16 mod = 0) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event e{};
      e.type = type;
      e.key.keysym.sym = key;
      e.key.keysym.mod = mod;
      Deliver(e);
    }
  }
  void Pad(SDL_GameControllerButton button) {
    for (Uint32 type : {SDL_CONTROLLERBUTTONDOWN, SDL_CONTROLLERBUTTONUP}) {
      SDL_Event e{};
      e.type = type;
      e.cbutton.which = 3;
      e.cbutton.button = static_cast<Uint8>(button);
      Deliver(e);
    }
  }
  void Deliver(const SDL_Event& e) {
    const bool adUp = Sdk().simulator().fullScreenShowing();
    backend->ProcessEvent(e);
    h.Step();
    if (adUp) {
      for (KeyCode k : {KeyCode::Escape, KeyCode::Return, KeyCode::Tab, KeyCode::Down}) {
        EXPECT_FALSE(h.engine().input().keyDown(k) || h.engine().input().keyUp(k)) << "a key reached the game under the ad";
      }
    }
  }
  std::string Focused() {
    const FocusNavigator& nav = h.engine().System<FocusNavigator>();
    if (nav.closeFocused()) return "close";
    return nav.focused() ? nav.focused()->gameObject().name : "none";
  }
  std::vector<std::string> clicks;
  int rewards = 0;
};

TEST_F(AdFocusTest, AnInterstitialTakesTheFocusForItsCloseButton) {
  enum Input { Tab, BackTab, Down, Left, Enter, Escape, Space, PadDown, PadA, PadB, PointerOnClose };
  struct Case {
    const char* name;
    std::vector<Input> keys;
    std::string focus;  // afterwards
    bool closed;
  };
  const std::vector<Case> cases = {
      {"tab", {Tab}, "close", false},
      {"shift tab", {BackTab}, "close", false},
      {"arrows stay on the close", {Down, Left, Down}, "close", false},
      {"enter presses the focused close", {Tab, Enter}, "none", true},
      {"enter without a focus does nothing", {Enter}, "none", false},
      {"escape closes as the close button would", {Escape}, "none", true},
      {"pad: d-pad, then A", {PadDown, PadA}, "none", true},
      {"A without a focus neither closes nor holds", {PadA}, "none", false},
      {"B closes", {PadB}, "none", true},
      {"space, the game's press, is no tap on the ad", {PointerOnClose, Space}, "none", false},
  };
  int hidden = 0, adClicks = 0;
  Sdk().Interstitial.OnAdHidden.Add([&](const std::string&, const MediationAdInfo&) { ++hidden; });
  Sdk().Interstitial.OnAdClicked.Add([&](const std::string&, const MediationAdInfo&) { ++adClicks; });
  // The focus was on a game button when the ad came up.
  Tap(SDLK_TAB);
  ASSERT_EQ(Focused(), "Middle");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAd(AdFormat::Interstitial);
    EXPECT_EQ(Focused(), "none") << "no game button keeps the focus under the ad";
    hidden = 0;
    for (Input k : c.keys) {
      switch (k) {
        case Tab: Tap(SDLK_TAB); break;
        case BackTab: Tap(SDLK_TAB, KMOD_LSHIFT); break;
        case Down: Tap(SDLK_DOWN); break;
        case Left: Tap(SDLK_LEFT); break;
        case Enter: Tap(SDLK_RETURN); break;
        case Escape: Tap(SDLK_ESCAPE); break;
        case PadDown: Pad(SDL_CONTROLLER_BUTTON_DPAD_DOWN); break;
        case PadA: Pad(SDL_CONTROLLER_BUTTON_A); break;
        case PadB: Pad(SDL_CONTROLLER_BUTTON_B); break;
        case Space: Tap(SDLK_SPACE); break;
        case PointerOnClose: {
          const AdRect x = Sdk().simulator().OnScreen().at(0).closeButton;
          SDL_Event move{};
          move.type = SDL_MOUSEMOTION;
          move.motion.x = static_cast<int>(x.x + x.w / 2);
          move.motion.y = 1920 - static_cast<int>(x.y + x.h / 2);
          Deliver(move);
          break;
        }
      }
      EXPECT_FALSE(h.engine().input().held()) << "no press reaches the game";
    }
    h.Step();
    EXPECT_EQ(Focused(), c.focus);
    EXPECT_EQ(!Sdk().simulator().fullScreenShowing(), c.closed);
    EXPECT_EQ(hidden, c.closed ? 1 : 0);
    if (Sdk().simulator().fullScreenShowing()) {
      ASSERT_TRUE(Sdk().simulator().PressClose());
    }
    h.Step();
  }
  EXPECT_TRUE(clicks.empty()) << "no game button was clicked under the ad";
  EXPECT_EQ(adClicks, 0);
  // Back on the game, the keys reach the buttons again.
  Tap(SDLK_TAB);
  EXPECT_EQ(Focused(), "Middle");
  Tap(SDLK_RETURN);
  EXPECT_EQ(clicks, std::vector<std::string>{"Middle"});
}

TEST_F(AdFocusTest, ARewardedAdsCloseTakesTheFocusOnlyOnceItShows) {
  ShowAd(AdFormat::Rewarded);
  // Before its close button shows: nothing to focus, and the back key is swallowed.
  Tap(SDLK_TAB);
  Pad(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(Focused(), "none");
  Tap(SDLK_ESCAPE);
  Pad(SDL_CONTROLLER_BUTTON_B);
  Tap(SDLK_RETURN);
  EXPECT_TRUE(Sdk().simulator().fullScreenShowing());
  EXPECT_FALSE(Sdk().simulator().PressClose()) << "not on screen yet";
  const AdPlaceholder ad = Sdk().simulator().OnScreen().at(0);
  EXPECT_FALSE(ad.closeOffered());
  // A tap where the close button will be is a tap on the ad.
  h.Press({ad.closeButton.x + 60, ad.closeButton.y + 60});
  h.Step();
  h.Release();
  h.Step(2);
  EXPECT_TRUE(Sdk().simulator().fullScreenShowing());

  h.StepSeconds(2);
  ASSERT_TRUE(Sdk().simulator().OnScreen().at(0).closeOffered());
  Tap(SDLK_TAB);
  EXPECT_EQ(Focused(), "close");
  Tap(SDLK_RETURN);  // closing early: no reward, as with the pointer
  h.Step();
  EXPECT_FALSE(Sdk().simulator().fullScreenShowing());
  h.StepSeconds(4);
  EXPECT_EQ(rewards, 0);

  // Watched to the end, the back key closes it with the reward earned.
  ShowAd(AdFormat::Rewarded);
  h.StepSeconds(5.1);
  Tap(SDLK_ESCAPE);
  h.Step();
  EXPECT_FALSE(Sdk().simulator().fullScreenShowing());
  EXPECT_EQ(rewards, 1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(AdFocusTest, AButtonUnderTheBannerGetsNoFocus) {
  auto order = [this](SDL_Keycode key, Uint16 mod = 0) {
    std::vector<std::string> seen;
    for (int i = 0; i < 4; ++i) {
      Tap(key, mod);
      seen.push_back(Focused());
    }
    return seen;
  };
  using V = std::vector<std::string>;
  EXPECT_EQ(order(SDLK_TAB), (V{"Middle", "Edge", "Low", "Middle"})) << "no banner: all three";
  Sdk().CreateBanner("b", MediationSdk::BannerPosition::BottomCenter);
  h.Step();
  EXPECT_EQ(Focused(), "Middle");
  EXPECT_EQ(order(SDLK_TAB), (V{"Edge", "Middle", "Edge", "Middle"})) << "Low is under the banner; Edge shows its centre";
  Tap(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Edge");
  Tap(SDLK_DOWN);
  EXPECT_EQ(Focused(), "Edge") << "nothing below it but the banner";
  // Focused when the banner comes up: the focus drops.
  Sdk().HideBanner("b");
  h.Step();
  Tap(SDLK_LEFT);
  ASSERT_EQ(Focused(), "Low");
  Sdk().ShowBanner("b");
  h.Step();
  EXPECT_EQ(Focused(), "none");
  Tap(SDLK_RETURN);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(AdFocusTest, TheRingIsDrawnOverTheAdAroundItsClose) {
  ShowAd(AdFormat::Interstitial);
  const AdRect x = Sdk().simulator().OnScreen().at(0).closeButton;
  // Frame pixels just right of the close button, where the ring runs (frame rows top down).
  const int ringX = static_cast<int>(x.x + x.w) + 10, ringY = 1920 - static_cast<int>(x.y + x.h / 2);
  Draw();
  EXPECT_LT(At(ringX, ringY).r, 100) << "no focus, no ring";
  Tap(SDLK_TAB);
  ASSERT_EQ(Focused(), "close");
  Draw();
  const Rgb ring = At(ringX, ringY);
  EXPECT_GT(ring.r, 200);
  EXPECT_GT(ring.g, 180);
  EXPECT_LT(ring.b, 120);
  if (const char* out = std::getenv("FP_AD_FOCUS_PNG")) backend->SaveScreenshot(out);
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 100;
  move.motion.y = 100;
  Deliver(move);
  Draw();
  EXPECT_LT(At(ringX, ringY).r, 100) << "the pointer took the focus away";
}

}  // namespace
}  // namespace fp::sdl::test
