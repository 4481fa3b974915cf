/*
 * Builds the catalogue once from the item lists, then turns named items into RGBA pixels. The
 * rasterizing methods look the item up, settle a size in whole pixels and a scale, and pass both
 * to Draw or DrawInBands; the Into variants fill the caller's buffer instead of returning a
 * bitmap. DrawInBands splits the rows into ranges that do not overlap and draws them on several
 * threads into one buffer. Nothing changes the item list or the index after construction, which is
 * what lets threads share the catalogue.
 */
#include "art/ArtCatalog.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <future>
#include <thread>
#include <utility>
#include <vector>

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
    // The index keeps the first item of a name. A later duplicate stays in items_ but can be
    // neither found nor listed.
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
  // Whatever transform the item's code leaves behind is undone here, so the caller's canvas state
  // survives.
  canvas.Save();
  item.draw(canvas);
  canvas.Restore();
}

namespace {
// Pictures of fewer pixels than this are drawn in one piece: a thread would cost more than it
// saves. Bigger ones get a band per this many pixels, up to kMaxBands.
constexpr long kPixelsPerBand = 1L << 17;
constexpr int kMaxBands = 4;
// Keeps wide, flat pictures from being cut into slivers: 40 rows make one band, however many
// pixels they hold.
constexpr int kMinBandRows = 32;
}  // namespace

// Takes the smallest of three limits, but at least 1. A 1080 x 1920 picture holds 15 times
// kPixelsPerBand, so the cap of 4 applies; 512 x 512 holds it twice and gets 2 on a machine with
// two cores or more. hardware_concurrency may return 0 for unknown, which counts as one core.
int ArtCatalog::BandsFor(int width, int height) {
  const long pixels = static_cast<long>(std::max(0, width)) * std::max(0, height);
  const int hardware = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  const int bySize = static_cast<int>(std::min<long>(kMaxBands, pixels / kPixelsPerBand));
  return std::max(1, std::min({bySize, hardware, std::max(1, height / kMinBandRows)}));
}

Bitmap ArtCatalog::Rasterize(std::string_view name, float scale) const {
  const ArtItem* item = Find(name);
  // Bad input goes to the other overload, which logs the reason. Written as !(scale > 0), the test
  // also catches NaN.
  if (!item || !(scale > 0.f) || !std::isfinite(scale)) return Rasterize(name, scale, 1);
  const int w = std::max(1, static_cast<int>(std::lround(item->width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(item->height * scale)));
  return Rasterize(name, scale, BandsFor(w, h));
}

Bitmap ArtCatalog::Rasterize(std::string_view name, float scale, int bands) const {
  const ArtItem* item = Find(name);
  if (!item) {
    Log::Error("art: no item named '" + std::string(name) + "'");
    return {};
  }
  if (!(scale > 0.f) || !std::isfinite(scale)) {
    Log::Error("art: bad scale for '" + std::string(name) + "'");
    return {};
  }
  // A tiny picture keeps at least one pixel: 30 units at scale 0.01 round to 0 and become 1.
  const int w = std::max(1, static_cast<int>(std::lround(item->width * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(item->height * scale)));
  return Draw(*item, scale, w, h, bands);
}

Bitmap ArtCatalog::Draw(const ArtItem& item, float scale, int w, int h, int bands) {
  // The bitmap is whole pixels: stretch the item by the rounding so it fills the bitmap to its
  // edges (a part-covered edge column, stretched over the screen, shows as a dark band).
  const auto fit = [&](Canvas& canvas) {
    if (item.width > 0 && item.height > 0) {
      // A width of 101 at scale 0.5 is 50.5 and rounds to 51, so x is stretched by 51 / 50.5.
      canvas.Scale(static_cast<float>(w) / (item.width * scale), static_cast<float>(h) / (item.height * scale));
    }
  };
  bands = std::clamp(bands, 1, h);
  if (bands == 1) {
    Canvas canvas(w, h, scale);
    fit(canvas);
    DrawInto(item, canvas);
    return std::move(canvas).ToBitmap();
  }
  std::vector<std::uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h) * 4u, 0u);
  DrawInBands(item, scale, w, h, bands, pixels.data());
  return Bitmap(w, h, std::move(pixels));
}

