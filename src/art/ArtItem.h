#pragma once
// One picture of the catalogue: its name, its size in reference pixels (the 1080 x 1920
// portrait canvas), its pivot (0..1 of the size, y down) and the code that draws it into a
// canvas whose item space is that size.
#include <functional>
#include <string>

#include "art/vector/Canvas.h"

namespace fp::art {

struct ArtItem {
  std::string name;
  float width = 0.f;
  float height = 0.f;
  float pivotX = 0.5f;
  float pivotY = 0.5f;
  std::function<void(Canvas&)> draw;
};

}  // namespace fp::art
