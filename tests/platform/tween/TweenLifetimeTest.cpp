// When tweens end: kills, destroyed targets, stale handles, and completion actions that
// change the set of tweens and objects while the tween phase runs.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "TweenFixture.h"

namespace fp::test {
namespace {

using TweenLifetimeTest = TweenFixture;

// Two tweens on one transform are stopped half way through their second, while a tween on another
// object runs on to its end.
TEST_F(TweenLifetimeTest, KillByTargetStopsWhereItIsWithoutTheCompletionAction) {
  GameObject& go = NewObject();
  Transform& t = go.transform();
  int completions = 0;
  Tween move = Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++completions; });
  Tweens::Scale(t, 2, 1).OnComplete([&] { ++completions; });
  Transform& other = NewObject("other").transform();
  Tween untouched = Tweens::LocalMoveX(other, 10, 1);
  Step(2);
  // Copies, not references: they must keep the half-way values to compare with after the kill.
  const Vector3 position = t.localPosition;
  const Vector3 scale = t.localScale;

  EXPECT_TRUE(Tweens::IsTweening(t));
  EXPECT_EQ(Tweens::Kill(t), 2);
  EXPECT_FALSE(Tweens::IsTweening(t));
  EXPECT_FALSE(move.IsActive());
  // Another 1.5 s, well past the point where both killed tweens would have ended, so a late write
  // or completion would show.
  Step(6);
  EXPECT_EQ(t.localPosition, position);
  EXPECT_EQ(t.localScale, scale);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(untouched.IsActive());  // it simply finished
  EXPECT_EQ(other.localPosition.x, 10);
}

// The move targets the Transform and the To targets the GameObject itself. Killing by GameObject
// must count both and leave the third tween, on another object, running.
TEST_F(TweenLifetimeTest, KillByGameObjectTakesTheTweensOfItsComponentsToo) {
  GameObject& go = NewObject();
  float value = 0;
  Tweens::LocalMoveX(go.transform(), 10, 1);
  Tweens::To(go, [&] { return value; }, [&](float v) { value = v; }, 1, 1);
  Tweens::LocalMoveX(NewObject("other").transform(), 10, 1);
  EXPECT_TRUE(Tweens::IsTweening(go));
  EXPECT_EQ(Tweens::Kill(go), 2);
  EXPECT_EQ(Tweens::RunningCount(), 1);
}

// Completing early must land where the whole run would have ended, not at the end of the current
// loop. It must also work for a tween still waiting in its delay.
TEST_F(TweenLifetimeTest, KillWithCompleteSetsTheEndValuesAndRunsTheActionsOnce) {
  Transform& t = NewObject().transform();
  std::vector<float> seen;  // the action sees the end value already set
  Tween a = Tweens::LocalMoveX(t, 10, 1).SetLoops(3, LoopType::Incremental).OnComplete([&] {
    seen.push_back(t.localPosition.x);
  });
  Tweens::Scale(t, 2, 1).SetDelay(5).OnComplete([&] { seen.push_back(t.localScale.x); });  // not begun yet
  Step(1);
  EXPECT_EQ(Tweens::Kill(t, true), 2);
  // The move is a quarter into its first loop, yet ends at 0 + 3 * 10 = 30, since incremental
  // loops add up. The scale goes straight to 2 despite its 5 s delay. The order also matters here:
  // the move's action runs before the scale's.
  EXPECT_EQ(seen, (std::vector<float>{30, 2}));
  EXPECT_EQ(t.localPosition.x, 30);
  Step(10);
  EXPECT_EQ(seen.size(), 2u);
  a.Kill(true);  // already over: nothing happens
  EXPECT_EQ(seen.size(), 2u);
}

// Both tweens drive the same transform, so this also shows that a kill by handle leaves the
// target's other tweens alone: the second is still there to be completed after the first is
// killed.
TEST_F(TweenLifetimeTest, KillByHandleRunsTheActionOnlyWhenCompleting) {
  Transform& t = NewObject().transform();
  int completions = 0;
  Tween killed = Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++completions; });
  Tween completed = Tweens::LocalMoveY(t, 5, 1).OnComplete([&] { ++completions; });
  Step(1);
  killed.Kill();
  EXPECT_EQ(completions, 0);
  completed.Kill(true);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t.localPosition.y, 5);
  EXPECT_EQ(Tweens::RunningCount(), 0);
}

