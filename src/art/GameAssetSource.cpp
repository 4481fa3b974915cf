/*
 * Answers the engine's asset requests from two places: pictures from the shared ArtCatalog, sounds
 * from the bank_ member. The Into methods pass straight through to the catalogue, while the
 * texture methods wrap a finished bitmap. Unknown names yield nullopt, null, false or an empty
 * sound.
 */
#include "art/GameAssetSource.h"

#include "art/ArtCatalog.h"

namespace fp::art {

// The pivot's y is flipped on the way: 0.25 from the top becomes 0.75 from the bottom.
std::optional<PictureInfo> GameAssetSource::FindPicture(std::string_view name) const {
  const ArtItem* item = ArtCatalog::Instance().Find(name);
  if (!item) return std::nullopt;
  // The catalogue measures the pivot from the top edge; sprites measure it from the bottom.
  return PictureInfo{{item->width, item->height}, {item->pivotX, 1.0f - item->pivotY}};
}

std::shared_ptr<Texture2D> GameAssetSource::RasterizePicture(std::string_view name, float scale) const {
  // Asking first keeps an unknown name quiet, since Rasterize would log an error. A bad scale
  // still gets through and yields a texture around an empty bitmap.
  if (!ArtCatalog::Instance().Find(name)) return nullptr;
  Bitmap bmp = ArtCatalog::Instance().Rasterize(name, scale);
  auto tex = std::make_shared<Texture2D>();
  tex->width = bmp.Width();
  tex->height = bmp.Height();
  // The pixel buffer is moved, not copied, as the bitmap is finished with here.
  tex->rgba = std::move(bmp.Data());
  return tex;
}

bool GameAssetSource::RasterSize(std::string_view name, float scale, int* width, int* height) const {
  return ArtCatalog::Instance().RasterSize(name, scale, width, height);
}

bool GameAssetSource::RasterizePictureInto(std::string_view name, float scale, uint8_t* rgba, int width, int height) const {
  return ArtCatalog::Instance().RasterizeInto(name, scale, rgba, width, height);
}

std::shared_ptr<Texture2D> GameAssetSource::RasterizePictureSized(std::string_view name, int width, int height) const {
  if (!ArtCatalog::Instance().Find(name) || width <= 0 || height <= 0) return nullptr;
  Bitmap bmp = ArtCatalog::Instance().RasterizeSized(name, width, height);
  auto tex = std::make_shared<Texture2D>();
  tex->width = bmp.Width();
  tex->height = bmp.Height();
  tex->rgba = std::move(bmp.Data());
  return tex;
}

bool GameAssetSource::RasterizePictureSizedInto(std::string_view name, uint8_t* rgba, int width, int height) const {
  return ArtCatalog::Instance().RasterizeSizedInto(name, rgba, width, height);
}

std::optional<SoundInfo> GameAssetSource::FindSound(std::string_view name) const {
  const SoundDesc* desc = bank_.Find(name);
  if (!desc) return std::nullopt;
  return SoundInfo{desc->seconds, desc->loop};
}

// The samples, channel count and rate must describe the same sound, so the first two come from the
// same bank entry.
PcmSound GameAssetSource::SynthesizeSound(std::string_view name) const {
  const SoundDesc* desc = bank_.Find(name);
  if (!desc) return {};
  PcmSound pcm;
  pcm.sampleRate = PcmClip::kSampleRate;
  pcm.channels = desc->channels;
  pcm.samples = bank_.SynthesizeInt16(name);
  return pcm;
}

}  // namespace fp::art
