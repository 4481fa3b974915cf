/*
 * Steps the engine through a harness and compares, line by line, which lifecycle callbacks
 * behaviours receive and in what order. Probes write "<tag>.<Hook>" lines into the fixture's
 * journal; a test registers a scene builder, loads the scene, acts and compares the journal, often
 * after clearing what the load wrote. Updates and fixed updates are counted on the probe instead,
 * so they don't appear in the journal. Many expectations depend on the frame a change takes effect
 * in, so the number of steps between action and check matters.
 */
#include <gtest/gtest.h>

#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "support/Harness.h"
#include "Probe.h"

namespace fp::test {
namespace {

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  Journal journal;  // outlives the harness, which still calls OnDestroy at shutdown
  Harness h;

  // Journal and tag are set after AddComponent returns, so this suits scene builders, where waking
  // is deferred. On a live object Awake and OnEnable would run first and miss both.
  Probe& AddProbe(GameObject& go, std::string tag) {
    auto& p = go.AddComponent<Probe>();
    p.journal = &journal;
    p.tag = std::move(tag);
    return p;
  }
};

TEST_F(LifecycleTest, SceneObjectsWakeAfterTheBuilderSetTheirFields) {
  h.Register("S", [this](Scene& s) {
    GameObject& a = s.CreateObject("A");
    AddProbe(a, "A");  // the tag is set after AddComponent: Awake must not have run yet
    GameObject& hidden = s.CreateObject("Hidden");
    AddProbe(hidden, "H");
    // Switched off before the load wakes anything, so H writes no line until it is activated
    // below.
    hidden.SetActive(false);
  });
  ASSERT_TRUE(h.Load("S"));
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable"}));
  h.Step();
  EXPECT_EQ(journal, (Journal{"A.Awake", "A.OnEnable", "A.Start"}));

  // Activation: Awake once, OnEnable on every activation, Start once.
  GameObject* hidden = h.Find("Hidden");
  journal.clear();
  hidden->SetActive(true);
  hidden->SetActive(false);
  hidden->SetActive(true);
  // Start waits for a frame, so it comes after both activations, and the second frame doesn't
  // repeat it.
  h.Step(2);
  EXPECT_EQ(journal, (Journal{"H.Awake", "H.OnEnable", "H.OnDisable", "H.OnEnable", "H.Start"}));
}

TEST_F(LifecycleTest, InactiveObjectsGetNoCallbacksAndStartPrecedesTheFirstUpdate) {
  h.Register("S", [](Scene&) {});
  h.Load("S");
  GameObject& go = GameObject::Create("Runtime");
  // This probe wakes inside AddComponent with neither journal nor tag, hence the fallback and the
  // lines that begin with a dot. Once the pointer is reset the probe has nowhere to write, so its
  // Start leaves no line and the counters take over.
  Probe::defaultJournal = &journal;
  Probe& p = go.AddComponent<Probe>();  // runtime AddComponent wakes at once
  Probe::defaultJournal = nullptr;
  EXPECT_EQ(journal, (Journal{".Awake", ".OnEnable"}));
  EXPECT_EQ(p.updates, 0);
  h.Step(3);
  EXPECT_EQ(p.updates, 3);
  // At 60 fps, three frames make 0.05 s: two fixed steps, all after Start.
  EXPECT_EQ(p.fixedUpdates, 2);

  go.SetActive(false);
  // Five frames are 0.083 s, time for four more fixed steps if the object still took part.
  h.Step(5);
  EXPECT_EQ(p.updates, 3);
  EXPECT_EQ(p.fixedUpdates, 2);

  go.SetActive(true);
  // The object itself is active again, so what holds back Update now is the component's own flag.
  p.set_enabled(false);
  h.Step(2);
  EXPECT_EQ(p.updates, 3);
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenButKeepsTheirOwnFlags) {
  h.Register("S", [this](Scene& s) {
    GameObject& root = s.CreateObject("Root");
    GameObject& child = s.CreateObject("Child", &root.transform());
    AddProbe(child, "C");
  });
  h.Load("S");
  GameObject* root = h.Find("Root");
  GameObject* child = h.Find("Root/Child");
  journal.clear();
  root->SetActive(false);
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  root->SetActive(true);
  // One line each way, although the child's own flag stayed true throughout: its callbacks follow
  // the state in the hierarchy.
  EXPECT_EQ(journal, (Journal{"C.OnDisable", "C.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyRunsOnDisableAndOnDestroyAtTheEndOfTheFrameAfterItsDelay) {
  h.Register("S", [this](Scene& s) { AddProbe(s.CreateObject("A"), "A"); });
  h.Load("S");
  h.Step();
  GameObject* a = h.Find("A");
  // The Ref turns false when its target is destroyed; the raw pointer would keep its old value and
  // tell nothing.
  Ref<GameObject> ref(a);
  journal.clear();
  Destroy(a, 0.1f);
  h.Step(5);  // 0.083 s
  EXPECT_TRUE(ref);
  h.Step(1);  // 0.1 s
  EXPECT_FALSE(ref);
  EXPECT_EQ(journal, (Journal{"A.OnDisable", "A.OnDestroy"}));
}

TEST_F(LifecycleTest, SceneLoadDestroysTheOldSceneExceptObjectsKeptAlive) {
  h.Register("One", [this](Scene& s) {
    AddProbe(s.CreateObject("Old"), "Old");
    AddProbe(s.CreateObject("Kept"), "Kept");
  });
  h.Register("Two", [this](Scene& s) { AddProbe(s.CreateObject("New"), "New"); });
  h.Load("One");
  DontDestroyOnLoad(*h.Find("Kept"));
  h.Step();
  journal.clear();
  SceneManager::LoadScene("Two");
  EXPECT_NE(h.Find("Old"), nullptr);  // replaced at the end of the frame, not at the call
  h.Step();
  // Kept writes no line, so it is not even disabled for the change. New.Start is absent because
  // the new scene wakes at the end of this frame and has not had one of its own.
  EXPECT_EQ(journal, (Journal{"Old.OnDisable", "Old.OnDestroy", "New.Awake", "New.OnEnable"}));
  EXPECT_EQ(h.Find("Old"), nullptr);
  ASSERT_NE(h.Find("Kept"), nullptr);
  EXPECT_TRUE(h.Find("Kept")->activeInHierarchy());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Two");
}

// Puts both callbacks into one list so that their relative order can be checked: blur before
// pause, focus before resume.
class FocusProbe : public MonoBehaviour {
 public:
  std::vector<std::string> heard;
  void OnApplicationFocus(bool focus) override { heard.push_back(focus ? "focus" : "blur"); }
  void OnApplicationPause(bool paused) override { heard.push_back(paused ? "pause" : "resume"); }
};

TEST_F(LifecycleTest, LosingAndRegainingTheForegroundReachesLiveBehavioursOnce) {
  h.Register("S", [](Scene& s) {
    s.CreateObject("Live").AddComponent<FocusProbe>();
    GameObject& off = s.CreateObject("Off");
    off.AddComponent<FocusProbe>();
    off.SetActive(false);
  });
  h.Load("S");
  h.engine().SetApplicationFocus(false);
  h.engine().SetApplicationFocus(false);  // no change: nothing more
  h.engine().SetApplicationFocus(true);
  EXPECT_EQ(h.Get<FocusProbe>("Live")->heard, (std::vector<std::string>{"blur", "pause", "focus", "resume"}));
  EXPECT_TRUE(h.Get<FocusProbe>("Off")->heard.empty());
}

}  // namespace
}  // namespace fp::test
