/*
 * Runs Awake, OnEnable, OnDisable and OnDestroy and keeps the engine's list of live behaviours in
 * step with them. Activation and deactivation both go from parent to children, and deactivation
 * also stops routines. Callbacks may change the tree or enable and destroy things, so flags and
 * references are read again after them. Flags such as awoken_ and live_ are set before the
 * callback they belong to, so a nested call finds them up to date.
 */
#include "platform/engine/Lifecycle.h"

#include <algorithm>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"

namespace fp {

void Lifecycle::MakeLive(Behaviour& b) {
  Engine& e = Engine::Current();
  b.live_ = true;
  // The index is the slot the push below fills. Both are done before OnEnable, so a behaviour that
  // disables itself there can be taken out again by MakeDead.
  b.activeIndex_ = static_cast<int>(e.live_.size());
  e.live_.push_back(&b);
  Engine::Guard(b, "OnEnable", [&] { b.OnEnable(); });
  if (!b.started_) e.pendingStart_.push_back(Ref<Behaviour>(b));
}

void Lifecycle::MakeDead(Behaviour& b, bool callback) {
  Engine& e = Engine::Current();
  b.live_ = false;
  if (b.activeIndex_ >= 0) {
    // The slot is emptied, not erased, so the stored indices of the others stay right: with A, B,
    // C listed, removing B leaves C at index 2.
    e.live_[static_cast<std::size_t>(b.activeIndex_)] = nullptr;
    e.liveHoles_ = true;
    b.activeIndex_ = -1;
  }
  if (callback) Engine::Guard(b, "OnDisable", [&] { b.OnDisable(); });
}

void Lifecycle::Activate(GameObject& go) {
  Ref<GameObject> self(go);
  // Index loop: callbacks may add components to this object.
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (!self || !go.activeInHierarchy()) return;
    auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
    if (!b || go.components_[i]->destroyPending_) continue;
    if (!b->awoken_) {
      b->awoken_ = true;
      Engine::Guard(*b, "Awake", [&] { b->Awake(); });
    }
    // Awake may have disabled the behaviour, made it live already or deactivated the object, so
    // all three are checked again.
    if (b->enabled_ && !b->live_ && go.activeInHierarchy()) MakeLive(*b);
  }
  const std::vector<Transform*> children = go.transform().children();
  for (Transform* t : children) {
    Ref<Transform> child(t);
    if (!child || !self || !go.activeInHierarchy()) return;
    GameObject& c = child->gameObject();
    if (c.activeSelf_ && !c.destroyPending_) Activate(c);
  }
}

void Lifecycle::Deactivate(GameObject& go) {
  Engine& e = Engine::Current();
  Ref<GameObject> self(go);
  for (std::size_t i = 0; i < go.components_.size(); ++i) {
    if (!self) return;
    auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
    if (!b) continue;
    // SetEnabled(false) does not stop routines, so a disabled behaviour may still have some to
    // stop here.
    e.routines().StopAll(b->id());
    if (b->live_) MakeDead(*b, true);
  }
  if (!self) return;
  const std::vector<Transform*> children = go.transform().children();
  for (Transform* t : children) {
    Ref<Transform> child(t);
    if (child && child->gameObject().activeSelf_) Deactivate(child->gameObject());
  }
}

void Lifecycle::HierarchyChanged(GameObject& go, bool wasActive) {
  const bool nowActive = go.activeInHierarchy();
  if (nowActive && !wasActive) Activate(go);
  if (!nowActive && wasActive) Deactivate(go);
}

void Lifecycle::ComponentAdded(Component& c) {
  auto* b = dynamic_cast<Behaviour*>(&c);
  // On an inactive object nothing runs yet; Activate calls Awake later.
  if (!b || !c.gameObject().activeInHierarchy()) return;
  b->awoken_ = true;
  Engine::Guard(*b, "Awake", [&] { b->Awake(); });
  if (b->enabled_ && !b->live_ && c.gameObject().activeInHierarchy()) MakeLive(*b);
}

