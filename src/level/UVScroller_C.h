#pragma once
// UVScroller_C: scrolls the texture of its renderer (a sprite or a UI image) every frame:
// offset = t x scrollSpeed x (MainoffsetX, MainoffsetY), t the game time in seconds since start,
// set on "_MainTex" or, with UseCustomTex, on the property named CustomTexName.
#include <string>

#include "platform/engine/MonoBehaviour.h"

namespace fp {

class UVScroller_C : public MonoBehaviour {
 public:
  float scrollSpeed = 1;
  float MainoffsetX = 0, MainoffsetY = 0;
  bool UseCustomTex = false;
  std::string CustomTexName;

  void Update() override;
  std::string TypeName() const override { return "UVScroller_C"; }
};

}  // namespace fp
