#pragma once
// SceneKit: the small makers every scene builder uses: plain objects, sprites, particle
// systems and UI rectangles, all created in the scene being built. Builders take the kit
// first so that they share one way of laying objects out.
#include <string>
#include <string_view>

#include "platform/engine/Math.h"

namespace fp {

class GameObject;
class ParticleSystem;
class RectTransform;
class Scene;
class SpriteRenderer;
class Transform;

class SceneKit {
 public:
  explicit SceneKit(Scene& s) : scene(s) {}

  Scene& scene;

  // A plain object at a local position under `parent` (the scene root when null).
  GameObject& Obj(const std::string& name, Transform* parent, Vector3 pos = {});
  // A sprite renderer on `go`; an empty sprite name leaves the sprite unset.
  SpriteRenderer& AddSprite(GameObject& go, std::string_view sprite, int order, std::string layer = "Default");
  // A particle system with the shared particle picture.
  ParticleSystem& AddParticles(GameObject& go, float speed, float gravity, int order);
  // A UI rectangle of `size` at anchored position `pos`, both anchors at `anchor`.
  RectTransform& Ui(const std::string& name, Transform* parent, Vector2 size, Vector2 pos,
                    Vector2 anchor = {0.5f, 0.5f});
  // A UI rectangle stretched over the whole of its parent (a full-screen one under the canvas).
  RectTransform& FullUi(const std::string& name, Transform* parent);

  // Object names count from zero: "Machine" + N(2).
  static std::string N(int i) { return std::to_string(i); }
};

}  // namespace fp
