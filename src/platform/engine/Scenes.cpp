/*
 * Switches between scenes, keeping one active scene and one persistent scene that outlives the
 * switches. Most requests are just recorded, and EndOfFrame carries them out in a fixed order: the
 * queued load, the async loads, the unloads, the release of unused assets, then the switched-off
 * clips. LoadSceneNow does its work at once instead. Each load path builds the next scene aside,
 * prepares its assets and ends in Replace, which unloads the old scene before activating the new
 * one.
 */
#include "platform/engine/Scenes.h"

#include <algorithm>
#include <set>

#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Transform.h"

namespace fp {

// One async load in progress. staged is null until the scene is built, and prepared counts how
// many entries from the front of assets are ready.
struct Scenes::AsyncLoad {
  std::string name;
  AsyncOperationPtr op;
  std::unique_ptr<Scene> staged;
  std::vector<std::string> assets;
  std::size_t prepared = 0;
};

Scenes::Scenes(Engine& engine)
    : engine_(engine),
      active_(std::make_unique<Scene>("", -1)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1)) {
  // Both scenes exist and are live from the start, so active_ can be used before the first load.
  active_->live_ = true;
  persistent_->live_ = true;
}

Scenes::~Scenes() = default;

void Scenes::Register(std::string name, SceneBuilder builder) { builders_[std::move(name)] = std::move(builder); }

void Scenes::SetBuildList(std::vector<std::string> names) { buildList_ = std::move(names); }

int Scenes::BuildIndexOf(std::string_view name) const {
  auto it = std::find(buildList_.begin(), buildList_.end(), name);
  return it == buildList_.end() ? -1 : static_cast<int>(it - buildList_.begin());
}

std::string Scenes::NameOf(int buildIndex) const {
  // The overloads that take an index treat the empty result as an unknown scene.
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildList_.size())) return {};
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

namespace {
void UnknownScene(std::string_view what) {
  Log::Error("Scene '" + std::string(what) +
             "' couldn't be loaded because it has not been added to the build settings or does not exist");
}
}  // namespace

bool Scenes::LoadScene(std::string_view name) {
  if (!builders_.contains(name)) {
    UnknownScene(name);
    return false;
  }
  // A second request before the frame ends overwrites the first, so only the last scene named is
  // built.
  queued_ = std::string(name);
  hasQueued_ = true;
  return true;
}

bool Scenes::LoadScene(int buildIndex) {
  const std::string name = NameOf(buildIndex);
  if (name.empty()) {
    UnknownScene("build index " + std::to_string(buildIndex));
    return false;
  }
  return LoadScene(name);
}

bool Scenes::LoadSceneNow(std::string_view name) {
  if (!builders_.contains(name)) {
    UnknownScene(name);
    return false;
  }
  // Built before the old scene is touched. When this call returns, the switch has already
  // happened, so callers must not count on objects of the previous scene.
  auto next = Build(std::string(name));
  std::vector<std::string> assets;
  CollectAssets(*next, assets);
  for (const std::string& a : assets) engine_.assets().Prepare(a);
  Replace(std::move(next));
  return true;
}

AsyncOperationPtr Scenes::LoadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  if (!builders_.contains(name)) {
    UnknownScene(name);
    // An unknown scene gives a failed operation rather than null, so the caller can use the result
    // without a null check.
    op->Fail("unknown scene " + std::string(name));
    return op;
  }
  auto load = std::make_unique<AsyncLoad>();
  load->name = std::string(name);
  load->op = op;
  asyncLoads_.push_back(std::move(load));
  return op;
}

AsyncOperationPtr Scenes::LoadSceneAsync(int buildIndex) {
  const std::string name = NameOf(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>();
    UnknownScene("build index " + std::to_string(buildIndex));
    op->Fail("unknown build index " + std::to_string(buildIndex));
    return op;
  }
  return LoadSceneAsync(name);
}

AsyncOperationPtr Scenes::UnloadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  const bool loading = std::any_of(asyncLoads_.begin(), asyncLoads_.end(), [&](const auto& l) { return l->name == name; });
  // A scene that is still loading and not active has nothing to unload: the request completes at
  // once and the load goes on.
  if (loading && active_->name() != name) {
    op->Complete();
    return op;
  }
  // An empty name is refused even when it equals the active scene's.
  if (active_->name() != name || name.empty()) {
    Log::Error("Unloading scene '" + std::string(name) + "' failed: it is not loaded");
    op->Fail("scene not loaded");
    return op;
  }
  // The name is stored because another scene may be active by the time EndOfFrame gets here; it is
  // compared again there.
  unloads_.emplace_back(op, std::string(name));
  return op;
}

AsyncOperationPtr Scenes::UnloadSceneAsync(int buildIndex) {
  const std::string name = NameOf(buildIndex);
  if (name.empty()) {
    auto op = std::make_shared<AsyncOperation>();
    Log::Error("Unloading build index " + std::to_string(buildIndex) + " failed: no such scene");
    op->Fail("unknown build index " + std::to_string(buildIndex));
    return op;
  }
  return UnloadSceneAsync(name);
}

