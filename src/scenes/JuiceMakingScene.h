#pragma once
// "JuiceMaking": the gameplay scene with the main menu as an overlay. Holds the juicer
// machines, the press hand with the fruits, the working glass, the order glass, the fruit
// buttons and choice bars, the completion-panel slot and the menu's order bubble, all wired
// into MainController and MainmenuObj. The areas' builders are listed in its source.
#include <array>
#include <string_view>

namespace fp {

class Scene;

class JuiceMakingScene {
 public:
  static constexpr const char* kName = "JuiceMaking";
  static constexpr int kGlasses = 8, kDecorations = 8, kCreams = 4, kMachines = 6, kHands = 8;
  // Fruit ids in game order; each is also the fruit's gameplay object name and saved key.
  static constexpr std::array<std::string_view, 12> kFruits = {
      "apple", "orange", "banana", "strawberry", "watermelon", "grape",
      "kiwi",  "pineapple", "mango", "lemon",    "cherry",     "dragonfruit"};

  static void Build(Scene& scene);
};

}  // namespace fp
