/*
 * Holds a scene's objects, links them into the hierarchy and deep-copies object trees. objects_
 * owns the objects in no fixed order, with the slot of each cached in its sceneIndex_, while
 * roots_ and the transforms' child lists carry the hierarchy order as plain pointers. New objects
 * enter through Adopt, which fills both sides. Clone builds the whole copy first, then moves its
 * references, and activates it last.
 */
#include "platform/engine/Scene.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/Lifecycle.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"

namespace fp {

Scene::Scene(std::string name, int buildIndex) : name_(std::move(name)), buildIndex_(buildIndex) {}

Scene::~Scene() {
  // Plain teardown: lifecycle callbacks ran before (Scenes::Unload); just free children first.
  roots_.clear();
  while (!objects_.empty()) objects_.pop_back();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent) {
  return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, false)), parent);
}

GameObject& Scene::CreateUIObject(std::string name, Transform* parent) {
  return Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name), *this, true)), parent);
}

GameObject& Scene::Adopt(std::unique_ptr<GameObject> object, Transform* parent) {
  GameObject& go = *object;
  // A hierarchy must stay within one scene, so a foreign parent is dropped and the object becomes
  // a root.
  if (parent && &parent->gameObject().scene() != this) {
    Log::Error("Parent of " + go.name + " belongs to another scene; making it a root");
    parent = nullptr;
  }
  go.scene_ = this;
  // Taken before the push, so it equals the slot the object is about to fill.
  go.sceneIndex_ = objects_.size();
  objects_.push_back(std::move(object));
  if (parent) {
    // The parent link and the child list describe the same relation and must change together.
    go.transform().parent_ = parent;
    parent->children_.push_back(&go.transform());
  } else {
    AddRoot(go);
  }
  return go;
}

// Hands over ownership in constant time by moving the last object into the gap: releasing slot 1
// of 4 moves slot 3 to slot 1. Root and parent links are left alone, so the caller must update
// those itself.
std::unique_ptr<GameObject> Scene::Release(GameObject& object) {
  const std::size_t i = object.sceneIndex_;
  std::unique_ptr<GameObject> owned = std::move(objects_[i]);
  // Skipped for the last slot, which is already empty after the move and would be dereferenced as
  // null.
  if (i + 1 != objects_.size()) {
    objects_[i] = std::move(objects_.back());
    objects_[i]->sceneIndex_ = i;
  }
  objects_.pop_back();
  return owned;
}

void Scene::AddRoot(GameObject& object, int index) {
  // The default -1, and an index at or past the end, append.
  if (index < 0 || index >= static_cast<int>(roots_.size())) {
    roots_.push_back(&object);
  } else {
    roots_.insert(roots_.begin() + index, &object);
  }
}

void Scene::RemoveRoot(GameObject& object) {
  auto it = std::find(roots_.begin(), roots_.end(), &object);
  if (it != roots_.end()) roots_.erase(it);
}

namespace {
// Parent before children, siblings in order.
void Walk(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* t : go.transform().children()) Walk(t->gameObject(), out);
}
}  // namespace

std::vector<GameObject*> Scene::AllObjects() const {
  std::vector<GameObject*> out;
  out.reserve(objects_.size());
  // Starts from the roots, since Release can shuffle objects_.
  for (GameObject* r : roots_) Walk(*r, out);
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  const auto slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  for (GameObject* r : roots_) {
    // Root names may repeat: if the rest of the path is not found under one match, the next root
    // is tried. "Canvas/Menu" looks for "Menu" below each root called "Canvas" until it is found.
    if (r->name != first) continue;
    if (slash == std::string_view::npos) return r;
    if (Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}

GameObject& Scene::CopyTree(const GameObject& src, Transform* parent, CloneMap& map, std::vector<Component*>& made) {
  GameObject& copy = src.rectTransform() ? CreateUIObject(src.name, parent) : CreateObject(src.name, parent);
  copy.tag = src.tag;
  copy.layer = src.layer;
  copy.activeSelf_ = src.activeSelf_;
  Transform& t = copy.transform();
  t.localPosition = src.transform().localPosition;
  t.localEulerAngles = src.transform().localEulerAngles;
  t.localScale = src.transform().localScale;
  if (const RectTransform* sr = src.rectTransform()) {
    RectTransform* cr = copy.rectTransform();
    cr->anchorMin = sr->anchorMin;
    cr->anchorMax = sr->anchorMax;
    cr->pivot = sr->pivot;
    cr->sizeDelta = sr->sizeDelta;
  }
  // Both the object and its transform are mapped, since a reference may name either.
  map.Add(src.id(), &copy);
  map.Add(src.transform().id(), &t);
  for (std::size_t i = 1; i < src.components_.size(); ++i) {
    const Component& c = *src.components_[i];
    if (c.destroyPending_) continue;
    if (!c.cloner_) {
      Log::Error("Instantiate: " + c.TypeName() + " on " + src.name + " cannot be copied; left out");
      continue;
    }
    std::unique_ptr<Component> clone = c.cloner_(c);
    clone->owner_ = &copy;
    // Passing the cloner on lets the copy be cloned in turn.
    clone->cloner_ = c.cloner_;
    map.Add(c.id(), clone.get());
    made.push_back(clone.get());
    copy.components_.push_back(std::move(clone));
  }
  for (const Transform* child : src.transform().children()) {
    if (!child->gameObject().destroyPending_) CopyTree(child->gameObject(), &t, map, made);
  }
  return copy;
}

GameObject& Scene::Clone(const GameObject& original, Transform* parent) {
  CloneMap map;
  std::vector<Component*> made;
  // Components join without callbacks; the copy wakes up whole, after its references moved.
  GameObject& copy = CopyTree(original, parent, map, made);
  // A second pass, because a component may refer to something copied later in the tree. Ids that
  // are not in the map belong outside the copy.
  for (Component* c : made) {
    for (const RefField& f : c->RefFields()) f.remap(*c, map);
  }
  // A copy that is inactive, or sits under an inactive parent, gets no activation here.
  if (copy.activeInHierarchy()) Lifecycle::Activate(copy);
  return copy;
}

}  // namespace fp
