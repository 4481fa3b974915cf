#pragma once
// DrawList: what one frame draws, read from the live scenes (persistent, then active) without
// changing them: sprites, particle systems and canvases sorted by sorting layer, then order,
// then distance to the camera (the camera looks along +z, so a larger world z is farther and
// draws first), then hierarchy order; each canvas's UI elements in hierarchy order; the live sprite masks;
// the graphics of buttons that are not interactable (drawn dimmed).
//
// Only objects active in the hierarchy and enabled components count. UI elements belong to
// their nearest canvas (a nested canvas sorts on its own); a disabled canvas hides them.
#include <set>
#include <vector>

#include "platform/engine/Object.h"

namespace fp {
class Scenes;
class GameObject;
class SpriteRenderer;
class SpriteMask;
class ParticleSystem;
class Canvas;
class Graphic;
}  // namespace fp

namespace fp::sdl {

// Sorting position: layer index (SortingLayers::IndexOf), then order.
struct SortKey {
  int layer = 0;
  int order = 0;
  auto operator<=>(const SortKey&) const = default;
};

struct DrawItem {
  enum class Kind { Sprite, Particles, Canvas };
  Kind kind;
  SortKey key;
  int sequence;  // hierarchy order
  float depth = 0;  // world z: larger is farther from the camera
  const SpriteRenderer* sprite = nullptr;
  const ParticleSystem* particles = nullptr;
  int canvas = -1;  // index into canvases()
};

struct CanvasDraw {
  const Canvas* canvas = nullptr;
  std::vector<const Graphic*> elements;
};

struct MaskDraw {
  const SpriteMask* mask = nullptr;
  bool custom = false;
  SortKey back, front;
  // Whether the mask clips a sprite at `key`: within (back, front] for a custom range.
  bool Covers(SortKey key) const { return !custom || (back < key && key <= front); }
};

// Back-to-front order of two items: layer, order, then the farther one, then hierarchy.
bool DrawsBefore(const DrawItem& a, const DrawItem& b);

class DrawList {
 public:
  void Build(Scenes& scenes);

  const std::vector<DrawItem>& items() const { return items_; }
  const std::vector<CanvasDraw>& canvases() const { return canvases_; }
  const std::vector<MaskDraw>& masks() const { return masks_; }
  bool Dimmed(const Graphic& g) const;

 private:
  void Walk(GameObject& go, int canvas, bool canvasLive);

  std::vector<DrawItem> items_;
  std::vector<CanvasDraw> canvases_;
  std::vector<MaskDraw> masks_;
  std::set<uint32_t> dimmed_;  // object slots: unique among the objects alive this frame
  int sequence_ = 0;
};

}  // namespace fp::sdl
