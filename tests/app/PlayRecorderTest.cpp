/*
 * Checks a recorder that turns the input a running game saw back into a play script. PlayScene
 * steps the game and calls afterFrame after each frame, where the recorder takes its reading. One
 * test records a scripted play, replays the recorded text in a fresh scene and compares what the
 * two watchers saw; the other queues raw input events and inspects the steps they become.
 */
#include <gtest/gtest.h>

#include "app/PlayRecorder.h"
#include "app/PlayScene.h"

namespace fp::test {
namespace {

TEST(PlayRecorderTest, ARecordedReplayReplaysToTheSameClicksAndFrames) {
  const char* script =
      "at 0.5 click Canvas/Btn\n"
      "at 1 down 10 10\n"
      "at 1.1 move 20 20\n"
      "at 1.3 up\n"
      "hold 0.3\n"
      "key escape\n"
      "click Canvas/Btn\n"
      "keydown space\n"  // held longer than a frame: the press of the keyboard
      "wait 0.5\n"
      "keyup space\n"
      "background\n"
      "wait 1\n"
      "foreground\n"
      "wait 0.4\n";
  PlayScene first;
  std::string text;
  {
    // afterFrame refers to this recorder, so the play and the copy of its text both happen inside
    // the block.
    PlayRecorder recorder(first.h.engine());
    first.afterFrame = [&] { recorder.AfterTick(); };
    first.Play(script);
    text = recorder.Text();
  }
  // The drag from 10 10 to 20 20 stays off the button, so the two click steps alone count.
  EXPECT_EQ(first.clicks, 2);
  EXPECT_NE(text.find("up 340 360  # click Canvas/Btn\n"), std::string::npos) << text;
  EXPECT_NE(text.find("keydown space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("keyup space\n"), std::string::npos) << text;
  EXPECT_NE(text.find("key escape\n"), std::string::npos) << "a one-frame press stays a key step\n" << text;

  PlayScene second;
  PlayRecorder recorder(second.h.engine());
  second.afterFrame = [&] { recorder.AfterTick(); };
  second.Play(text);
  EXPECT_EQ(second.clicks, 2);
  auto frames = [](const std::vector<PointerFrame>& v) {
    std::vector<uint64_t> out;
    for (const PointerFrame& f : v) out.push_back(f.frame);
    return out;
  };
  // Frame numbers are compared, not times: the recorded text keeps rounded times, and these must
  // still land on the same frames.
  EXPECT_EQ(frames(second.watcher->downs), frames(first.watcher->downs));
  EXPECT_EQ(frames(second.watcher->ups), frames(first.watcher->ups));
  EXPECT_EQ(frames(second.watcher->escapes), frames(first.watcher->escapes));
  EXPECT_EQ(second.watcher->heldFrames, first.watcher->heldFrames);
  EXPECT_EQ(second.watcher->focusChanges, (std::vector<bool>{false, true}));
  EXPECT_EQ(second.watcher->framesWithoutFocus, first.watcher->framesWithoutFocus);
  EXPECT_EQ(second.h.engine().time().frameCount, first.h.engine().time().frameCount);
  EXPECT_EQ(recorder.Text(), text);  // a replay records to the same text
}

TEST(PlayRecorderTest, KeepsWhatTheGameSeesOfThePrimaryPointer) {
  PlayScene p;
  PlayRecorder recorder(p.h.engine());
  InputState& in = p.h.engine().input();
  using T = InputEvent::Type;
  // The recorder reads after the step, once the queued events have become that frame's input.
  auto frame = [&] {
    p.h.Step();
    recorder.AfterTick();
  };
  in.Queue({T::PointerMove, 0, {5, 5}});  // hovering
  frame();
  in.Queue({T::PointerDown, 1, {100, 100}});
  in.Queue({T::PointerMove, 1, {110, 100}});
  in.Queue({T::PointerMove, 1, {120, 100}});  // only the frame's last move is seen
  in.Queue({T::PointerDown, 2, {900, 900}});  // a second finger
  frame();
  in.Queue({T::PointerUp, 2, {900, 900}});
  in.Queue({T::KeyDown, 0, {}, KeyCode::Space});
  frame();
  in.Queue({T::KeyUp, 0, {}, KeyCode::Space});
  in.Queue({T::PointerUp, 1, {130, 100}});
  frame();

  const PlayScript s = recorder.script();
  using K = PlayStep::Kind;
  // The hover and the second finger leave no step, and the key's press and release on successive
  // frames make one Key step.
  ASSERT_EQ(s.steps.size(), 4u) << recorder.Text();
  EXPECT_EQ(s.steps[0].kind, K::Down);
  EXPECT_EQ(s.steps[0].position, (Vector2{100, 100}));
  EXPECT_EQ(s.steps[1].kind, K::Move);
  EXPECT_EQ(s.steps[1].position, (Vector2{120, 100}));
  EXPECT_EQ(s.steps[2].kind, K::Key);
  EXPECT_EQ(s.steps[2].key, KeyCode::Space);
  EXPECT_EQ(s.steps[3].kind, K::Up);
  EXPECT_EQ(s.steps[3].position, (Vector2{130, 100}));
  // 2/60 s is 0.0333...; rounding up to 0.034 would put the step past its own frame.
  EXPECT_DOUBLE_EQ(s.steps[0].time, 0.033);  // frame 2 at 1/60 s a frame, down to the ms
  EXPECT_EQ(s.end, PlayRecorder::RecordedTime(p.h.engine().time().time));
}

}  // namespace
}  // namespace fp::test
