/*
 * Checks how scenes load, replace one another and unload, and which assets the engine asks for or
 * lets go meanwhile. CountingAssets stands in as the engine's asset service and records the calls
 * it gets, so a test changes the scene or a source, steps some frames and compares the records. It
 * can also report a sound as not ready, which drives the test of delayed loops. The fixture starts
 * in a scene without pictures or sounds, so the names recorded come from scenes the test itself
 * loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <tuple>

#include "platform/engine/Audio.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Counts the assets a load prepares.
class CountingAssets : public AssetService {
 public:
  std::vector<std::string> prepared;
  std::vector<std::string> keptOnRelease;
  std::vector<std::vector<std::string>> letGo;  // each call's names, sorted
  void Prepare(const std::string& name) override { prepared.push_back(name); }
  // Keeps only the latest list; an earlier call's names are overwritten.
  void ReleaseUnused(const std::vector<std::string>& inUse) override { keptOnRelease = inUse; }
  std::set<std::string> unready;  // loops not made yet
  bool ReadyToLoop(const std::string& sound) override { return !unready.contains(sound); }
  void LetGo(const std::vector<std::string>& sounds) override {
    letGo.push_back(sounds);
    // The caller's order is not part of what is tested; sorting lets a case compare with a list in
    // alphabetical order.
    std::sort(letGo.back().begin(), letGo.back().end());
  }
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Set before the first load, so that the service sees every scene of the test.
    h.engine().SetAssetService(&assets);
    // The order of registration gives the build index: Start is 0 and Big is 1, which the load by
    // index relies on.
    h.Register("Start", [](Scene& s) { s.CreateObject("First"); });
    h.Register("Big", [](Scene& s) {
      for (int i = 0; i < 20; ++i) {
        auto& r = s.CreateObject("Sprite" + std::to_string(i)).AddComponent<SpriteRenderer>();
        r.sprite = Sprite::Named("item/" + std::to_string(i));
      }
    });
    h.Load("Start");
  }
  // assets is declared after h and so destroyed before it; the engine must drop its pointer while
  // the object still exists.
  void TearDown() override { h.engine().SetAssetService(nullptr); }
  Harness h;
  CountingAssets assets;
};

TEST_F(SceneTest, AsyncLoadReportsProgressHoldsAtNineTenthsAndActivatesWhenAllowed) {
  // Big names 20 sprites, so preparing them takes several frames. Progress gives preparation the
  // first nine tenths: with 5 of 20 ready it is 0.9 * 5 / 20 = 0.225, which is the value after the
  // second step. Ten steps leave room to reach 0.9 and stay there.
  h.engine().scenes().assetsPerFrame = 5;
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Big");
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 10; ++i) {
    h.Step();
    progress.push_back(op->progress());
  }
  EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
  EXPECT_FLOAT_EQ(progress[1], 0.9f * 5 / 20);
  EXPECT_FLOAT_EQ(progress.back(), 0.9f);
  EXPECT_FALSE(op->isDone());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
  EXPECT_EQ(assets.prepared.size(), 20u);  // all prepared before activation

  // Activation comes with the next frame, not with the assignment, hence the step before the
  // checks.
  op->allowSceneActivation = true;
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_FLOAT_EQ(op->progress(), 1.0f);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Big");
  EXPECT_NE(h.Find("Sprite7"), nullptr);
  EXPECT_EQ(h.Find("First"), nullptr);
}

TEST_F(SceneTest, AHeldLoadWhoseOperationNoOneHoldsIsDroppedWithItsStagedScene) {
  AsyncOperationPtr held = SceneManager::LoadSceneAsync("Big");
  held->allowSceneActivation = false;
  // A weak pointer watches the operation without holding it; a second shared one would keep the
  // load alive.
  const std::weak_ptr<AsyncOperation> seen = held;
  h.Step(5);
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_EQ(assets.keptOnRelease.size(), 20u);  // the held load's pictures are still needed

  // Drops the test's only strong reference while activation is still forbidden, so nobody is left
  // who could allow it. The next frame discards the load, and its 20 names vanish from the list of
  // assets in use.
  held.reset();
  h.Step();
  EXPECT_TRUE(seen.expired());
  Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_TRUE(assets.keptOnRelease.empty());
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");

  // A load free to activate goes on when its operation is dropped at once.
  SceneManager::LoadSceneAsync("Big");
  EXPECT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == "Big"; }, 10));
}

TEST_F(SceneTest, LoadByBuildIndexAndUnloadUnusedAssets) {
  SceneManager::LoadScene(1);
  h.Step();
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Big");
  EXPECT_EQ(SceneManager::GetActiveScene().buildIndex(), 1);
  AsyncOperationPtr op = Resources::UnloadUnusedAssets();
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(assets.keptOnRelease.size(), 20u);
}

TEST_F(SceneTest, UnknownScenesAreLoggedErrorsAndTheFrameLoopGoesOn) {
  SceneManager::LoadScene("Nope");
  SceneManager::LoadScene(99);
  SceneManager::LoadScene(-1);
  // A failed start still returns an operation, already done and marked failed, so a caller may
  // read it without a null check. It logs as well, which makes four errors with the three plain
  // loads.
  AsyncOperationPtr op = SceneManager::LoadSceneAsync("Nope");
  EXPECT_TRUE(op->isDone());
  EXPECT_TRUE(op->failed());
  h.Step(2);
  EXPECT_EQ(h.log().Count(LogLevel::Error, "couldn't be loaded"), 4);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Start");
}

TEST_F(SceneTest, UnloadSceneAsyncEmptiesTheActiveScene) {
  AsyncOperationPtr op = SceneManager::UnloadSceneAsync("Start");
  h.Step();
  EXPECT_TRUE(op->isDone());
  EXPECT_EQ(h.Find("First"), nullptr);
  // The scene was unloaded above, so a second request has nothing to act on and fails.
  EXPECT_TRUE(SceneManager::UnloadSceneAsync("Start")->failed());
}

// A looping source switched off lets its clip go at the end of that frame, unless something
// that can still play it names it: another source that is on or has yet to come on, a script,
// or a scene loading in the background. One-shots are not let go.
TEST_F(SceneTest, ALoopIsLetGoOnceNothingThatCanStillPlayItNamesIt) {
  const auto source = [](Scene& s, const char* name, GameObject* parent, const char* clip, bool loop) {
    AudioSource& a = s.CreateObject(name, parent ? &parent->transform() : nullptr).AddComponent<AudioSource>();
    a.clip = AudioClip::Named(clip);
    a.loop = loop;
    return &a;
  };
  h.Register("Loops", [&](Scene& s) {
    GameObject& menu = s.CreateObject("Menu");
    source(s, "Ambience", &menu, "ambience", true);
    source(s, "Music", &menu, "music", true);
    source(s, "Tick", &menu, "tick", false);
    source(s, "Hum", nullptr, "hum", true);
    source(s, "HumToo", nullptr, "hum", true);
    GameObject& panel = s.CreateObject("Panel");
    source(s, "Whir", &panel, "whir", true);
    // Switched off while the scene is being built, so Whir has not yet come on when a case begins.
    // Its clip therefore stays out of the other cases' lists, even when the whole scene is
    // replaced.
    panel.SetActive(false);
  });
  // Names music from a source that does not loop: being named is enough to keep a clip, whatever
  // the source's own loop flag.
  h.Register("Tune", [&](Scene& s) { source(s, "Tune", nullptr, "music", false); });
  h.Register("Humming", [&](Scene& s) { source(s, "Hum", nullptr, "hum", true); });
  AsyncOperationPtr staged;
  // Each case makes one change to a fresh Loops scene and lists the clips to be let go in that
  // frame, in alphabetical order. Switching Menu off gives ambience and music; tick is missing
  // because it does not loop. With both hum sources off, hum is listed once, not twice.
  const struct Case {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> letGo;
  } cases[] = {
      {"a part of the scene switched off", [&] { h.Find("Menu")->SetActive(false); }, {"ambience", "music"}},
      {"a source disabled", [&] { h.Get<AudioSource>("Menu/Music")->set_enabled(false); }, {"music"}},
      {"a source destroyed", [&] { Destroy(*h.Find("Menu/Ambience")); }, {"ambience"}},
      {"another source still on", [&] { h.Find("Hum")->SetActive(false); }, {}},
      {"both off", [&] { h.Find("Hum")->SetActive(false), h.Find("HumToo")->SetActive(false); }, {"hum"}},
      {"a source that has yet to come on", [&] { h.Find("Panel")->SetActive(true), h.Find("Panel")->SetActive(false); }, {"whir"}},
      {"named by a scene loading in the background",
       [&] {
         staged = SceneManager::LoadSceneAsync("Tune");
         staged->allowSceneActivation = false;
         h.Step();
         h.Find("Menu")->SetActive(false);
       },
       {"ambience"}},
      {"the scene replaced by one that names one of its loops", [&] { SceneManager::LoadScene("Humming"); }, {"ambience", "music"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(h.Load("Loops"));
    // Loading Loops replaces the previous case's scene and may let clips go itself; this frame
    // takes those calls, and the clear below discards them.
    h.Step();
    assets.letGo.clear();
    c.act();
    h.Step();
    if (c.letGo.empty()) {
      EXPECT_TRUE(assets.letGo.empty());
    } else {
      ASSERT_EQ(assets.letGo.size(), 1u) << "once, at the end of the frame";
      EXPECT_EQ(assets.letGo[0], c.letGo);
    }
    h.Step(3);
    EXPECT_LE(assets.letGo.size(), 1u) << "and never again";
    // Gives up the held background load, so that it does not go on naming music in the next case.
    staged.reset();
  }
}

// A source switched on again names its clip again and has it made ahead again.
TEST_F(SceneTest, ASourceSwitchedOnAgainHasItsClipPreparedAgain) {
  h.Register("Loop", [](Scene& s) {
    AudioSource& a = s.CreateObject("Loop").AddComponent<AudioSource>();
    a.clip = AudioClip::Named("music");
    a.loop = true;
  });
  ASSERT_TRUE(h.Load("Loop"));
  h.Step();
  assets.prepared.clear();
  GameObject* loop = h.Find("Loop");
  loop->SetActive(false);
  h.Step();
  ASSERT_EQ(assets.letGo.size(), 1u);
  EXPECT_TRUE(assets.prepared.empty());
  loop->SetActive(true);
  // Checked without a step: the request is made inside SetActive, not at the end of the frame.
  EXPECT_EQ(assets.prepared, std::vector<std::string>{"music"});
  assets.prepared.clear();
  // The object is already active, so this call switches nothing on and must not ask for the clip
  // again.
  loop->SetActive(true);
  h.Step();
  EXPECT_TRUE(assets.prepared.empty()) << "only once it had been let go";
}

// A loop played before its sound is made plays from then on, but its voice starts only at the
// first frame at which the sound is ready, once; a stop meanwhile cancels it. Anything but a
// loop starts at once.
TEST_F(SceneTest, ALoopPlayedBeforeItsSoundIsMadeStartsOnceItIs) {
  h.Register("Sources", [](Scene& s) {
    for (const auto& [name, clip, loop] : {std::tuple{"Loop", "music", true}, {"Once", "music", false}, {"Other", "ambience", true}}) {
      AudioSource& a = s.CreateObject(name).AddComponent<AudioSource>();
      a.clip = AudioClip::Named(clip);
      a.loop = loop;
    }
  });
  ASSERT_TRUE(h.Load("Sources"));
  h.Step();
  // Set only after the scene has loaded, so the sounds count as not made at the moment Play is
  // called.
  assets.unready = {"music", "ambience"};
  AudioSource& loop = *h.Get<AudioSource>("Loop");
  loop.Play();
  loop.Play();  // asked twice, started once
  h.Get<AudioSource>("Once")->Play();
  h.Get<AudioSource>("Other")->Play();
  h.Get<AudioSource>("Other")->Stop();
  // Both Loop and Once use music, so the count tells them apart: 1 is the one-shot alone, and 2
  // below means the loop's voice has started too.
  EXPECT_EQ(h.audio().CountOf("music"), 1) << "the one-shot, at once";
  EXPECT_TRUE(loop.isPlaying());
  h.Step(3);
  EXPECT_EQ(h.audio().CountOf("music"), 1);
  assets.unready.clear();
  h.Step();
  ASSERT_EQ(h.audio().CountOf("music"), 2);
  EXPECT_TRUE(h.audio().played().back().loop);
  // Three more frames show that the waiting start was used up and does not fire each time the
  // sound is found ready.
  h.Step(3);
  EXPECT_EQ(h.audio().CountOf("music"), 2);
  EXPECT_EQ(h.audio().CountOf("ambience"), 0) << "stopped before it was made";
}

}  // namespace
}  // namespace fp::test
