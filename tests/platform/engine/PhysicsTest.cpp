#include <gtest/gtest.h>

#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class Sensor : public MonoBehaviour {
 public:
  int contacts = 0;
  uint64_t lastStepFrame = 0;
  void OnTriggerEnter2D(Collider2D&) override {
    ++contacts;
    lastStepFrame = Engine::Current().time().frameCount;
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.SetFrameTime(0.02);  // one fixed step a frame
    h.Register("S", [](Scene& s) {
      GameObject& blade = s.CreateObject("Blade");
      blade.AddComponent<BoxCollider2D>().isTrigger = true;
      blade.AddComponent<Sensor>();
      GameObject& f = s.CreateObject("Fruit");
      auto& box = f.AddComponent<BoxCollider2D>();
      box.size = {4, 0.5f};
      f.AddComponent<Sensor>();
      f.transform().localPosition = {0, 3, 0};
    });
    h.Load("S");
    fruit = h.Find("Fruit");
  }
  Harness h;
  GameObject* fruit = nullptr;
};

TEST_F(PhysicsTest, ContactIsReportedOnceToBothInTheStepItBegins) {
  h.Step(2);
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 0);
  fruit->transform().localPosition = {0, 0.6f, 0};
  h.Step();
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 1);
  EXPECT_EQ(h.Get<Sensor>("Fruit")->contacts, 1);
  h.Step(5);  // still touching: nothing new
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 1);
  fruit->transform().localPosition = {0, 3, 0};
  h.Step();
  fruit->transform().localPosition = {0, 0, 0};
  h.Step();
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 2);
}

TEST_F(PhysicsTest, BoxesTurnWithTheirTransformAndOffsets) {
  // A long thin box standing up reaches the blade only once turned flat... and vice versa.
  auto* box = fruit->GetComponent<BoxCollider2D>();
  fruit->transform().localPosition = {1.5f, 0, 0};
  fruit->transform().localEulerAngles = {0, 0, 90};  // now 0.5 wide, 4 tall, at x 1.5
  h.Step();
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 0);
  box->offset = {0, 1.2f};  // offset turns too: centre moves to x 0.3
  h.Step();
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 1);
  // Disabled colliders report nothing.
  fruit->transform().localPosition = {0, 5, 0};
  h.Step();
  box->set_enabled(false);
  fruit->transform().localPosition = {0, 0, 0};
  h.Step();
  EXPECT_EQ(h.Get<Sensor>("Blade")->contacts, 1);
}

}  // namespace
}  // namespace fp::test
