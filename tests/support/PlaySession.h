#pragma once
// PlaySession: the game as the app runs it, on the headless harness. The harness's doubles
// (in-memory preferences, recording analytics, recorded audio and vibration) plus a network
// that is always reachable, the remote settings the game ships with and the privacy policy
// accepted on an earlier launch (no consent panel); every scene of the
// game registered; booted through the splash; then any level started afresh with a seeded
// random stream.
//
//   PlaySession play;
//   MainController& mc = play.StartLevel(5, 7);   // boots first if it has not yet
//   EXPECT_TRUE(play.h.Click("Canvas/DownBtns/FruitBtn0"));
//   MainController& again = play.Reload();       // the restart button's fresh load
#include <cstdint>

#include "support/Harness.h"

namespace fp {
class MainController;
}

namespace fp::test {

class PlaySession {
 public:
  // The remote settings of a play session: those the game ships with, less the cross-promotion
  // ("showAds"), whose catalogue lives outside this machine; the promotion's tests serve their
  // own catalogue on 127.0.0.1.
  static constexpr const char* kPlayRemoteSettings = R"({"showAds": false})";

  explicit PlaySession(HarnessOptions options = {});

  // The app's start: the splash scene, which goes on to "JuiceMaking"; returns that scene's
  // controller once its set-up ran. Boots once; later calls return the current controller.
  MainController& Boot();
  // Level `level` on a fresh load of "JuiceMaking": "LevelNum" saved and the random stream
  // seeded first, booting through the splash before if needed. Returns with the main menu
  // showing the order, once the juice order is on the (still hidden) buttons.
  MainController& OpenMenu(int level, uint32_t seed = 7);
  // The menu's way into play, as a player takes it: closes the rate-us pop-up if it is
  // offered, waits for tap-to-start, taps it and waits out the hand-over until the fruit bar
  // has come in. Fails the test if the menu does not let it through.
  void PassMenu();
  // OpenMenu, then PassMenu: the level ready to play.
  MainController& StartLevel(int level, uint32_t seed = 7);
  // A fresh load of "JuiceMaking" with the saved progress as it stands, as the restart button
  // makes; returns once its set-up ran (the menu showing).
  MainController& Reload();

  // The current level's controller (throws MissingReferenceException when there is none).
  MainController& controller() const;
  bool booted() const { return booted_; }

  Harness h;

 private:
  bool booted_ = false;
};

}  // namespace fp::test
