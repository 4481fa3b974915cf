#pragma once
// The twelve fruits in game order, with their display names and juice colours.
#include <string_view>
#include <vector>

#include "art/vector/Color.h"

namespace fp::art {

struct FruitInfo {
  std::string_view id;           // "apple", ... (used in art names "fruit/<id>")
  std::string_view displayName;  // "Apple", ...
  Color juice;                   // RGBA floats, straight alpha
  Color skin;                    // main colour of the fruit drawing
};

class FruitPalette {
 public:
  static const std::vector<FruitInfo>& All();
  static int Count() { return static_cast<int>(All().size()); }
  // Index in game order, or -1.
  static int IndexOf(std::string_view id);
  static const FruitInfo* Find(std::string_view id);
};

}  // namespace fp::art
