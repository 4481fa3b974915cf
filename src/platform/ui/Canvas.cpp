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
  const float worldPerRef = 2 * Camera::orthographicSize() / kReferenceHeight;
  rt.localScale = {worldPerRef, worldPerRef, 1};
  rt.localPosition = {0, 0, 0};
  return go.AddComponent<Canvas>();
}

}  // namespace fp
