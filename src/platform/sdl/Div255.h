#pragma once
// x / 255 without a division, exact for every product of two bytes (0 .. 255 * 255):
// (x + 1 + (x >> 8)) >> 8. For a 16-bit value and for a vector of 16-bit lanes alike.
namespace fp::sdl {

template <class T>
inline T Div255(T x) {
  return static_cast<T>((x + 1 + (x >> 8)) >> 8);
}

}  // namespace fp::sdl
