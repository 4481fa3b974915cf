#pragma once
// The game's picture catalogue: every sprite and UI image, drawn by code and rasterized on
// demand at any scale. One read-only instance, safe to use from several threads at once.
//
//   Instance()                 the catalogue (built on first use)
//   Find(name)                 the item or null
//   Names()                    every name, in catalogue order
//   Rasterize(name, scale)     a bitmap of round(width*scale) x round(height*scale) pixels;
//                              scale 1 is reference pixels. Unknown name: logged error and an
//                              empty bitmap. A big picture is drawn in bands of rows on a few
//                              threads at once (the same pixels as in one piece).
//
// Sprites in the scenes use 96 reference pixels per world unit.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "art/ArtItem.h"
#include "art/vector/Bitmap.h"

namespace fp::art {

inline constexpr float kReferencePixelsPerUnit = 96.f;

class ArtCatalog {
 public:
  static const ArtCatalog& Instance();

  const ArtItem* Find(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }
  Bitmap Rasterize(std::string_view name, float scale) const;
  // The same in `bands` bands of rows, each on its own thread (1: in one piece, here).
  Bitmap Rasterize(std::string_view name, float scale, int bands) const;
  // How many bands Rasterize draws a picture of this size in.
  static int BandsFor(int width, int height);
  // The size Rasterize(name, scale) gives; false for an unknown name or a bad scale.
  bool RasterSize(std::string_view name, float scale, int* width, int* height) const;
  // Rasterize(name, scale) drawn straight into `rgba` (width * height * 4 bytes, of the size
  // RasterSize gives): the same bytes, without a bitmap of its own. False
  // (nothing written) for an unknown name, a bad scale or another size.
  bool RasterizeInto(std::string_view name, float scale, std::uint8_t* rgba, int width, int height) const;
  // The item stretched to exactly `width` x `height` pixels, out of its own shape if need be:
  // what its raster at a scale would be if stretched there, drawn at the size it is shown at.
  // Unknown name or no pixels: an empty bitmap (logged).
  Bitmap RasterizeSized(std::string_view name, int width, int height) const;
  // RasterizeSized drawn straight into `rgba` (width * height * 4 bytes); false (nothing
  // written) for an unknown name or no pixels.
  bool RasterizeSizedInto(std::string_view name, std::uint8_t* rgba, int width, int height) const;
  // Draws an item into an existing canvas at the current transform (item space at origin).
  static void DrawInto(const ArtItem& item, Canvas& canvas);

  ArtCatalog(const ArtCatalog&) = delete;
  ArtCatalog& operator=(const ArtCatalog&) = delete;

 private:
  ArtCatalog();
  // Draws `item` into `data` (w x h, cleared) in `bands` bands of rows, each on its own thread.
  static void DrawInBands(const ArtItem& item, float scale, int w, int h, int bands, std::uint8_t* data);
  // The item at `scale`, stretched to fill w x h pixels, in `bands` bands.
  static Bitmap Draw(const ArtItem& item, float scale, int w, int h, int bands);
  // The scale a sized raster is drawn at (the item then stretched to fill it).
  static float SizedScale(const ArtItem& item, int width, int height);

  std::vector<ArtItem> items_;
  std::vector<std::string> names_;
  std::map<std::string, size_t, std::less<>> index_;
};

}  // namespace fp::art
