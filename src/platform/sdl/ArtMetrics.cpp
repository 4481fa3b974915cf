#include "platform/sdl/ArtMetrics.h"

#include "art/ArtCatalog.h"
#include "art/sound/SoundBank.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Sprite.h"

namespace fp::sdl {
namespace {

bool SpriteMetrics(std::string_view name, Vector2& sizePixels, Vector2& pivot) {
  const art::ArtItem* item = art::ArtCatalog::Instance().Find(name);
  if (!item) return false;
  sizePixels = {item->width, item->height};
  // The catalogue measures the pivot from the top edge; sprites measure it from the bottom.
  pivot = {item->pivotX, 1.0f - item->pivotY};
  return true;
}

bool ClipMetrics(std::string_view name, float& lengthSeconds, bool& loopable) {
  static const art::SoundBank bank;
  const art::SoundDesc* desc = bank.Find(name);
  if (!desc) return false;
  lengthSeconds = desc->seconds;
  loopable = desc->loop;
  return true;
}

}  // namespace

void InstallArtMetrics() {
  Sprite::InstallMetrics(&SpriteMetrics);
  AudioClip::InstallMetrics(&ClipMetrics);
}

}  // namespace fp::sdl