AsyncOperationPtr Scenes::UnloadUnusedAssets() {
  auto op = std::make_shared<AsyncOperation>();
  // Left to EndOfFrame, where several requests share one release pass.
  assetUnloads_.push_back(op);
  return op;
}

void Scenes::DontDestroyOnLoad(GameObject& object) {
  GameObject* root = &object;
  while (root->transform().parent()) root = &root->transform().parent()->gameObject();
  // Calling this on a child keeps the whole tree it belongs to, from the root down.
  if (root != &object) Log::Warning("DontDestroyOnLoad only works for root objects; keeping " + root->name);
  Scene& from = root->scene();
  if (&from == persistent_.get()) return;
  std::vector<GameObject*> tree;
  root->CollectChildren(tree, true);
  // The root entry and the ownership are separate records, so both move. Parent links inside the
  // tree stay as they are, and the objects keep their addresses.
  from.RemoveRoot(*root);
  for (GameObject* go : tree) {
    std::unique_ptr<GameObject> owned = from.Release(*go);
    go->scene_ = persistent_.get();
    // Set before the push, as in Scene::Adopt, so that a later Release finds the right slot.
    go->sceneIndex_ = persistent_->objects_.size();
    persistent_->objects_.push_back(std::move(owned));
  }
  persistent_->AddRoot(*root);
}

std::vector<GameObject*> Scenes::LiveObjects() const {
  // Persistent objects come first, then the active scene, each in hierarchy order.
  std::vector<GameObject*> out = persistent_->AllObjects();
  std::vector<GameObject*> act = active_->AllObjects();
  out.insert(out.end(), act.begin(), act.end());
  return out;
}

std::unique_ptr<Scene> Scenes::Build(const std::string& name) {
  auto scene = std::make_unique<Scene>(name, BuildIndexOf(name));
  try {
    // A builder that throws leaves a partly filled scene, which is still returned, so callers get
    // a scene and never null.
    builders_.at(name)(*scene);
  } catch (const std::exception& e) {
    Log::Error("Building scene " + name + " failed: " + e.what());
  }
  return scene;
}

void Scenes::CollectAssets(const Scene& scene, std::vector<std::string>& out, bool activeOnly) {
  // Filters repeats within one call. Calls that append to the same list can still add a name
  // twice.
  std::set<std::string> seen;
  auto active = [](const GameObject& go) {
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
      // One inactive ancestor is enough to hide an object.
      if (!t->gameObject().activeSelf()) return false;
    }
    return true;
  };
  for (const auto& go : scene.objects_) {
    if (activeOnly && !active(*go)) continue;
    for (const auto& c : go->components()) {
      if (activeOnly) {
        // What the renderers draw now; a script's names are what it may show later.
        if (dynamic_cast<const MonoBehaviour*>(c.get())) continue;
        // A disabled behaviour is skipped; components that are not behaviours pass this test.
        if (const auto* b = dynamic_cast<const Behaviour*>(c.get()); b && !b->enabled()) continue;
      }
      std::vector<std::string> names;
      if (activeOnly) {
        c->CollectShown(names);
      } else {
        c->CollectAssets(names);
      }
      for (auto& n : names) {
        if (!n.empty() && seen.insert(n).second) out.push_back(std::move(n));
      }
    }
  }
}

void Scenes::Unload(Scene& scene) {
  engine_.NotifySceneUnloading();
  // Iterates over a copy, so that changes to roots_ while objects are destroyed do not disturb the
  // loop.
  const std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* r : roots) {
    Ref<GameObject> ref(r);
    if (ref) Lifecycle::DestroyObject(*r);
  }
  scene.live_ = false;
}

void Scenes::Replace(std::unique_ptr<Scene> next) {
  // The old scene is torn down while it is still active_. The new one is installed before its
  // activation, so code that runs then already sees it as the active scene.
  Unload(*active_);
  active_ = std::move(next);
  Lifecycle::ActivateScene(*active_);
}

