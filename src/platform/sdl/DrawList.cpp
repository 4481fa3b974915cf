/*
 * Flattens the object trees of the persistent scene, then the active one, into lists that a
 * renderer can go through from back to front. Build empties the lists and starts Walk at each
 * root; Walk recurses and hands the current canvas down as an index, so UI elements land in their
 * nearest canvas, and one sort at the end orders the items. The lists hold plain pointers into the
 * scenes, so they are usable only while those objects live.
 */
#include "platform/sdl/DrawList.h"

#include <algorithm>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace fp::sdl {

void DrawList::Build(Scenes& scenes) {
  items_.clear();
  canvases_.clear();
  masks_.clear();
  dimmed_.clear();
  sequence_ = 0;
  for (Scene* scene : {&scenes.persistent(), &scenes.active()}) {
    if (!scene->live()) continue;
    for (GameObject* root : scene->rootObjects()) Walk(*root, -1, false);
  }
  std::stable_sort(items_.begin(), items_.end(), DrawsBefore);
}

bool DrawsBefore(const DrawItem& a, const DrawItem& b) {
  if (a.key != b.key) return a.key < b.key;
  return a.depth > b.depth;  // equal depths keep hierarchy order (the sort is stable)
}

bool DrawList::Dimmed(const Graphic& g) const { return dimmed_.contains(g.id().slot); }

void DrawList::Walk(GameObject& go, int canvas, bool canvasLive) {
  // An inactive object cuts off its whole subtree, so its children are not looked at.
  if (!go.activeSelf()) return;
  if (Canvas* cv = go.GetComponent<Canvas>()) {
    // A canvas starts a new UI tree even while disabled (it then hides its elements).
    canvas = static_cast<int>(canvases_.size());
    // The entry is made even for a disabled canvas, so the elements below do not fall to an outer
    // canvas. No draw item then points at it.
    canvases_.push_back({cv, {}});
    canvasLive = cv->isActiveAndEnabled();
    if (canvasLive) {
      items_.push_back({DrawItem::Kind::Canvas, {SortingLayers::IndexOf(cv->sortingLayerName), cv->sortingOrder}, sequence_++,
                        go.transform().position().z, nullptr, nullptr, canvas});
    }
  }
  for (const auto& c : go.components()) {
    auto* behaviour = dynamic_cast<Behaviour*>(c.get());
    if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
    if (auto* sr = dynamic_cast<SpriteRenderer*>(behaviour)) {
      items_.push_back({DrawItem::Kind::Sprite, {SortingLayers::IndexOf(sr->sortingLayerName), sr->sortingOrder}, sequence_++,
                        go.transform().position().z, sr, nullptr, -1});
    } else if (auto* ps = dynamic_cast<ParticleSystem*>(behaviour)) {
      items_.push_back({DrawItem::Kind::Particles, {SortingLayers::IndexOf(ps->sortingLayerName), ps->sortingOrder},
                        sequence_++, go.transform().position().z, nullptr, ps, -1});
    } else if (auto* mask = dynamic_cast<SpriteMask*>(behaviour)) {
      masks_.push_back({mask, mask->isCustomRangeActive,
                        {SortingLayers::IndexOf(mask->backSortingLayerName), mask->backSortingOrder},
                        {SortingLayers::IndexOf(mask->frontSortingLayerName), mask->frontSortingOrder}});
    } else if (auto* g = dynamic_cast<Graphic*>(behaviour)) {
      // Looked up by index each time: nested canvases append to the vector, which may move its
      // entries. A graphic under no canvas is left out.
      if (canvas >= 0 && canvasLive) canvases_[static_cast<std::size_t>(canvas)].elements.push_back(g);
    } else if (auto* button = dynamic_cast<Button*>(behaviour)) {
      if (!button->interactable) {
        const Graphic* target = button->targetGraphic.get();
        if (!target) target = go.GetComponent<Image>();
        if (target) dimmed_.insert(target->id().slot);
      }
    }
  }
  // Children come after their parent's components, so at equal key and depth they draw over it.
  for (Transform* child : go.transform().children()) Walk(child->gameObject(), canvas, canvasLive);
}

}  // namespace fp::sdl
