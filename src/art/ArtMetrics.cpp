/*
 * Adapts one shared asset source to the plain functions that Sprite and AudioClip take for looking
 * up metrics.
 */
#include "art/ArtMetrics.h"

#include "art/GameAssetSource.h"
#include "platform/engine/Audio.h"
#include "platform/engine/Sprite.h"

namespace fp::art {
namespace {

const GameAssetSource& Source() {
  // A plain function pointer carries no state, so the source lives here and is built on first use.
  static const GameAssetSource source;
  return source;
}

// An unknown name returns false and leaves both outputs as they were.
bool SpriteMetrics(std::string_view name, Vector2& sizePixels, Vector2& pivot) {
  const auto info = Source().FindPicture(name);
  if (!info) return false;
  sizePixels = info->sizePixels;
  pivot = info->pivot;
  return true;
}

bool ClipMetrics(std::string_view name, float& lengthSeconds, bool& loopable) {
  const auto info = Source().FindSound(name);
  if (!info) return false;
  lengthSeconds = info->lengthSeconds;
  loopable = info->loop;
  return true;
}

}  // namespace

void InstallArtMetrics() {
  Sprite::InstallMetrics(&SpriteMetrics);
  AudioClip::InstallMetrics(&ClipMetrics);
}

}  // namespace fp::art
