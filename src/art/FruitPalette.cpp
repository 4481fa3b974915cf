/*
 * Holds the fruit table and looks rows up by id; a row's position is the fruit's index, so moving
 * a row changes what IndexOf returns.
 */
#include "art/FruitPalette.h"

namespace fp::art {

// The table is built on the first call and kept until the program ends, so references and pointers
// into it stay valid.
const std::vector<FruitInfo>& FruitPalette::All() {
  // Juice colours are spread over the hue circle so layered juices read apart.
  static const std::vector<FruitInfo> fruits = {
      {"apple", "Apple", Color::Hex(0xC9E25A), Color::Hex(0x8CCB3A)},
      {"orange", "Orange", Color::Hex(0xFF8A1C), Color::Hex(0xFF9A1F)},
      {"banana", "Banana", Color::Hex(0xFFEFA6), Color::Hex(0xFFD83B)},
      {"strawberry", "Strawberry", Color::Hex(0xF2456E), Color::Hex(0xEE3344)},
      {"watermelon", "Watermelon", Color::Hex(0xFF7A85), Color::Hex(0xF9475B)},
      {"grape", "Grape", Color::Hex(0x7E3FA6), Color::Hex(0x8E4BC0)},
      {"kiwi", "Kiwi", Color::Hex(0x62A82E), Color::Hex(0x7DBF3A)},
      {"pineapple", "Pineapple", Color::Hex(0xFFD23A), Color::Hex(0xF5B92E)},
      {"mango", "Mango", Color::Hex(0xFFB02E), Color::Hex(0xFFA52C)},
      {"lemon", "Lemon", Color::Hex(0xF6F25E), Color::Hex(0xFFE93D)},
      {"cherry", "Cherry", Color::Hex(0xA3122F), Color::Hex(0xD11A35)},
      {"dragonfruit", "Dragon Fruit", Color::Hex(0xE2268F), Color::Hex(0xEC3C93)},
  };
  return fruits;
}

// Ids are compared exactly, case included: "kiwi" gives 6 and "Kiwi" gives -1.
int FruitPalette::IndexOf(std::string_view id) {
  const auto& all = All();
  for (size_t i = 0; i < all.size(); ++i) {
    if (all[i].id == id) return static_cast<int>(i);
  }
  return -1;
}

// Null for an unknown id; otherwise a pointer into the table, which the caller does not own.
const FruitInfo* FruitPalette::Find(std::string_view id) {
  const int i = IndexOf(id);
  return i < 0 ? nullptr : &All()[static_cast<size_t>(i)];
}

}  // namespace fp::art
