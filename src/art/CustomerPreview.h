#pragma once
// How the 25 customer parts go together into a standing figure, and a helper that draws the
// whole figure from the catalogue's parts (the contact sheet uses it; the scene's customer
// figure follows the same placements).
//
// Figure space: kCustomerFigureWidth x kCustomerFigureHeight reference pixels, y down, feet
// near the bottom. Each placement puts the part's pivot at (x, y), rotated by `rotation`
// radians, mirrored horizontally when `mirror` is set. Parts are listed back to front.
#include <string_view>
#include <vector>

#include "art/vector/Canvas.h"

namespace fp::art {

inline constexpr int kCustomerCount = 15;
inline constexpr float kCustomerFigureWidth = 420.f;
inline constexpr float kCustomerFigureHeight = 1000.f;

enum class CustomerMood { Normal, Happy, Sad, Mad };

struct CustomerPartPlacement {
  std::string_view part;  // one of the 25 part names ("head", "eyeBall", ...)
  float x = 0.f, y = 0.f;
  float rotation = 0.f;
  bool mirror = false;
};

// Placements for a mood (the eyes, brows and mouth differ), back to front.
std::vector<CustomerPartPlacement> CustomerRig(CustomerMood mood);

// Draws customer `index` (0..14) in figure space at the canvas's current transform.
void DrawCustomerPreview(Canvas& canvas, int index, CustomerMood mood = CustomerMood::Normal);

}  // namespace fp::art
