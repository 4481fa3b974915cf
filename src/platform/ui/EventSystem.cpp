/*
 * Finds the button under a screen point and turns a press and release over the same one into a
 * click. AfterInput remembers the pressed button and, on release, compares it with a fresh
 * ButtonAt, which climbs from the graphic that Raycast hit. Raycast keeps the last hit, so the
 * order of canvases and of collected graphics decides what counts as on top.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace fp {

EventSystem::EventSystem(Engine&) {}

EventSystem& EventSystem::current() { return Engine::Current().System<EventSystem>(); }

void EventSystem::SceneUnloading(Engine&) {
  pressed_.reset();
  selected_.reset();
}

namespace {

struct CanvasRef {
  Canvas* canvas;
  int layer;
};

// An object's own graphics go in before its children's, so a child wins over its parent in
// Raycast. An inactive object cuts off its whole subtree.
void CollectGraphics(GameObject& go, std::vector<Graphic*>& out) {
  if (!go.activeInHierarchy()) return;
  for (const auto& c : go.components()) {
    if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled() && g->raycastTarget) out.push_back(g);
  }
  for (Transform* t : go.transform().children()) {
    if (t->gameObject().GetComponent<Canvas>()) continue;  // nested canvases sort on their own
    CollectGraphics(t->gameObject(), out);
  }
}

}  // namespace

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() {
  std::vector<CanvasRef> canvases;
  for (GameObject* go : Engine::Current().scenes().LiveObjects()) {
    if (!go->activeInHierarchy()) continue;
    if (auto* c = go->GetComponent<Canvas>(); c && c->isActiveAndEnabled()) {
      canvases.push_back({c, SortingLayers::IndexOf(c->sortingLayerName)});
    }
  }
  // The stable sort keeps canvases of equal layer and order in the sequence LiveObjects gave them.
  std::stable_sort(canvases.begin(), canvases.end(), [](const CanvasRef& a, const CanvasRef& b) {
    return a.layer != b.layer ? a.layer < b.layer : a.canvas->sortingOrder < b.canvas->sortingOrder;
  });
  std::vector<Canvas*> out;
  out.reserve(canvases.size());
  for (const CanvasRef& c : canvases) out.push_back(c.canvas);
  return out;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
  const Vector2 world = Camera::ScreenToWorldPoint({screen.x, screen.y, 0}).xy();
  Graphic* hit = nullptr;
  std::vector<Graphic*> graphics;
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    graphics.clear();
    CollectGraphics(canvas->gameObject(), graphics);
    for (Graphic* g : graphics) {
      RectTransform* rt = g->gameObject().rectTransform();
      if (rt && rt->ContainsWorldPoint(world)) hit = g;  // later draws on top
    }
  }
  return hit;
}

Button* EventSystem::ButtonAt(Vector2 screen) const {
  Graphic* g = Raycast(screen);
  // A disabled button is passed over and the climb goes on, but an enabled one that is not
  // interactable is still returned, so it shields any button above it.
  for (Transform* t = g ? &g->transform() : nullptr; t; t = t->parent()) {
    if (auto* b = t->gameObject().GetComponent<Button>(); b && b->isActiveAndEnabled()) return b;
  }
  return nullptr;
}

void EventSystem::AfterInput(Engine& engine) {
  const InputState& in = engine.input();
  // The press of a held Space key is the game's, never a button's.
  if (in.down()) pressed_ = in.downIsKeyPress() ? nullptr : ButtonAt(in.position());
  // Handled after the press, so a press and release within one frame still click.
  if (in.up()) {
    Button* b = pressed_.get();
    pressed_.reset();
    if (b && !in.upIsCancel() && b->IsInteractable() && ButtonAt(in.position()) == b) {
      // The path is taken before the click, whose listeners may rename or reparent the button.
      std::string path = onClick ? b->gameObject().Path() : std::string();
      if (b->Click() && onClick) onClick(path);
    }
  }
}

}  // namespace fp
