#pragma once
// AppItem: one app of the cross-promotion catalogue, as the descriptor lists it.
#include <string>

namespace fp::Plinth::SelfCrossPromo {

struct AppItem {
  std::string AppTitle;  // display name (kept, not shown)
  std::string IconUrl;   // http or https address of its icon picture
  std::string Id;        // store identifier, a plain package name
};

}  // namespace fp::Plinth::SelfCrossPromo
