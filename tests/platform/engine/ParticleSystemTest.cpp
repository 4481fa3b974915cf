/*
 * Checks how particle systems in a chain of parents start, stop and emit. The scene nests Drops in
 * Splash and Splash in Pieces, and the builder stores a pointer to each system in the fixture.
 * Tests play or stop a system, step frames, then read its particles and state.
 */
#include "platform/engine/ParticleSystem.h"

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class ParticleSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The pointers are filled in when the builder runs, so they are null until the load below.
    h.Register("Fx", [this](Scene& s) {
      GameObject& parent = s.CreateObject("Pieces");
      main = &parent.AddComponent<ParticleSystem>();
      GameObject& child = s.CreateObject("Splash");
      child.transform().SetParent(&parent.transform());
      splash = &child.AddComponent<ParticleSystem>();
      GameObject& grandchild = s.CreateObject("Drops");
      grandchild.transform().SetParent(&child.transform());
      drops = &grandchild.AddComponent<ParticleSystem>();
      for (ParticleSystem* p : {main, splash, drops}) {
        p->rateOverTime = 20;  // a third of a particle per frame at 60 frames per second
        // Longer than any test here runs, so no particle dies and the count equals what was
        // emitted.
        p->startLifetime = 10;
      }
    });
    ASSERT_TRUE(h.Load("Fx"));
  }
  Harness h;
  ParticleSystem *main = nullptr, *splash = nullptr, *drops = nullptr;
};

TEST_F(ParticleSystemTest, PlayingEveryStepKeepsTheRate) {
  for (int frame = 0; frame < 60; ++frame) {
    // The third of a particle gained per frame must carry over between calls. If Play reset it, no
    // whole particle would ever be due.
    main->Play();  // as an effect played on every cutting step is
    h.Step();
  }
  EXPECT_NEAR(static_cast<int>(main->particles().size()), 20, 1);
}

TEST_F(ParticleSystemTest, PlayAndStopReachTheChildSystemsButNotInactiveOnes) {
  drops->gameObject().SetActive(false);
  main->Play();
  h.StepSeconds(1);
  EXPECT_TRUE(main->isEmitting());
  EXPECT_TRUE(splash->isEmitting());
  EXPECT_FALSE(drops->isPlaying());
  // One second at this rate gives about 20, so 15 leaves some slack.
  EXPECT_GT(splash->particles().size(), 15u);
  main->Stop();
  EXPECT_FALSE(main->isEmitting());
  EXPECT_FALSE(splash->isEmitting());
  EXPECT_TRUE(splash->isPlaying()) << "live particles finish";
  splash->Play();  // a child plays on its own, without its parent
  EXPECT_TRUE(splash->isEmitting());
  EXPECT_FALSE(main->isEmitting());
}

TEST_F(ParticleSystemTest, EachPlaySendsItsBurst) {
  // With no steady rate, bursts are the sole source: two plays of five make ten, before a frame
  // has passed.
  main->rateOverTime = 0;
  main->burstCount = 5;
  main->Play();
  main->Play();
  EXPECT_EQ(main->particles().size(), 10u);
}

}  // namespace
}  // namespace fp::test
