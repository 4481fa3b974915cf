#pragma once
// GlassBuilder: builds a glass group (back, masked juice bodies, one per fruit, each with its
// top surface as first child, front, decoration and cream toppings). The working glass, the
// order glass and the menu's order bubble are all such groups.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SpriteRenderer.h"

namespace fp {

class SceneKit;
class Transform;

// What a glass group hands to the components that dress it.
struct GlassParts {
  Ref<SpriteRenderer> front, back, mask, deco;
  std::vector<Ref<GameObject>> juices, creams;  // juice body per fruit, topping per cream
};

class GlassBuilder {
 public:
  // Glass pictures sit at this local y inside a glass group.
  static constexpr float kGlassCentre = -4.13f;
  // A juice body's level (its local y) runs from kEmptyJuiceY (surface at the glass bottom) to
  // about -4.95 (surface just under the rim); the surface sits kJuiceTopOffset above the level.
  static constexpr float kJuiceTopOffset = 2.9f;
  static constexpr float kEmptyJuiceY = -9.53f;
  // A cream topping at rest, on the rim: its local y in the group and its scale (the cream
  // pour grows the working glass's topping to this scale).
  static constexpr float kCreamY = kGlassCentre + 2.45f;
  static constexpr float kCreamScale = 0.6842397f;

  // Sorting orders start at `order`; object names start with `prefix`. A filled glass shows
  // its juice bodies at the full level.
  static GlassParts Build(SceneKit& kit, Transform& group, const std::string& prefix, int order,
                          const std::string& layer, bool juiceFilled);
  // The juice colour of a fruit, by game order.
  static Color JuiceColor(int fruit);
};

}  // namespace fp
