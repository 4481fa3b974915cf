/*
 * Plays short input scripts through a whole scene and checks on which frames the presses, keys and
 * focus changes arrive. A test builds a PlayScene, runs the script with Play, then reads what the
 * scene's watcher recorded beside the click count, the engine clock and the log. Where no frame
 * time is passed in, the expected frame counts rest on 60 frames per second.
 */
#include <gtest/gtest.h>

#include "app/ScriptPlayer.h"
#include "app/PlayScene.h"
#include "platform/ui/EventSystem.h"

namespace fp::test {
namespace {

TEST(ScriptPlayerTest, ClickPressesTheButtonCentreAndFiresItOnce) {
  PlayScene p;
  p.Play("at 0.5 click Canvas/Btn\n");
  EXPECT_EQ(p.clicks, 1);
  ASSERT_EQ(p.watcher->downs.size(), 1u);
  ASSERT_EQ(p.watcher->ups.size(), 1u);
  // A click spans two frames, so the scene gets to see the pointer held before it is let go.
  EXPECT_EQ(p.watcher->ups[0].frame, p.watcher->downs[0].frame + 1);
  const Vector2 centre = p.h.ScreenPositionOf(*p.h.Find("Canvas/Btn"));
  EXPECT_EQ(p.watcher->downs[0].position.xy(), centre);
  EXPECT_EQ(EventSystem::current().ButtonAt(centre), p.h.Get<Button>("Canvas/Btn"));
}

TEST(ScriptPlayerTest, BackToBackClicksEachFire) {
  // The second press must not share a frame with the first release.
  PlayScene p;
  p.Play("at 0.5 click Canvas/Btn\nclick Canvas/Btn\nclick Canvas/Btn\n");
  EXPECT_EQ(p.clicks, 3);
  EXPECT_EQ(p.watcher->downs.size(), 3u);
}

TEST(ScriptPlayerTest, AStepIsSeenOnTheFirstFrameThatReachesItsTime) {
  // With steps of 0.03 no frame falls on 0.5: frames at 0.48 and 0.51 lie around it, and the press
  // belongs to 0.51.
  for (const double frameTime : {1.0 / 60.0, 0.03, 0.25}) {
    PlayScene p(frameTime);
    p.Play("at 0.5 down 100 200\nat 0.6 up\n");
    ASSERT_EQ(p.watcher->downs.size(), 1u) << frameTime;
    const PointerFrame& down = p.watcher->downs[0];
    // This line and the next pin the press to the first frame at or after 0.5. The 1e-9 absorbs
    // rounding in the frame times.
    EXPECT_GE(down.time + 1e-9, 0.5) << frameTime;
    EXPECT_LT(down.time - frameTime, 0.5 - 1e-9) << frameTime;
    EXPECT_EQ(down.position, (Vector3{100, 200, 0}));
    ASSERT_EQ(p.watcher->ups.size(), 1u);
    EXPECT_GT(p.watcher->ups[0].frame, down.frame);
    EXPECT_LT(p.watcher->ups[0].time - frameTime, 0.6 - 1e-9) << frameTime;
  }
}

TEST(ScriptPlayerTest, HoldKeepsThePointerDownForItsDuration) {
  PlayScene p;
  p.Play("at 1 move 300 700\nhold 0.8\nwait 0.5\n");
  ASSERT_EQ(p.watcher->downs.size(), 1u);
  ASSERT_EQ(p.watcher->ups.size(), 1u);
  EXPECT_EQ(p.watcher->heldFrames, 48);  // 0.8 s at 60 frames per second
  // The count takes in the frame of the press but not that of the release.
  EXPECT_EQ(p.watcher->ups[0].frame - p.watcher->downs[0].frame, 48u);
  EXPECT_EQ(p.watcher->ups[0].position, (Vector3{300, 700, 0}));
  // The run ends on the first frame half a second after the frame that saw the release.
  EXPECT_EQ(p.h.engine().time().frameCount, p.watcher->ups[0].frame + 30);
}

TEST(ScriptPlayerTest, KeyIsPressedOnceAndEndStopsTheRun) {
  PlayScene p;
  p.Play("at 0.2 key escape\nend 1\n");
  ASSERT_EQ(p.watcher->escapes.size(), 1u);
  EXPECT_GE(p.watcher->escapes[0].time + 1e-9, 0.2);
  // The key step is done at 0.2, so only the end step accounts for the clock reading 1.0.
  EXPECT_NEAR(p.h.engine().time().time, 1.0, 1e-9);
}

TEST(ScriptPlayerTest, KeyDownAndKeyUpHoldSpaceAsThePress) {
  PlayScene p;
  // No wait separates the keyup from the second keydown, so the player itself has to spread them
  // over two frames.
  p.Play("at 1 move 300 700\nkeydown space\nwait 0.8\nkeyup space\nkeydown space\nkeyup space\nwait 0.1\n");
  ASSERT_EQ(p.watcher->downs.size(), 2u);
  ASSERT_EQ(p.watcher->ups.size(), 2u);
  EXPECT_EQ(p.watcher->ups[0].frame - p.watcher->downs[0].frame, 48u);  // 0.8 s at 60 frames per second
  EXPECT_EQ(p.watcher->downs[1].frame, p.watcher->ups[0].frame + 1) << "down again only after the up was seen";
  EXPECT_GT(p.watcher->ups[1].frame, p.watcher->downs[1].frame);
  EXPECT_EQ(p.clicks, 0) << "holding space never clicks the button under the pointer";
}

TEST(ScriptPlayerTest, BackgroundAndForegroundChangeTheAppFocusBeforeTheFrameThatReachesThem) {
  PlayScene p;
  p.Play("at 0.5 background\nat 1.5 foreground\nwait 0.1\n");
  EXPECT_EQ(p.watcher->focusChanges, (std::vector<bool>{false, true}));
  // The frame that reaches 0.5 already counts as unfocused and the one that reaches 1.5 no longer
  // does, which leaves 1.0 s x 60.
  EXPECT_EQ(p.watcher->framesWithoutFocus, 60);  // the frames from 0.5 s up to 1.5 s
  EXPECT_TRUE(p.h.engine().applicationFocused());
}

TEST(ScriptPlayerTest, AClickThatCannotHappenIsLoggedWithItsPathAndThePlayGoesOn) {
  const struct {
    const char* path;
    bool cover;
    const char* error;
  } cases[] = {
      {"Canvas/Nope", false, "click Canvas/Nope: no such object"},
      {"Canvas/Label", false, "click Canvas/Label: the object has no Button"},
      {"Canvas/Btn", true, "click Canvas/Btn: covered by Canvas/Cover at its centre"},
  };
  for (const auto& c : cases) {
    PlayScene p;
    if (c.cover) p.h.Find("Canvas/Cover")->SetActive(true);
    p.Play(std::string("at 0.1 click ") + c.path + "\nat 0.5 move 1 1\n");
    EXPECT_EQ(p.h.log().Count(LogLevel::Error, c.error), 1) << c.path;
    EXPECT_TRUE(p.h.log().Contains("line 1")) << c.path;
    EXPECT_TRUE(p.watcher->downs.empty()) << c.path;  // nothing was pressed in its place
    EXPECT_EQ(p.clicks, 0);
    EXPECT_EQ(p.h.engine().input().position(), (Vector2{1, 1})) << "the next step still ran";
  }
}

}  // namespace
}  // namespace fp::test
