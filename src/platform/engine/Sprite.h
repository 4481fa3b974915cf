#pragma once
// Sprite: a picture to draw, shared by value. A sprite names an art item (drawn from the game's
// vector art at the display's resolution) or wraps a texture decoded at run time. Its size is
// in world units at `pixelsPerUnit` reference pixels per unit. Sprites compare by identity.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace fp {

// Decoded RGBA8 pixels (straight alpha, rows top to bottom).
struct Texture2D {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  uint64_t version = 1;  // bumped when the pixels change, so renderers re-upload
};

struct SpriteData {
  std::string name;                    // art item name, or a label for run-time sprites
  Vector2 sizePixels{100, 100};        // reference pixels
  Vector2 pivot{0.5f, 0.5f};
  float pixelsPerUnit = 96;
  std::shared_ptr<Texture2D> texture;  // set for run-time sprites only
};

class Sprite {
 public:
  Sprite() = default;
  explicit Sprite(std::shared_ptr<const SpriteData> data) : data_(std::move(data)) {}

  // The shared sprite of an art item. Sizes come from the installed metrics (see below).
  static Sprite Named(std::string_view name);
  // A sprite of a whole run-time texture.
  static Sprite FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, Vector2 pivot = {0.5f, 0.5f},
                            std::string label = "texture");

  // Art item sizes in reference pixels, provided by the art library when it is linked.
  using Metrics = bool (*)(std::string_view name, Vector2& sizePixels, Vector2& pivot);
  static void InstallMetrics(Metrics metrics);

  explicit operator bool() const { return data_ != nullptr; }
  const SpriteData* data() const { return data_.get(); }
  const std::string& name() const;
  // World-unit size at the sprite's own pixels per unit.
  Vector2 size() const;
  bool operator==(const Sprite& o) const { return data_ == o.data_; }

 private:
  std::shared_ptr<const SpriteData> data_;
};

}  // namespace fp
