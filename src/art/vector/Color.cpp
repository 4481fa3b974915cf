#include "art/vector/Color.h"

#include <algorithm>

namespace fp::art {

Color Color::Darker(float t) const {
  // Multiplying keeps the hue and deepens saturation, which reads as a shadow in flat art
  // better than mixing with grey would.
  const float k = 1.f - t;
  const float m = std::max({r, g, b});
  auto deepen = [&](float c) { return std::clamp(c * k - (m - c) * t * 0.15f, 0.f, 1.f); };
  return {deepen(r), deepen(g), deepen(b), a};
}

}  // namespace fp::art
