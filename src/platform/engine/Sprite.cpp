/*
 * Builds the shared data behind sprites: named ones come from a table filled on first request, so
 * equal names yield the same data and compare equal, while a texture sprite gets data of its own.
 */
#include "platform/engine/Sprite.h"

#include <map>

namespace fp {
namespace {
Sprite::Metrics g_metrics = nullptr;
std::map<std::string, Sprite, std::less<>>& Interned() {
  static std::map<std::string, Sprite, std::less<>> sprites;
  return sprites;
}
}  // namespace

void Sprite::InstallMetrics(Metrics metrics) {
  g_metrics = metrics;
  // Sizes are measured once per name, so the table is emptied; sprites already handed out keep
  // their old data and differ from later ones of that name.
  Interned().clear();
}

Sprite Sprite::Named(std::string_view name) {
  auto& map = Interned();
  if (auto it = map.find(name); it != map.end()) return it->second;
  auto data = std::make_shared<SpriteData>();
  data->name = std::string(name);
  if (g_metrics) g_metrics(name, data->sizePixels, data->pivot);
  Sprite s(std::move(data));
  map.emplace(std::string(name), s);
  return s;
}

Sprite Sprite::FromTexture(std::shared_ptr<Texture2D> texture, float pixelsPerUnit, Vector2 pivot, std::string label) {
  auto data = std::make_shared<SpriteData>();
  data->name = std::move(label);
  data->pivot = pivot;
  // Keeps size() from dividing by zero: 200 pixels at 100 give 2 units.
  data->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
  if (texture) data->sizePixels = {static_cast<float>(texture->width), static_cast<float>(texture->height)};
  data->texture = std::move(texture);
  return Sprite(std::move(data));
}

const std::string& Sprite::name() const {
  static const std::string empty;
  return data_ ? data_->name : empty;
}

Vector2 Sprite::size() const {
  if (!data_) return {0, 0};
  return data_->sizePixels / data_->pixelsPerUnit;
}

}  // namespace fp
