#include "art/ArtCatalog.h"

#include <cmath>
#include <utility>

#include "art/items/Items.h"
#include "platform/engine/Log.h"

namespace fp::art {

const ArtCatalog& ArtCatalog::Instance() {
  static const ArtCatalog catalog;
  return catalog;
}

ArtCatalog::ArtCatalog() {
  items::AddFruits(items_);
  items::AddGlasses(items_);
  items::AddJuice(items_);
  items::AddDecorations(items_);
  items::AddCreams(items_);
  items::AddMachines(items_);
  items::AddHands(items_);
  items::AddCustomers(items_);
  items::AddBackgrounds(items_);
  items::AddUi(items_);
  items::AddFlow(items_);
  items::AddReward(items_);
  items::AddPromo(items_);
  items::AddMenuUi(items_);
  items::AddPanels(items_);
  names_.reserve(items_.size());
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!index_.emplace(items_[i].name, i).second) {
      Log::Error("art: duplicate item name " + items_[i].name);
      continue;
    }
    names_.push_back(items_[i].name);
  }
}

const ArtItem* ArtCatalog::Find(std::string_view name) const {
  const auto it = index_.find(name);
  return it == index_.end() ? nullptr : &items_[it->second];
}

void ArtCatalog::DrawInto(const ArtItem& item, Canvas& canvas) {
  if (!item.draw) return;
  canvas.Save();
  item.draw(canvas);
  canvas.Restore();
}

Bitmap ArtCatalog::Rasterize(std::string_view name, float scale) const {
  const ArtItem* item = Find(name);
  if (!item) {
    Log::Error("art: no item named '" + std::string(name) + "'");
    return {};
  }
  if (!(scale > 0.f) || !std::isfinite(scale)) {
    Log::Error("art: bad scale for '" + std::string(name) + "'");
    return {};
  }
  const int w = std::max(1, static_cast<int>(std::lround(item->width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(item->height * scale)));
  Canvas canvas(w, h, scale);
  // The bitmap is whole pixels: stretch the item by the rounding so it fills the bitmap to its
  // edges (a part-covered edge column, stretched over the screen, shows as a dark band).
  if (item->width > 0 && item->height > 0) {
    canvas.Scale(static_cast<float>(w) / (item->width * scale), static_cast<float>(h) / (item->height * scale));
  }
  DrawInto(*item, canvas);
  return std::move(canvas).ToBitmap();
}

}  // namespace fp::art
