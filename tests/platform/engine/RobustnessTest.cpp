/*
 * Checks that mistakes in game code become error lines in the log while the frame loop carries on.
 * The scene holds a Probe and a Faulty that refers to it; tests destroy the target, send unknown
 * messages or pass null, then count log lines by a part of their text.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class Faulty : public MonoBehaviour {
 public:
  Ref<Probe> target;
  int updates = 0;
  void Update() override {
    // Counted before the access that may throw, so the number shows calls, not successes.
    ++updates;
    target->updates += 100;  // throws once the target is gone
  }
};

class RobustnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [](Scene& s) {
      auto& probe = s.CreateObject("Target").AddComponent<Probe>();
      s.CreateObject("Faulty").AddComponent<Faulty>().target = probe;
    });
    h.Load("S");
  }
  Harness h;
};

TEST_F(RobustnessTest, CallThroughADestroyedReferenceIsLoggedAndTheFrameGoesOn) {
  auto* faulty = h.Get<Faulty>("Faulty");
  h.Step();
  Destroy(h.Find("Target"));
  h.Step(3);
  // One frame before Destroy and three after it: a behaviour that threw is still called in the
  // next frame.
  EXPECT_EQ(faulty->updates, 4);
  // The target goes at the end of the frame of Destroy; the two frames after it throw.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "has been destroyed"), 2);
  EXPECT_FALSE(faulty->target);
}

TEST_F(RobustnessTest, MessagesToMissingReceiversOrDestroyedObjectsAreLogged) {
  GameObject* target = h.Find("Target");
  Ref<GameObject> ref(target);
  SendMessage(*target, "Ping");
  SendMessage(*target, "NoSuchOperation");
  // Ping is in the probe's message table and logs nothing, so the single error belongs to the
  // unknown name.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "has no receiver"), 1);
  SendMessage(*target, "NoSuchOperation", false);  // optional receiver: silent
  EXPECT_EQ(h.log().Count(LogLevel::Error, "has no receiver"), 1);

  Destroy(target);
  h.Step();
  // Sent through the Ref, which can tell that its target is gone; the raw pointer can't.
  SendMessage(ref, "Ping");
  EXPECT_EQ(h.log().Count(LogLevel::Error, "destroyed object"), 1);
  // Messages to an inactive object are dropped without a word, as engines do.
  h.Find("Faulty")->SetActive(false);
  // Clearing first lets the check below rule out errors of any kind. Faulty has no Ping, so an
  // active one would be reported as lacking a receiver.
  h.log().Clear();
  SendMessage(*h.Find("Faulty"), "Ping");
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

TEST_F(RobustnessTest, UnknownInvokeAndDestroyingNothingAreLogged) {
  auto* probe = h.Get<Probe>("Target");
  probe->Invoke("Nope", 0.1f);
  // Checked before any step: an unknown name is reported at the call, not when the delay ends.
  EXPECT_EQ(h.log().Count(LogLevel::Error, "couldn't be called"), 1);
  Destroy(static_cast<Object*>(nullptr));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Destroy called on a null"), 1);
  Destroy(h.Find("Target")->transform());
  h.Step();
  EXPECT_EQ(h.log().Count(LogLevel::Error, "Can't destroy the Transform"), 1);
}

}  // namespace
}  // namespace fp::test
