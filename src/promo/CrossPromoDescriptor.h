#pragma once
// CrossPromoDescriptor: a parsed cross-promotion catalogue: its version and the apps kept
// from it (in document order, this app's own entry left out).
#include <vector>

#include "promo/AppItem.h"

namespace fp::Plinth::SelfCrossPromo {

struct CrossPromoDescriptor {
  int AppsCount = 0;
  int Version = 0;
  std::vector<AppItem> Items;
};

}  // namespace fp::Plinth::SelfCrossPromo
