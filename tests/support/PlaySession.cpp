/*
 * Prepares the game's settings and scenes on a harness, then drives it from the splash through the
 * menu into a level. Loads replace the level's controller, so the methods return the current one,
 * looked up through its static instance. Waits are bounded in frames, so a stuck game ends the
 * wait instead of hanging the test.
 */
#include "support/PlaySession.h"

#include <gtest/gtest.h>

#include "ads/PrivacyPanel_Tq.h"
#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "menu/RateUsObj.h"
#include "platform/tween/Tweens.h"
#include "platform/device/Device.h"
#include "platform/engine/Random.h"
#include "platform/sdk/RemoteSettings.h"
#include "scenes/SceneCatalog.h"

namespace fp::test {
namespace {
// The level's Start, then the juice-order routine's first wait (0.01 s).
constexpr int kOrderFrames = 3;
}  // namespace

// Everything here has to be in place before Boot loads the first scene.
PlaySession::PlaySession(HarnessOptions options) : h(std::move(options)) {
  h.engine().System<Device>().reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  h.engine().System<RemoteSettings>().LoadText(kPlayRemoteSettings, "the play session's settings");
  SceneCatalog::RegisterAll(h.engine().scenes());
  // The player accepted the privacy policy on an earlier launch: no consent panel in the way.
  h.prefs().SetInt(PrivacyPanel_Tq::kAcceptedKey, 1);
}

MainController& PlaySession::Boot() {
  if (!booted_) {
    booted_ = true;
    h.Load(SceneCatalog::kSplash);
    // The splash hands over to the level scene at the end of a frame; its set-up runs in the next.
    h.StepUntil([] { return MainController::_Instance.get() != nullptr; }, 600);
    h.Step();
  }
  return controller();
}

// The level is saved before booting so that the boot's own load sees it too. Seeding again after
// Boot discards whatever draws it made, so the level starts from the same stream whether or not
// this call booted.
MainController& PlaySession::OpenMenu(int level, uint32_t seed) {
  h.prefs().SetInt("LevelNum", level);
  Random::InitState(seed);
  Boot();
  Random::InitState(seed);
  h.Load(SceneCatalog::kJuiceMaking);
  h.Step(kOrderFrames);
  return controller();
}

// A failed ASSERT returns from this function only; StartLevel still goes on to return the
// controller.
void PlaySession::PassMenu() {
  MainmenuObj* menu = controller()._MainmenuObj.get();
  ASSERT_NE(menu, nullptr);
  GameObject* rate = menu->RateUsPanel.get();
  if (rate && rate->activeSelf()) {
    RateUsObj* window = rate->GetComponent<RateUsObj>();
    // Not tweening is also true before the tween begins, so the full scale is required as well.
    ASSERT_TRUE(h.StepUntil([&] { return !Tweens::IsTweening(window->CrossBtn->transform()) &&
                                         window->CrossBtn->transform().localScale.x >= 1; }, 600));
    ASSERT_TRUE(h.Click("Canvas/RateUsPanel/CrossBtn"));
    ASSERT_TRUE(h.StepUntil([&] { return !rate->activeSelf(); }, 120));
  }
  ASSERT_TRUE(h.StepUntil([&] { return menu->TapToStart->activeInHierarchy(); }, 600));
  ASSERT_TRUE(h.Click("Canvas/MainMenu/TapToStart"));
  ASSERT_TRUE(h.StepUntil([&] { return !menu->gameObject().activeSelf(); }, 600));
  RectTransform* bar = controller().DownBtns.get();
  // Without a bar the condition holds at once.
  ASSERT_TRUE(h.StepUntil([&] { return !bar || !Tweens::IsTweening(*bar); }, 120));
}

MainController& PlaySession::StartLevel(int level, uint32_t seed) {
  OpenMenu(level, seed);
  PassMenu();
  return controller();
}

// Unlike OpenMenu, this neither saves a level nor seeds, so the random stream runs on from where
// it was.
MainController& PlaySession::Reload() {
  h.Load(SceneCatalog::kJuiceMaking);
  h.Step();
  return controller();
}

// Read afresh on each call; take the reference again after a load rather than keeping an earlier
// one.
MainController& PlaySession::controller() const { return *MainController::_Instance; }

}  // namespace fp::test