// Covers a tween on a component and one on the object itself. Losing the target must end both
// without a completion action and without a logged error.
TEST_F(TweenLifetimeTest, ATweenWhoseTargetWasDestroyedIsDroppedSilently) {
  GameObject& go = NewObject();
  int completions = 0, writes = 0;
  Tween move = Tweens::LocalMoveX(go.transform(), 10, 1).OnComplete([&] { ++completions; });
  Tween value = Tweens::To(go, [] { return 0.0f; }, [&](float) { ++writes; }, 1, 1).OnComplete([&] {
    ++completions;
  });
  // A bystander on another object, there to show that dropping the two tweens does not disturb the
  // rest.
  Tweens::Fade(NewObject("sprite").AddComponent<SpriteRenderer>(), 0, 1);
  Step(1);
  Destroy(go);
  Step(1);  // the object goes at the end of this frame
  // Sampled after the destroying frame, because the object lives until that frame's end and the
  // setter may still be called during it. From here on the count must not move.
  const int writesBefore = writes;
  Step(6);
  EXPECT_EQ(writes, writesBefore);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(value.IsActive());
  EXPECT_EQ(Tweens::RunningCount(), 0);  // the sprite's fade ended normally
  move.SetEase(Ease::Linear).SetLoops(-1).Kill(true);  // a stale handle is harmless
  EXPECT_EQ(Errors(), 0);
}

// Here the GameObject survives and just the component goes, so a check on the object alone would
// not notice that the target is gone.
TEST_F(TweenLifetimeTest, ADestroyedComponentTargetIsDroppedToo) {
  GameObject& go = NewObject();
  auto& sprite = go.AddComponent<SpriteRenderer>();
  sprite.color.a = 1;
  Tween fade = Tweens::Fade(sprite, 0, 1);
  Destroy(sprite);
  Step(2);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_EQ(Errors(), 0);
}

// A handle needs more than the slot number to tell its own tween from a later one in the same
// slot. The first tween ends within one frame, which frees the slot for the second.
TEST_F(TweenLifetimeTest, StaleHandlesNeverTouchTheTweenThatReusedTheirSlot) {
  Transform& t = NewObject().transform();
  Tween first = Tweens::LocalMoveX(t, 1, 0.25f);
  Step(1);
  ASSERT_FALSE(first.IsActive());
  Tween second = Tweens::LocalMoveX(t, 8, 1).SetEase(Ease::Linear);
  EXPECT_EQ(second.id().slot, first.id().slot);  // the slot was reused...
  first.SetLoops(-1).SetDelay(3).Kill();         // ...but the old handle names nothing
  EXPECT_TRUE(second.IsActive());
  Step(2);
  // The second tween runs from 1 to 8 and is half way after two frames, at 4.5. Had the old
  // handle's SetDelay(3) reached it, x would still be 1.
  EXPECT_FLOAT_EQ(t.localPosition.x, 1 + 7 * 0.5f);

  Tween none;  // names nothing at all
  none.SetEase(Ease::InBack).OnComplete([] {}).Kill(true);
  EXPECT_FALSE(none.IsActive());
  EXPECT_FALSE(none.IsPlaying());
}

// One frame moves x to 2, then four paused frames, a full second, must change nothing. After Play
// the remaining three frames finish the run, so paused time is not caught up.
TEST_F(TweenLifetimeTest, PausedTweensHoldStillAndCount) {
  Transform& t = NewObject().transform();
  Tween tw = Tweens::LocalMoveX(t, 8, 1).SetEase(Ease::Linear);
  Step(1);
  tw.Pause();
  EXPECT_TRUE(tw.IsActive());
  EXPECT_FALSE(tw.IsPlaying());
  Step(4);
  EXPECT_FLOAT_EQ(t.localPosition.x, 2);
  EXPECT_EQ(Tweens::RunningCount(), 1);
  tw.Play();
  EXPECT_TRUE(tw.IsPlaying());
  Step(3);
  EXPECT_EQ(t.localPosition.x, 8);
  EXPECT_FALSE(tw.IsActive());
}

