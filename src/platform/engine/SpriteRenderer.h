#pragma once
// SpriteRenderer: draws a sprite at its object's transform. With drawMode Sliced or Tiled the
// sprite is stretched to `size` (world units); Simple draws it at its own size.
// Drawables sort by sorting layer, then sortingOrder, then hierarchy order.
// maskInteraction clips it to the sprite masks whose range covers it.
#include <string>
#include <vector>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Material.h"
#include "platform/engine/Math.h"
#include "platform/engine/Sprite.h"

namespace fp {

enum class SpriteDrawMode { Simple, Sliced, Tiled };
enum class SpriteMaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

class SpriteRenderer : public Behaviour {
 public:
  Sprite sprite;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  SpriteMaskInteraction maskInteraction = SpriteMaskInteraction::None;
  Material material;

  // The drawn size in local units.
  Vector2 drawnSize() const { return drawMode == SpriteDrawMode::Simple ? sprite.size() : size; }
  void CollectAssets(std::vector<std::string>& out) const override {
    if (sprite && !sprite.data()->texture) out.push_back(sprite.name());
  }
  // A clear sprite draws nothing.
  void CollectShown(std::vector<std::string>& out) const override {
    if (color.a > 0) CollectAssets(out);
  }
  std::string TypeName() const override { return "SpriteRenderer"; }
};

// SpriteMask: clips the sprites that interact with masks to the opaque part of its sprite.
// It affects sprites whose sorting layer/order lies within (backSortingOrder, frontSortingOrder]
// when a custom range is set, else every masked sprite.
class SpriteMask : public Behaviour {
 public:
  Sprite sprite;
  bool isCustomRangeActive = false;
  std::string frontSortingLayerName = "Default";
  int frontSortingOrder = 0;
  std::string backSortingLayerName = "Default";
  int backSortingOrder = 0;
  float alphaCutoff = 0.2f;

  void CollectAssets(std::vector<std::string>& out) const override {
    if (sprite && !sprite.data()->texture) out.push_back(sprite.name());
  }
  // Its picture is only ever drawn as a mask, made when the mask is first drawn.
  void CollectShown(std::vector<std::string>& /*out*/) const override {}
  std::string TypeName() const override { return "SpriteMask"; }
};

// Sorting layers in drawing order; unknown names sort as "Default".
class SortingLayers {
 public:
  static void Set(std::vector<std::string> namesBackToFront);
  static int IndexOf(const std::string& name);
  static const std::vector<std::string>& Names();
};

}  // namespace fp
