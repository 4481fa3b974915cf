/*
 * Checks when a MonoBehaviour's coroutines resume, stop, nest and fail. The fixture builds a scene
 * with one Waiter; a test starts a routine on it, moves the engine on by whole frames with Step,
 * then reads Waiter's fields, the engine's routine counts or the log. Frames last 1/60 s unless a
 * test sets another length, so the step counts follow from the waits.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class Waiter : public MonoBehaviour {
 public:
  std::vector<double> resumedAt;
  std::vector<uint64_t> resumedFrame;
  int stage = 0;

  Routine WaitGame(float s) {
    co_await WaitForSeconds(s);
    Mark();
  }
  Routine WaitReal(float s) {
    co_await WaitForSecondsRealtime(s);
    Mark();
  }
  // Has no end of its own, so only a stop from outside finishes it; stage counts its resumes, one
  // a frame.
  Routine Loop() {
    for (;;) {
      co_await NextFrame();
      ++stage;
    }
  }
  RoutineT<int> Inner() {
    co_await WaitForSeconds(0.1f);
    co_return 42;
  }
  int handed = 0;
  Routine Outer() {
    handed = co_await Inner();
    Mark();
  }
  Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
  }

 private:
  void Mark() {
    resumedAt.push_back(Engine::Current().time().time);
    resumedFrame.push_back(Engine::Current().time().frameCount);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [](Scene& s) { s.CreateObject("W").AddComponent<Waiter>(); });
    h.Load("S");
    w = h.Get<Waiter>("W");
  }
  Harness h;
  Waiter* w = nullptr;
};

TEST_F(RoutineTest, TimedWaitResumesOnTheFirstFrameAtOrPastItsTimeNeverEarlier) {
  w->StartCoroutine(w->WaitGame(0.33f));
  h.Step(19);  // 0.3167 s
  EXPECT_TRUE(w->resumedAt.empty());
  h.Step(1);  // 0.3333 s
  ASSERT_EQ(w->resumedAt.size(), 1u);
  EXPECT_GE(w->resumedAt[0], 0.33);
  EXPECT_EQ(w->resumedFrame[0], 20u);
}

TEST_F(RoutineTest, WaitOfWholeFramesIsNotPushedLaterByRounding) {
  h.SetFrameTime(0.1);
  // 0.3f widened to double is about 0.30000001, slightly more than three frames of 0.1 s, so a
  // bare comparison would hold the routine until a fourth frame.
  w->StartCoroutine(w->WaitGame(0.3f));
  h.Step(3);
  EXPECT_EQ(w->resumedAt.size(), 1u);
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsItsRoutines) {
  w->StartCoroutine(w->Loop());
  h.Step(3);
  EXPECT_EQ(w->stage, 3);
  w->gameObject().SetActive(false);
  EXPECT_EQ(h.engine().routines().CountFor(w->id()), 0u);
  w->gameObject().SetActive(true);
  h.Step(3);
  EXPECT_EQ(w->stage, 3);  // a stopped routine stays stopped
  // Disabling the behaviour alone does not stop routines.
  w->StartCoroutine(w->Loop());
  w->set_enabled(false);
  // The stopped loop left stage at 3; two frames of the new one make it 5.
  h.Step(2);
  EXPECT_EQ(w->stage, 5);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeButNotRealTime) {
  auto& probe = w->gameObject().AddComponent<Probe>();
  w->StartCoroutine(w->WaitGame(0.1f));
  w->StartCoroutine(w->WaitReal(0.1f));
  // One frame at normal speed puts about 0.017 s on both clocks. The 30 frozen frames add 0.5 s of
  // real time and no game time; the last six bring game time to about 0.117 s, past the 0.1 s
  // wait.
  h.Step();
  const int fixedBefore = probe.fixedUpdates;
  Time::set_timeScale(0);
  h.Step(30);
  ASSERT_EQ(w->resumedAt.size(), 1u);  // only the real-time wait
  EXPECT_EQ(probe.fixedUpdates, fixedBefore);
  Time::set_timeScale(1);
  h.Step(6);
  EXPECT_EQ(w->resumedAt.size(), 2u);
}

TEST_F(RoutineTest, NestedRoutineHandsBackItsValue) {
  w->StartCoroutine(w->Outer());
  h.Step(6);  // 0.1 s
  ASSERT_EQ(w->resumedAt.size(), 1u);
  EXPECT_EQ(w->handed, 42);
}

TEST_F(RoutineTest, ExceptionEndsTheRoutineWithALoggedError) {
  w->StartCoroutine(w->Throws());
  h.Step(2);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "boom"), 1);
  EXPECT_EQ(h.engine().routines().CountFor(w->id()), 0u);
}

TEST_F(RoutineTest, StopCoroutineAndDestroyEndTheRoutine) {
  Coroutine c = w->StartCoroutine(w->Loop());
  h.Step();
  w->StopCoroutine(c);
  h.Step(2);
  EXPECT_EQ(w->stage, 1);
  w->StartCoroutine(w->WaitGame(0.5f));
  Destroy(w->gameObject());
  h.Step(60);
  // Counts routines in the whole engine, so nothing is read through w once its object is
  // destroyed.
  EXPECT_EQ(h.engine().routines().Count(), 0u);
}

TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
  w->gameObject().SetActive(false);
  EXPECT_FALSE(w->StartCoroutine(w->Loop()));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "inactive"), 1);
}

}  // namespace
}  // namespace fp::test