// The mover's action runs at 0.5 s, in the middle of the tween phase. It starts tweens, kills by
// handle and by target, and destroys an object whose tween is still running. The victim and doomed
// tweens would end at 2 s, so their counts staying at zero through the later frames proves they
// were really dropped.
TEST_F(TweenLifetimeTest, CompletionActionsMayStartKillAndDestroySafely) {
  GameObject& mover = NewObject("mover");
  GameObject& victim = NewObject("victim");
  GameObject& doomed = NewObject("doomed");
  int victimDone = 0, doomedDone = 0, chained = 0;
  Tween victimTween = Tweens::LocalMoveX(victim.transform(), 5, 2).OnComplete([&] { ++victimDone; });
  Tweens::LocalMoveX(doomed.transform(), 5, 2).OnComplete([&] { ++doomedDone; });
  // Several tweens end in the same frame; the first action reshapes everything.
  Tweens::LocalMoveX(mover.transform(), 4, 0.5f).OnComplete([&] {
    Tweens::LocalMoveX(mover.transform(), 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
    victimTween.Kill();
    Tweens::Kill(mover.transform());  // kills the new tween...
    Tweens::LocalMoveX(mover.transform(), 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++chained; });
    Destroy(doomed);
  });
  // Fifty more tweens end in the same frame as the mover's, so the pass still has plenty to finish
  // around the action's changes.
  for (int i = 0; i < 50; ++i) Tweens::LocalMoveY(NewObject("crowd").transform(), 1, 0.5f);
  Step(2);
  EXPECT_EQ(mover.transform().localPosition.x, 4);
  Step(1);
  // The replacement goes from 4 to 0 in 0.5 s and is half way after one frame, so it got no time
  // in the frame that started it.
  EXPECT_FLOAT_EQ(mover.transform().localPosition.x, 2);
  Step(1);
  EXPECT_EQ(mover.transform().localPosition.x, 0);
  // Two return moves were started with the same action, but the first was killed before it could
  // run.
  EXPECT_EQ(chained, 1);
  Step(10);
  EXPECT_EQ(victimDone, 0);
  EXPECT_EQ(doomedDone, 0);
  EXPECT_EQ(Tweens::RunningCount(), 0);
  EXPECT_EQ(Errors(), 0);
}

// A tween started from a completion action waits for the next frame, so each frame gives exactly
// one round and leaves one fresh tween running.
TEST_F(TweenLifetimeTest, AnActionCanRestartItsOwnTweenForEver) {
  Transform& t = NewObject().transform();
  int rounds = 0;
  // The lambda refers to this very variable, so it has to stay in scope for as long as frames are
  // stepped.
  std::function<void()> again = [&] {
    ++rounds;
    t.localPosition.x = 0;
    Tweens::LocalMoveX(t, 1, 0.25f).OnComplete(again);
  };
  Tweens::LocalMoveX(t, 1, 0.25f).OnComplete(again);
  Step(5);
  EXPECT_EQ(rounds, 5);
  EXPECT_EQ(Tweens::RunningCount(), 1);
}

// Misbehaving callbacks must cost just their own tween: the two that throw log one error each and
// are dropped, while the rest of the frame carries on.
TEST_F(TweenLifetimeTest, SettersAndGettersThatKillOrThrowAreSurvived) {
  GameObject& go = NewObject();
  Tween self;
  int writes = 0;
  float last = 0;
  bool started = false;
  // A setter that completes its own tween (a nested write of the end value) and starts
  // another, while the tween phase runs.
  self = Tweens::To(go, [] { return 0.0f; }, [&](float v) {
    ++writes;
    // Must come before the kill. The kill calls this setter again with the end value, and storing
    // v afterwards would overwrite that 1 with the outer call's part-way value.
    last = v;
    self.Kill(true);
    // The nested call gets here first and sets the flag, so the outer call does not start a second
    // move.
    if (!started) Tweens::LocalMoveX(go.transform(), 1, 0.25f);
    started = true;
  }, 1, 1);
  Tweens::To(go, [] { return 0.0f; }, [](float) { throw std::runtime_error("setter broke"); }, 1, 1);
  Tweens::To(go, []() -> float { throw std::runtime_error("getter broke"); }, [](float) {}, 1, 1);
  Step(1);
  EXPECT_EQ(Errors(), 2);
  EXPECT_FALSE(self.IsActive());
  EXPECT_EQ(Tweens::RunningCount(), 1);  // the move started by the setter
  Step(1);
  EXPECT_EQ(go.transform().localPosition.x, 1);
  // One ordinary write plus the nested one with the end value. The nested Kill(true) finds the
  // tween already over and does not write a third time.
  EXPECT_EQ(writes, 2);
  EXPECT_EQ(last, 1);
}

// Three ways to have no duration: zero seconds once, zero seconds looped for ever, and a speed
// with no distance to cover. The endless one must set its value and stay active without hanging
// the frame.
TEST_F(TweenLifetimeTest, ZeroDurationsEndOnTheFirstFrameAndZeroLoopsDoNotSpin) {
  Transform& t = NewObject().transform();
  int completions = 0;
  Tween once = Tweens::LocalMoveX(t, 3, 0).OnComplete([&] { ++completions; });
  Tween forever = Tweens::LocalMoveY(t, 4, 0).SetLoops(-1, LoopType::Yoyo);
  Tween still = Tweens::LocalMoveZ(t, 5, 2).SetSpeedBased();  // no distance to go
  // Set after the tween is created but before its first frame. The start value is read at that
  // frame, so the distance is 5 - 5 = 0 and so is the duration.
  t.localPosition.z = 5;
  Step(1);
  EXPECT_EQ(t.localPosition, (Vector3{3, 4, 5}));
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(once.IsActive());
  EXPECT_FALSE(still.IsActive());
  EXPECT_TRUE(forever.IsActive());
  Step(3);
  EXPECT_EQ(completions, 1);
}