float ArtCatalog::SizedScale(const ArtItem& item, int width, int height) {
  if (!(item.width > 0) || !(item.height > 0)) return 1.f;
  // The larger ratio wins: a 100 x 200 item shown at 200 x 300 gets max(2, 1.5) = 2, and the
  // stretch in Draw then squeezes its height by 300 / 400.
  return std::max(static_cast<float>(width) / item.width, static_cast<float>(height) / item.height);
}

Bitmap ArtCatalog::RasterizeSized(std::string_view name, int width, int height) const {
  const ArtItem* item = Find(name);
  if (!item || width <= 0 || height <= 0) {
    Log::Error("art: no item named '" + std::string(name) + "' or no pixels to draw it in");
    return {};
  }
  return Draw(*item, SizedScale(*item, width, height), width, height, BandsFor(width, height));
}

bool ArtCatalog::RasterizeSizedInto(std::string_view name, std::uint8_t* rgba, int width, int height) const {
  const ArtItem* item = Find(name);
  if (!item || width <= 0 || height <= 0 || !rgba) return false;
  const float scale = SizedScale(*item, width, height);
  const std::size_t bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
  const int bands = BandsFor(width, height);
  if (bands < 2) {
    const Bitmap bmp = Draw(*item, scale, width, height, 1);
    // Checked before the copy, so a bitmap of another size leaves rgba untouched.
    if (bmp.Data().size() != bytes) return false;
    std::memcpy(rgba, bmp.Data().data(), bytes);
    return true;
  }
  std::memset(rgba, 0, bytes);
  DrawInBands(*item, scale, width, height, std::min(bands, height), rgba);
  return true;
}

void ArtCatalog::DrawInBands(const ArtItem& item, float scale, int w, int h, int bands, std::uint8_t* data) {
  const auto band = [&](int from, int to) {
    // The canvas has the size and transform of the whole picture and differs only in its rows. The
    // item's code therefore runs in full once per band, at the same time on several threads, and
    // must not change shared state.
    Canvas canvas(w, h, scale, data, from, to);
    // As in one piece: the item stretched by the rounding to fill the bitmap to its edges.
    if (item.width > 0 && item.height > 0) {
      canvas.Scale(static_cast<float>(w) / (item.width * scale), static_cast<float>(h) / (item.height * scale));
    }
    DrawInto(item, canvas);
    // Converts just this band's rows, so no row is converted twice.
    Canvas::UnpremultiplyRows(data, w, from, to);
  };
  std::vector<std::future<void>> others;
  // A band ends where the next begins, and leftover rows are spread out: 10 rows in 4 bands split
  // at 2, 5 and 7. This thread draws the first band itself.
  for (int b = 1; b < bands; ++b) others.push_back(std::async(std::launch::async, band, h * b / bands, h * (b + 1) / bands));
  band(0, h / bands);
  for (auto& f : others) f.get();
}

bool ArtCatalog::RasterSize(std::string_view name, float scale, int* width, int* height) const {
  const ArtItem* item = Find(name);
  if (!item || !(scale > 0.f) || !std::isfinite(scale)) return false;
  *width = std::max(1, static_cast<int>(std::lround(item->width * scale)));
  *height = std::max(1, static_cast<int>(std::lround(item->height * scale)));
  return true;
}

bool ArtCatalog::RasterizeInto(std::string_view name, float scale, std::uint8_t* rgba, int width, int height) const {
  int w = 0, h = 0;
  // RasterSize fails for an unknown name, so the Find below cannot return null.
  if (!RasterSize(name, scale, &w, &h) || w != width || h != height) return false;
  const std::size_t bytes = static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u;
  // Drawn straight into the pixels, a small picture in one band on this thread: its rows come
  // out as a canvas of its own would draw them, without one beside the pixels to copy from.
  std::memset(rgba, 0, bytes);
  DrawInBands(*Find(name), scale, w, h, std::clamp(BandsFor(w, h), 1, h), rgba);
  return true;
}

}  // namespace fp::art
