#pragma once
// Material: per-renderer texture settings. Only texture offsets are used: a renderer's texture
// is drawn shifted by the offset of "_MainTex" (in texture widths/heights, wrapping), which
// scrolls tiled pictures such as conveyor belts.
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace fp {

class Material {
 public:
  void SetTextureOffset(const std::string& property, Vector2 offset) {
    for (auto& [k, v] : offsets_) {
      if (k == property) {
        v = offset;
        return;
      }
    }
    offsets_.emplace_back(property, offset);
  }
  Vector2 GetTextureOffset(const std::string& property) const {
    for (const auto& [k, v] : offsets_) {
      if (k == property) return v;
    }
    return {0, 0};
  }
  Vector2 mainTextureOffset() const { return GetTextureOffset("_MainTex"); }

 private:
  std::vector<std::pair<std::string, Vector2>> offsets_;
};

}  // namespace fp
