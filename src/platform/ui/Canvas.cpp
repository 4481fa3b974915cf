#include "platform/ui/Canvas.h"

#include "platform/engine/Camera.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"

namespace fp {

Canvas& Canvas::Create(Scene& scene, std::string name, Transform* parent) {
  GameObject& go = scene.CreateUIObject(std::move(name), parent);
  RectTransform& rt = *go.rectTransform();
  rt.sizeDelta = {kReferenceWidth, kReferenceHeight};
  // Reference pixels to world units, counting what the parents already scale (a canvas nested
  // in a canvas keeps the same pixels).
  const float worldPerRef = 2 * Camera::orthographicSize() / kReferenceHeight;
  const Vector2 parentScale = parent ? parent->lossyScale() : Vector2{1, 1};
  rt.localScale = {parentScale.x != 0 ? worldPerRef / parentScale.x : worldPerRef,
                   parentScale.y != 0 ? worldPerRef / parentScale.y : worldPerRef, 1};
  rt.localPosition = {0, 0, 0};
  return go.AddComponent<Canvas>();
}

}  // namespace fp
