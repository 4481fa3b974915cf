#pragma once
// Canvas: the root of a UI tree. Its rect is the reference canvas (1080 x 1920 reference
// pixels, portrait) and its scale maps reference pixels to world units, so UI and sprites share
// one coordinate system. Canvases draw in their sorting layer and order, their elements in
// hierarchy order.
#include <string>

#include "platform/engine/Behaviour.h"
#include "platform/engine/Math.h"

namespace fp {

class Scene;
class GameObject;
class Transform;

class Canvas : public Behaviour {
 public:
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  std::string sortingLayerName = "UI";
  int sortingOrder = 0;

  // A new canvas object (a root, or under `parent`) sized and scaled to the screen.
  static Canvas& Create(Scene& scene, std::string name, Transform* parent = nullptr);
  std::string TypeName() const override { return "Canvas"; }
};

}  // namespace fp
