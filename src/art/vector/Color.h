#pragma once
// A straight-alpha colour with float channels in 0..1, and the small colour algebra the
// drawings use (hex literals, mixing, lightening, darkening).
#include <cstdint>

namespace fp::art {

struct Color {
  float r = 0.f, g = 0.f, b = 0.f, a = 1.f;

  // 0xRRGGBB with a separate alpha.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.f) {
    return {static_cast<float>((rgb >> 16) & 0xFFu) / 255.f,
            static_cast<float>((rgb >> 8) & 0xFFu) / 255.f,
            static_cast<float>(rgb & 0xFFu) / 255.f, alpha};
  }
  static constexpr Color White(float alpha = 1.f) { return {1.f, 1.f, 1.f, alpha}; }
  static constexpr Color Black(float alpha = 1.f) { return {0.f, 0.f, 0.f, alpha}; }

  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Linear blend towards `o` by t (0 = this, 1 = o), alpha included.
  constexpr Color Mix(Color o, float t) const {
    return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
  }
  // Towards white / towards a deeper, slightly saturated shade; t in 0..1.
  constexpr Color Lighter(float t) const { return Mix(White(a), t); }
  Color Darker(float t) const;
};

}  // namespace fp::art
