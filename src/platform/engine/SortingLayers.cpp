/*
 * Keeps one list of layer names shared by the whole program and turns a name into its position
 * there.
 */
#include <algorithm>

#include "platform/engine/SpriteRenderer.h"

namespace fp {
namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> layers{"Background", "Default", "UI", "UISort"};
  return layers;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) { Layers() = std::move(names); }

int SortingLayers::IndexOf(const std::string& name) {
  const auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  if (it != l.end()) return static_cast<int>(it - l.begin());
  // An unlisted name gives 1 with the built-in list, and 0 if the list has no "Default".
  auto def = std::find(l.begin(), l.end(), std::string("Default"));
  return def == l.end() ? 0 : static_cast<int>(def - l.begin());
}

const std::vector<std::string>& SortingLayers::Names() { return Layers(); }

}  // namespace fp