// Tween i waits i seconds and then runs for one, so it ends at i + 1 seconds. KillAll reports how
// many it stopped, waiting ones included, and runs no completion actions.
TEST_F(TweenLifetimeTest, RunningCountAndKillAll) {
  int completions = 0;
  for (int i = 0; i < 10; ++i) {
    Tweens::LocalMoveX(NewObject().transform(), 1, 1).SetDelay(static_cast<float>(i)).OnComplete([&] {
      ++completions;
    });
  }
  EXPECT_EQ(Tweens::RunningCount(), 10);
  Step(8);  // two seconds: the first two are done
  EXPECT_EQ(Tweens::RunningCount(), 8);
  EXPECT_EQ(Tweens::KillAll(), 8);
  EXPECT_EQ(Tweens::RunningCount(), 0);
  EXPECT_EQ(completions, 2);
}

// Changes made from a setter differ in when they take effect: a new tween waits for the next
// frame, while a kill or a new ease counts at once for tweens the pass has not reached yet.
TEST_F(TweenLifetimeTest, ASetterMayStartKillAndReshapeTweensMidPass) {
  Transform& started = NewObject("started").transform();
  Transform& killed = NewObject("killed").transform();
  Transform& reshaped = NewObject("reshaped").transform();
  GameObject& owner = NewObject("owner");
  Tween victim = Tweens::LocalMoveX(killed, 8, 1).SetEase(Ease::InBounce);  // advanced after the setter
  Tween changed = Tweens::LocalMoveX(reshaped, 8, 1);                      // OutQuad, for now
  bool once = false;
  Tweens::To(owner, [] { return 0.0f; }, [&](float) {
    // The owner's tween calls this each frame for ten seconds, but the changes may happen just
    // once.
    if (once) return;
    once = true;
    Tweens::LocalMoveX(started, 8, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
    victim.Kill();
    changed.SetEase(Ease::Linear);
  }, 1, 10).SetEase(Ease::Linear);
  Step(1);
  EXPECT_EQ(started.localPosition.x, 0);  // begins next frame
  EXPECT_EQ(killed.localPosition.x, 0);   // never written
  EXPECT_FLOAT_EQ(reshaped.localPosition.x, 2);  // already linear this frame (OutQuad: 3.5)
  Step(1);
  EXPECT_FLOAT_EQ(started.localPosition.x, 2);
  EXPECT_FLOAT_EQ(reshaped.localPosition.x, 4);
  Step(5);
  // Its clock started in the second frame, so 1.5 s have passed: one loop up to 8, then half of
  // the way back.
  EXPECT_FLOAT_EQ(started.localPosition.x, 4);  // on its way back
  EXPECT_EQ(reshaped.localPosition.x, 8);
  Step(2);
  EXPECT_EQ(started.localPosition.x, 0);
  EXPECT_EQ(Tweens::RunningCount(), 1);  // the owner's long tween
  EXPECT_EQ(Errors(), 0);
}

// The shared token's use count shows whether a tween still holds its setter. The three tweens end
// in three different ways: by running out, by a kill and by losing their target.
TEST_F(TweenLifetimeTest, SetterCapturesAreReleasedWhenTheTweenEnds) {
  auto token = std::make_shared<int>(0);
  GameObject& owner = NewObject();
  // Captures too big for the setter's own storage (and not trivially copyable) live apart.
  auto setter = [token](float v) { *token = static_cast<int>(v * 10); };
  Tween done = Tweens::To(owner, [] { return 0.0f; }, setter, 1, 0.5f).SetEase(Ease::Linear);
  Tween killed = Tweens::To(owner, [] { return 0.0f; }, setter, 1, 1);
  GameObject& doomed = NewObject("doomed");
  Tweens::To(doomed, [] { return 0.0f; }, setter, 1, 1);
  EXPECT_EQ(token.use_count(), 5);  // setter, and the three tweens
  Step(1);
  killed.Kill();
  Destroy(doomed);
  Step(2);
  EXPECT_FALSE(done.IsActive());
  EXPECT_EQ(Tweens::RunningCount(), 0);
  // A count above two would mean that one of those ways leaves the captures alive in a finished
  // tween.
  EXPECT_EQ(token.use_count(), 2);  // token itself and the local lambda's copy
}

}  // namespace
}  // namespace fp::test
