/*
 * Derives the offset from total game time instead of adding to it, so the frame rate does not
 * alter the speed.
 */
#include "level/UVScroller_C.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/ui/Image.h"

namespace fp {

void UVScroller_C::Update() {
  const float t = Time::time();
  // With scrollSpeed 2 and MainoffsetX 0.1, x reaches 1.0 after 5 s.
  const Vector2 offset{t * scrollSpeed * MainoffsetX, t * scrollSpeed * MainoffsetY};
  const std::string& property = UseCustomTex ? CustomTexName : std::string("_MainTex");
  if (auto* sprite = gameObject().GetComponent<SpriteRenderer>()) sprite->material.SetTextureOffset(property, offset);
  if (auto* image = gameObject().GetComponent<Image>()) image->material.SetTextureOffset(property, offset);
}

}  // namespace fp
