#pragma once
// TextureCache: the GPU (or software renderer) textures of the pictures being drawn.
//
//   Named pictures are rasterized by the asset source at the display scale (output pixels per
//   reference pixel) and cached by name; a new scale re-rasterizes them on next use.
//   A picture drawn much smaller or larger than its own size also gets a raster of a power of
//   two of that (1/8 .. 4 times), so it stays crisp when enlarged and cheap when shrunk; the
//   `detail` of a request is drawn size / size at the display scale.
//   Run-time textures (Sprite data()->texture) are uploaded on first use and again whenever
//   their `version` changes; they are dropped once the texture itself is gone.
//   Mask variants hold the opaque part of a picture (alpha cut at the mask's cutoff, white).
//   Unknown picture names are logged once and give no texture (drawn as nothing).
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Sprite.h"

namespace fp {
class AssetSource;
}  // namespace fp

struct SDL_Renderer;
struct SDL_Texture;

namespace fp::sdl {

struct TextureView {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  bool opaque = false;  // every pixel fully opaque: may be copied without blending
  // Every pixel the same opaque colour (a plain white square, say): a fill of that colour
  // draws the same as the stretched picture, and the software renderer fills far faster.
  bool solid = false;
  uint8_t solidR = 0, solidG = 0, solidB = 0;
  explicit operator bool() const { return texture != nullptr; }
};

class TextureCache {
 public:
  // `pictures` must outlive the cache.
  TextureCache(SDL_Renderer* renderer, const AssetSource& pictures);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // Output pixels per reference pixel; rounded to hundredths so window drags reuse textures.
  void SetScale(float scale);
  float scale() const { return scale_; }

  // The picture of a sprite (named picture or run-time texture); empty if there is none.
  TextureView ForSprite(const Sprite& sprite, float detail = 1);
  // The mask picture of a sprite: white, alpha 1 where the sprite is opaque beyond `cutoff`.
  TextureView MaskForSprite(const Sprite& sprite, float cutoff, float detail = 1);
  // The raster level for a detail: 2^level times the display scale, level -3 .. 2.
  static int LevelFor(float detail);
  // A soft round dot for particles without a sprite.
  TextureView SoftDot();

  // Rasterizes and uploads a named picture now, at its own size; false for unknown names
  // (logged once). Drawing does this on first use, so this only makes a picture ahead.
  bool PrepareArt(std::string_view name);
  bool IsArt(std::string_view name) const;
  // Whether the named picture has a raster of any size.
  bool HasArt(std::string_view name) const;
  // Drops art textures whose names are not listed.
  void ReleaseArtExcept(const std::set<std::string, std::less<>>& keep);
  // Drops uploads of run-time textures that no longer exist.
  void PurgeExpired();
  // Logs a missing picture or sound name, once per name.
  void ReportUnknown(std::string_view name);

  std::size_t artCount() const { return art_.size(); }
  uint64_t uploadCount() const { return uploads_; }

 private:
  struct ArtEntry {
    TextureView view;
    int scaleKey = 0;
  };
  struct RuntimeEntry {
    std::weak_ptr<Texture2D> source;
    uint64_t version = 0;
    TextureView view;
  };
  TextureView Art(std::string_view name, bool mask, float cutoff, int level);
  TextureView Runtime(const std::shared_ptr<Texture2D>& tex, bool mask, float cutoff);
  TextureView Upload(int width, int height, const uint8_t* rgba, const char* what);
  void Destroy(TextureView& view);
  float ScaleFor(float width, float height) const;

  SDL_Renderer* renderer_;
  const AssetSource& pictures_;
  float scale_ = 1;
  int scaleKey_ = 100;
  int maxTextureWidth_ = 0, maxTextureHeight_ = 0;
  std::map<std::string, ArtEntry, std::less<>> art_;  // key: name, then "#level", "#mask cutoff"
  std::map<std::string, RuntimeEntry, std::less<>> runtime_;  // key: address + mask flag
  std::set<std::string, std::less<>> unknown_;
  TextureView dot_;
  uint64_t uploads_ = 0;
};

}  // namespace fp::sdl