void Lifecycle::SetEnabled(Behaviour& b, bool on) {
  if (b.enabled_ == on) return;
  b.enabled_ = on;
  if (!b.gameObject().activeInHierarchy()) return;
  if (on && !b.live_) {
    // Possible on an active object: an earlier component's Awake may enable this one before
    // Activate's loop reaches it.
    if (!b.awoken_) {
      b.awoken_ = true;
      Engine::Guard(b, "Awake", [&] { b.Awake(); });
    }
    if (b.enabled_ && !b.live_) MakeLive(b);
  } else if (!on && b.live_) {
    MakeDead(b, true);
  }
}

namespace {
void Subtree(GameObject& go, std::vector<GameObject*>& out) {
  out.push_back(&go);
  for (Transform* t : go.transform().children()) Subtree(t->gameObject(), out);
}
}  // namespace

void Lifecycle::DestroyObject(GameObject& root) {
  Engine& e = Engine::Current();
  Ref<GameObject> self(root);
  // Live behaviours get their OnDisable here. The tree is collected afterwards because those
  // callbacks may change it.
  if (root.activeInHierarchy()) Deactivate(root);
  if (!self) return;
  std::vector<GameObject*> all;
  Subtree(root, all);
  // From here on, SetActive on these objects stores the flag but starts no callbacks.
  for (GameObject* go : all) go->destroyPending_ = true;
  std::vector<Ref<Behaviour>> dying;
  for (GameObject* go : all) {
    for (auto& c : go->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) dying.emplace_back(*b);
    }
  }
  for (const Ref<Behaviour>& r : dying) {
    Behaviour* b = r.get();
    if (!b) continue;
    e.routines().StopAll(b->id());
    if (b->live_) MakeDead(*b, false);
    if (b->awoken_) Engine::Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
  }
  if (!self) return;
  // Callbacks above may have re-enabled something; make sure nothing dead stays listed.
  for (const Ref<Behaviour>& r : dying) {
    if (Behaviour* b = r.get(); b && b->live_) MakeDead(*b, false);
  }
  Scene& scene = root.scene();
  if (Transform* p = root.transform().parent_) {
    auto& list = p->children_;
    list.erase(std::find(list.begin(), list.end(), &root.transform()));
    root.transform().parent_ = nullptr;
  } else {
    scene.RemoveRoot(root);
  }
  // Children first, so no transform ever points at a deleted child.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    // With child A, its child A1 and child B, the list is root, A, A1, B, and the objects go in
    // the order B, A1, A, root.
    std::unique_ptr<GameObject> owned = scene.Release(**it);
    owned.reset();
  }
}

void Lifecycle::DestroyComponent(Component& c) {
  Engine& e = Engine::Current();
  GameObject& go = c.gameObject();
  if (&c == &go.transform()) {
    Log::Error("Can't destroy the Transform of " + go.name + "; destroy the object instead.");
    return;
  }
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    Ref<Behaviour> r(*b);
    e.routines().StopAll(b->id());
    if (b->live_) MakeDead(*b, true);
    if (r && b->awoken_) Engine::Guard(*b, "OnDestroy", [&] { b->OnDestroy(); });
    // A callback may have removed the component already; then nothing of it may be touched.
    if (!r) return;
    if (b->live_) MakeDead(*b, false);
  }
  auto& list = go.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it != list.end()) list.erase(it);
}

void Lifecycle::ActivateScene(Scene& scene) {
  // Has to be set first: activeInHierarchy is false in a scene that is not live, and Activate
  // would return at once.
  scene.live_ = true;
  const std::vector<GameObject*> roots = scene.roots_;
  for (GameObject* g : roots) {
    Ref<GameObject> r(g);
    if (r && g->activeSelf_ && !g->destroyPending_) Activate(*g);
  }
}

}  // namespace fp
