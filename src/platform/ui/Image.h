#pragma once
// Image: a UI picture stretched to its rect. Filled images show `fillAmount` (0..1) of the
// picture, horizontally, vertically or radially.
#include <string>
#include <vector>

#include "platform/engine/Material.h"
#include "platform/engine/Sprite.h"
#include "platform/ui/Graphic.h"

namespace fp {

class Image : public Graphic {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
  Sprite sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  Material material;

  void CollectAssets(std::vector<std::string>& out) const override {
    if (sprite && !sprite.data()->texture) out.push_back(sprite.name());
  }
  // A clear image draws nothing.
  void CollectShown(std::vector<std::string>& out) const override {
    if (color.a > 0) CollectAssets(out);
  }
  std::string TypeName() const override { return "Image"; }
};

}  // namespace fp
