/*
 * Creates objects through the scene it holds, sets the few values that builders usually differ in,
 * and returns references so that the caller can go on adjusting what it got. FullUi builds on Ui,
 * while AddSprite and AddParticles add to an object that already exists.
 */
#include "scenes/SceneKit.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"

namespace fp {

GameObject& SceneKit::Obj(const std::string& name, Transform* parent, Vector3 pos) {
  GameObject& go = scene.CreateObject(name, parent);
  go.transform().localPosition = pos;
  return go;
}

SpriteRenderer& SceneKit::AddSprite(GameObject& go, std::string_view sprite, int order, std::string layer) {
  SpriteRenderer& r = go.AddComponent<SpriteRenderer>();
  if (!sprite.empty()) r.sprite = Sprite::Named(sprite);
  r.sortingOrder = order;
  r.sortingLayerName = std::move(layer);
  return r;
}

ParticleSystem& SceneKit::AddParticles(GameObject& go, float speed, float gravity, int order) {
  ParticleSystem& p = go.AddComponent<ParticleSystem>();
  p.sprite = Sprite::Named("ui/particle");
  p.startSpeed = speed;
  p.gravityModifier = gravity;
  p.sortingOrder = order;
  return p;
}

RectTransform& SceneKit::Ui(const std::string& name, Transform* parent, Vector2 size, Vector2 pos, Vector2 anchor) {
  GameObject& go = scene.CreateUIObject(name, parent);
  RectTransform& rt = *go.rectTransform();
  // Both anchors on one point make sizeDelta the plain size, whatever the parent's size is.
  rt.anchorMin = rt.anchorMax = anchor;
  rt.sizeDelta = size;
  rt.set_anchoredPosition(pos);
  return rt;
}

RectTransform& SceneKit::FullUi(const std::string& name, Transform* parent) {
  RectTransform& rt = Ui(name, parent, {0, 0}, {0, 0});
  // Anchors on the parent's opposite corners turn sizeDelta into a difference from the parent's
  // size, so the zero passed above means an exact fit.
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.set_anchoredPosition({0, 0});
  return rt;
}

}  // namespace fp