void Scenes::EndOfFrame() {
  if (hasQueued_) {
    // Cleared before the switch: a LoadScene made by code that runs during Replace then queues a
    // fresh request for the next pass instead of being lost.
    hasQueued_ = false;
    const std::string name = std::move(queued_);
    auto next = Build(name);
    std::vector<std::string> assets;
    CollectAssets(*next, assets);
    for (const std::string& a : assets) engine_.assets().Prepare(a);
    Replace(std::move(next));
  }

  for (std::size_t i = 0; i < asyncLoads_.size();) {
    // The reference points to the heap object, so it stays valid if code run by Replace adds loads
    // and asyncLoads_ grows.
    AsyncLoad& load = *asyncLoads_[i];
    if (!load.op->allowSceneActivation && load.op.use_count() == 1) {
      // Held back, and no one is left who could let it go: it would never activate.
      asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bool finished = false;
    // A pass does one stage per load: build, prepare a batch, or activate. Ten assets at four per
    // frame take one pass to build, three to prepare (4, 8, 10) and one to activate.
    if (!load.staged) {
      load.staged = Build(load.name);  // first frame: build off-line, list what it needs
      CollectAssets(*load.staged, load.assets);
      std::vector<std::string> shown;
      // The shorter list of what is drawn right away; MakeAhead gets these names before the
      // batches begin.
      CollectAssets(*load.staged, shown, true);
      for (const std::string& a : shown) engine_.assets().MakeAhead(a);
    } else if (load.prepared < load.assets.size()) {
      // At least one asset per pass, as a setting of zero or less would stall the load forever.
      const std::size_t end = std::min(load.assets.size(), load.prepared + static_cast<std::size_t>(std::max(1, assetsPerFrame)));
      // assetsPerFrame spreads the work here, unlike the queued load above, which prepares
      // everything in one go.
      for (; load.prepared < end; ++load.prepared) engine_.assets().Prepare(load.assets[load.prepared]);
    } else if (load.op->allowSceneActivation) {
      Replace(std::move(load.staged));
      // Completed after Replace, so whoever waits on the operation finds the new scene active.
      load.op->Complete();
      finished = true;
    }
    if (!finished) {
      // An empty list counts as fully prepared, which also avoids dividing by zero. With 8 of 10
      // assets ready, progress is 0.9 * 0.8 = 0.72; it rests at 0.9 until activation is allowed.
      const float part = load.assets.empty() ? 1.0f : static_cast<float>(load.prepared) / static_cast<float>(load.assets.size());
      load.op->SetProgress(load.staged ? 0.9f * part : 0.0f);
      ++i;
    } else {
      // No increment here, since the next load slides into this index.
      asyncLoads_.erase(asyncLoads_.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }

  for (auto& [op, name] : unloads_) {
    // If a load above has already replaced the scene, there is nothing left to unload and the
    // operation just completes.
    if (active_->name() == name) {
      Unload(*active_);
      // An empty live scene takes its place, so active_ is never left null.
      active_ = std::make_unique<Scene>("", -1);
      active_->live_ = true;
    }
    op->Complete();
  }
  unloads_.clear();

  // Runs after the loads and unloads, so the names in use are those of the scenes that remain.
  if (!assetUnloads_.empty()) {
    std::vector<std::string> inUse;
    CollectAssets(*persistent_, inUse);
    CollectAssets(*active_, inUse);
    for (const auto& load : asyncLoads_) {
      // Assets listed for pending loads count as in use; otherwise they could be released before
      // their scene activates.
      inUse.insert(inUse.end(), load->assets.begin(), load->assets.end());
    }
    engine_.assets().ReleaseUnused(inUse);
    for (auto& op : assetUnloads_) op->Complete();
    assetUnloads_.clear();
  }
  if (!switchedOff_.empty()) LetGoSwitchedOffLoops();
}

// Lets go of clips from switchedOff_ that neither scene nor a pending load still names.
void Scenes::LetGoSwitchedOffLoops() {
  std::vector<std::string> named;
  CollectAssets(*persistent_, named);
  CollectAssets(*active_, named);
  for (const auto& load : asyncLoads_) named.insert(named.end(), load->assets.begin(), load->assets.end());
  const std::set<std::string, std::less<>> stillNamed(named.begin(), named.end());
  std::vector<std::string> gone;
  for (std::string& clip : switchedOff_) {
    // The search in gone drops repeats, so a clip that was switched off twice is passed on once.
    if (!stillNamed.contains(clip) && std::find(gone.begin(), gone.end(), clip) == gone.end()) gone.push_back(std::move(clip));
  }
  switchedOff_.clear();
  if (!gone.empty()) engine_.assets().LetGo(gone);
}

void Scenes::Shutdown() {
  // Pending loads go first, so a staged scene is freed without ever being activated. The active
  // scene is then unloaded before the persistent one.
  asyncLoads_.clear();
  Unload(*active_);
  Unload(*persistent_);
  switchedOff_.clear();
}

// Facades ------------------------------------------------------------------------------------

void SceneManager::LoadScene(std::string_view name) { Engine::Current().scenes().LoadScene(name); }
// The bool result is dropped here, so an unknown scene shows up just in the log.
void SceneManager::LoadScene(int buildIndex) { Engine::Current().scenes().LoadScene(buildIndex); }
AsyncOperationPtr SceneManager::LoadSceneAsync(std::string_view name) { return Engine::Current().scenes().LoadSceneAsync(name); }
AsyncOperationPtr SceneManager::LoadSceneAsync(int buildIndex) { return Engine::Current().scenes().LoadSceneAsync(buildIndex); }
AsyncOperationPtr SceneManager::UnloadSceneAsync(std::string_view name) { return Engine::Current().scenes().UnloadSceneAsync(name); }
AsyncOperationPtr SceneManager::UnloadSceneAsync(int buildIndex) { return Engine::Current().scenes().UnloadSceneAsync(buildIndex); }
Scene& SceneManager::GetActiveScene() { return Engine::Current().scenes().active(); }
AsyncOperationPtr Resources::UnloadUnusedAssets() { return Engine::Current().scenes().UnloadUnusedAssets(); }

}  // namespace fp
