#pragma once
// Scenes: the engine's scene registry and loader. Game code uses the SceneManager facade.
//
// A scene is made by a builder registered under its name; the build list gives indices.
// LoadScene replaces the active scene at the end of the current frame. LoadSceneAsync builds
// the new scene off-line, prepares the pictures and sounds its components name over the
// following frames (progress 0 .. 0.9), then, once allowSceneActivation is set, replaces the
// active scene at the end of a frame (progress 1, done). What its active objects name is also
// handed to AssetService::MakeAhead when it is built. Objects kept with DontDestroyOnLoad
// live in a persistent scene that no load replaces. Unloading a scene that is still loading
// in the background leaves the load alone and completes at once. A load held back from
// activation whose operation no one else holds any more (its owner was destroyed) is dropped
// at the end of the frame, with the scene it staged.
//
// Sounds: what a scene names is prepared with it. A looping source switched off (a part of the
// scene that has ended, such as its menu, or the scene unloaded) reports its clip; at the end
// of the frame the loops that nothing in the live scenes nor a load under way names any more
// are let go (AssetService::LetGo): a loop is seconds of samples, and one that nothing can
// play is not kept through the rest of the scene. A later load that names it again has it made
// again.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/AsyncOperation.h"
#include "platform/engine/Scene.h"

namespace fp {

class Engine;
class GameObject;

class Scenes {
 public:
  explicit Scenes(Engine& engine);
  ~Scenes();

  void Register(std::string name, SceneBuilder builder);
  void SetBuildList(std::vector<std::string> names);
  const std::vector<std::string>& buildList() const { return buildList_; }
  // Build index of a registered scene name, or -1.
  int BuildIndexOf(std::string_view name) const;

  // Queue a load for the end of the frame. Unknown scenes log an error; returns whether queued.
  bool LoadScene(std::string_view name);
  bool LoadScene(int buildIndex);
  // Replaces the active scene immediately (boot and tests only: never inside a frame).
  bool LoadSceneNow(std::string_view name);
  AsyncOperationPtr LoadSceneAsync(std::string_view name);
  AsyncOperationPtr LoadSceneAsync(int buildIndex);
  AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  AsyncOperationPtr UnloadSceneAsync(int buildIndex);
  AsyncOperationPtr UnloadUnusedAssets();
  // A looping source playing `clip` was switched off (see the header's note on sounds).
  void SoundSwitchedOff(std::string clip) { switchedOff_.push_back(std::move(clip)); }

  Scene& active() { return *active_; }
  Scene& persistent() { return *persistent_; }
  void DontDestroyOnLoad(GameObject& object);
  // Every object (active or not) of the persistent scene, then of the active scene, in
  // hierarchy order.
  std::vector<GameObject*> LiveObjects() const;

  // How many assets an async load prepares per frame.
  int assetsPerFrame = 8;

  // Engine internals: end-of-frame work and teardown.
  void EndOfFrame();
  void Shutdown();

 private:
  struct AsyncLoad;
  std::string NameOf(int buildIndex) const;
  std::unique_ptr<Scene> Build(const std::string& name);
  void Replace(std::unique_ptr<Scene> next);
  void Unload(Scene& scene);
  static void CollectAssets(const Scene& scene, std::vector<std::string>& out, bool activeOnly = false);
  void LetGoSwitchedOffLoops();

  Engine& engine_;
  std::map<std::string, SceneBuilder, std::less<>> builders_;
  std::vector<std::string> buildList_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::string queued_;
  bool hasQueued_ = false;
  std::vector<std::unique_ptr<AsyncLoad>> asyncLoads_;
  std::vector<std::pair<AsyncOperationPtr, std::string>> unloads_;
  std::vector<AsyncOperationPtr> assetUnloads_;
  std::vector<std::string> switchedOff_;  // clips of looping sources switched off this frame
};

// The facade game code calls.
class SceneManager {
 public:
  static void LoadScene(std::string_view name);
  static void LoadScene(int buildIndex);
  static AsyncOperationPtr LoadSceneAsync(std::string_view name);
  static AsyncOperationPtr LoadSceneAsync(int buildIndex);
  static AsyncOperationPtr UnloadSceneAsync(std::string_view name);
  static AsyncOperationPtr UnloadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
};

class Resources {
 public:
  static AsyncOperationPtr UnloadUnusedAssets();
};

}  // namespace fp
