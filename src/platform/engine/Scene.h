#pragma once
// Scene: the objects of one loaded scene. A scene owns its objects; the hierarchy (parents and
// ordered children) lives in their transforms, and the scene keeps its root objects in order.
//
// While a builder fills a scene it is not live: no object is awoken, so builders can set every
// field after AddComponent, as an editor would. Activation then runs Awake and OnEnable
// object by object in hierarchy order.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace fp {

class GameObject;
class Transform;
class Component;

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& name() const { return name_; }
  int buildIndex() const { return buildIndex_; }
  bool live() const { return live_; }

  // A new object under `parent` (or a new root). UI objects get a RectTransform.
  GameObject& CreateObject(std::string name, Transform* parent = nullptr);
  GameObject& CreateUIObject(std::string name, Transform* parent = nullptr);

  const std::vector<GameObject*>& rootObjects() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }
  // Every object of the scene in hierarchy order (depth first).
  std::vector<GameObject*> AllObjects() const;
  // The object at a path of names from a root ("Canvas/Menu/PlayBtn"), active or not.
  GameObject* Find(std::string_view path) const;
  // A deep copy of `original` under `parent` (or as a root); see Instantiate.
  GameObject& Clone(const GameObject& original, Transform* parent);

 private:
  friend class GameObject;
  friend class Scenes;
  friend class Lifecycle;
  friend class Transform;
  GameObject& Adopt(std::unique_ptr<GameObject> object, Transform* parent);
  std::unique_ptr<GameObject> Release(GameObject& object);
  void AddRoot(GameObject& object, int index = -1);
  void RemoveRoot(GameObject& object);
  GameObject& CopyTree(const GameObject& src, Transform* parent, class CloneMap& map, std::vector<Component*>& made);

  std::string name_;
  int buildIndex_;
  bool live_ = false;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;
};

using SceneBuilder = std::function<void(Scene&)>;

}  // namespace fp
