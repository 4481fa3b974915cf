/*
 * Covers cloning with Instantiate, delayed Invoke calls, lookup by type, random ranges and nested
 * transforms. The fixture's scene centres on Coin, an inactive prefab whose components refer to
 * their own tree, to World outside it, to Dust and to nothing. Instantiate must redirect
 * references within the tree to the copy and leave the others as they are, going by the fields
 * each component lists in RefFields. CloneCheck then compares original and copy reference by
 * reference.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include "Probe.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "support/CloneCheck.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

class Linked : public MonoBehaviour {
 public:
  Ref<Transform> inside;                  // points into its own tree
  Ref<Transform> outside;                 // points elsewhere
  std::vector<Ref<GameObject>> parts;     // the tree's root and child, an outside object, a null
  std::array<Ref<Component>, 2> pieces;   // itself, and a component on its child
  Ref<GameObject> gone;                   // its target was destroyed before the copy
  int value = 0;
  // Containers are listed as whole members; their elements need no entries of their own.
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&Linked::inside, &Linked::outside, &Linked::parts, &Linked::pieces, &Linked::gone>();
  }
};

// A component whose base has references of its own lists both.
class LinkedMore : public Linked {
 public:
  Ref<Linked> sibling;
  // A virtual call reaches this table alone, so the inherited fields are repeated in it.
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&Linked::inside, &Linked::outside, &Linked::parts, &Linked::pieces, &Linked::gone,
                        &LinkedMore::sibling>();
  }
};

class ObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.Register("S", [](Scene& s) {
      GameObject& world = s.CreateObject("World");
      GameObject& prefab = s.CreateObject("Coin");
      GameObject& shine = s.CreateObject("Shine", &prefab.transform());
      GameObject& dust = s.CreateObject("Dust");
      shine.transform().localPosition = {0, 1, 0};
      auto& l = prefab.AddComponent<Linked>();
      auto& more = shine.AddComponent<LinkedMore>();
      l.inside = shine.transform();
      l.outside = world.transform();
      l.parts = {&prefab, &shine, &world, nullptr};
      l.pieces = {Ref<Component>(l), Ref<Component>(more)};
      l.gone = &dust;
      l.value = 7;
      more.sibling = l;
      more.outside = world.transform();
      more.inside = prefab.transform();
      // Inactive, the prefab gets no callbacks and is passed over by FindObjectOfType.
      prefab.SetActive(false);
    });
    h.Load("S");
  }
  Harness h;
};

TEST_F(ObjectTest, InstantiateCopiesTheTreeAndRemapsInnerReferences) {
  GameObject* prefab = h.Find("Coin");
  GameObject* world = h.Find("World");
  // Destruction waits for the end of the frame, so the step has to come before the copy for "gone"
  // to be dead by then.
  Destroy(h.Find("Dust"));
  h.Step();
  prefab->transform().localPosition = {2, 3, 0};
  GameObject& copy = Instantiate(*prefab, &world->transform());
  copy.SetActive(true);
  auto* l = copy.GetComponent<Linked>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->value, 7);
  ASSERT_EQ(copy.transform().childCount(), 1);
  GameObject& shine = copy.transform().GetChild(0)->gameObject();
  auto* more = shine.GetComponent<LinkedMore>();
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(l->inside.get(), &shine.transform());
  EXPECT_EQ(l->outside.get(), &world->transform());
  // Order and length stay the same: the two inner entries now name the copy, while World and the
  // null are untouched.
  EXPECT_EQ(l->parts, (std::vector<Ref<GameObject>>{&copy, &shine, world, nullptr}));
  EXPECT_EQ(l->pieces[0].get(), l);
  EXPECT_EQ(l->pieces[1].get(), more);
  EXPECT_EQ(l->gone.get(), nullptr);
  EXPECT_EQ(more->sibling.get(), l);
  EXPECT_EQ(more->inside.get(), &copy.transform());
  EXPECT_EQ(more->outside.get(), &world->transform());
  // The original keeps its own.
  EXPECT_EQ(prefab->GetComponent<Linked>()->inside.get(), &prefab->transform().GetChild(0)->gameObject().transform());
  const CloneCheck check = CloneCheck::Of(*prefab, copy);
  EXPECT_TRUE(check.problems.empty()) << check.Report();
  // Five on Linked (inside, two of parts, both pieces) and two on LinkedMore (sibling, inside).
  EXPECT_EQ(check.internal, 7);
  // Four on Linked (outside, World and the null in parts, gone) and four on LinkedMore (outside,
  // two unset pieces, gone). The empty parts vector of LinkedMore adds none.
  EXPECT_EQ(check.external, 8);  // unset and dead ones included
  EXPECT_EQ(copy.transform().localPosition, (Vector3{2, 3, 0}));
  // The copy's {2, 3, 0} plus Shine's own {0, 1, 0}; World sits at the origin and adds nothing.
  EXPECT_EQ(copy.transform().GetChild(0)->position(), (Vector3{2, 4, 0}));
  EXPECT_EQ(h.Find("World/Coin"), &copy);
}

TEST_F(ObjectTest, CloneCheckNamesAReferenceLeftPointingAtTheOriginal) {
  GameObject* prefab = h.Find("Coin");
  GameObject& copy = Instantiate(*prefab);
  copy.GetComponent<Linked>()->inside = prefab->transform().GetChild(0);  // as if the field were not listed
  const CloneCheck check = CloneCheck::Of(*prefab, copy);
  ASSERT_EQ(check.problems.size(), 1u);
  EXPECT_NE(check.problems[0].find("still names the original tree"), std::string::npos) << check.problems[0];
}

TEST_F(ObjectTest, InvokeCallsTheNamedOperationAfterItsDelayAndCanBeCancelled) {
  // Static because the probe keeps this pointer until the harness shuts down, after the test body
  // has ended and a local vector would be gone.
  static std::vector<std::string> journal;
  journal.clear();
  auto& p = h.Find("World")->AddComponent<Probe>();
  p.journal = &journal;
  p.tag = "P";
  // World is already live, so the probe woke before its journal was set. This frame brings its
  // Start, which the clear below removes.
  h.Step();
  journal.clear();
  p.Invoke("Ping", 0.25f);
  EXPECT_TRUE(p.IsInvoking("Ping"));
  // Fourteen frames are 0.233 s, just short of the delay.
  h.Step(14);
  EXPECT_TRUE(journal.empty());
  h.Step(1);  // 0.25 s after the call
  EXPECT_EQ(journal, std::vector<std::string>{"P.Ping"});
  p.Invoke("Ping", 0.1f);
  p.CancelInvoke();
  // Twenty frames are 0.33 s, well past the 0.1 s delay, so a call that survived the cancel would
  // have made a second entry.
  h.Step(20);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(ObjectTest, FindObjectOfTypeSkipsInactiveObjects) {
  EXPECT_EQ(FindObjectOfType<Linked>(), nullptr);  // only the inactive prefab has one
  h.Find("Coin")->SetActive(true);
  // Activating Coin brings up its child Shine as well, whose LinkedMore is also a Linked; the one
  // on Coin is expected.
  EXPECT_EQ(FindObjectOfType<Linked>(), h.Get<Linked>("Coin"));
}

TEST_F(ObjectTest, RandomRangesExcludeTheIntegerUpperBoundAndIncludeRealBounds) {
  // A fixed seed makes the draws repeatable, so the counts below don't vary from run to run.
  Random::InitState(7);
  std::map<int, int> seen;
  float lo = 1, hi = 0;
  for (int i = 0; i < 20000; ++i) {
    ++seen[Random::Range(0, 3)];
    const float f = Random::Range(0.0f, 1.0f);
    lo = std::min(lo, f);
    hi = std::max(hi, f);
  }
  // Just the keys 0, 1 and 2; a drawn 3 would make a fourth.
  EXPECT_EQ(seen.size(), 3u);
  // About 6666 draws for each value. The standard deviation is near 67, so 400 is a wide margin.
  for (auto& [k, n] : seen) EXPECT_NEAR(n, 20000 / 3, 400) << k;
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  // An empty range gives its lower bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(7);
  const int first = Random::Range(0, 1000);
  Random::InitState(7);
  EXPECT_EQ(Random::Range(0, 1000), first);
}

TEST_F(ObjectTest, WorldTransformsFollowParentsAndSetParentKeepsWorldPosition) {
  GameObject* world = h.Find("World");
  world->transform().localPosition = {1, 1, 0};
  world->transform().localEulerAngles = {0, 0, 90};
  world->transform().localScale = {2, 2, 1};
  GameObject& child = GameObject::Create("Child");
  child.transform().localPosition = {3, 0, 0};
  // To stay at {3, 0, 0} in the world under this parent, the child's local position has to become
  // {-0.5, -1, 0}.
  child.transform().SetParent(&world->transform(), true);
  EXPECT_NEAR(child.transform().position().x, 3, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 0, 1e-5);
  // Scale makes it {2, 0}, the quarter turn {0, 2}, and the parent's position {1, 3}.
  child.transform().localPosition = {1, 0, 0};
  EXPECT_NEAR(child.transform().position().x, 1, 1e-5);
  EXPECT_NEAR(child.transform().position().y, 3, 1e-5);
}

}  // namespace
}  // namespace fp::test
