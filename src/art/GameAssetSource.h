#pragma once
// GameAssetSource: the game's own pictures (the art catalogue, drawn by code) and sounds (the
// sound bank, synthesized) as an AssetSource, the way the app hands them to the backend.
// Read-only: one instance may serve any number of backends.
#include "art/sound/SoundBank.h"
#include "platform/assets/AssetSource.h"

namespace fp::art {

class GameAssetSource final : public AssetSource {
 public:
  std::optional<PictureInfo> FindPicture(std::string_view name) const override;
  std::shared_ptr<Texture2D> RasterizePicture(std::string_view name, float scale) const override;
  bool RasterSize(std::string_view name, float scale, int* width, int* height) const override;
  bool RasterizePictureInto(std::string_view name, float scale, uint8_t* rgba, int width, int height) const override;
  std::shared_ptr<Texture2D> RasterizePictureSized(std::string_view name, int width, int height) const override;
  bool RasterizePictureSizedInto(std::string_view name, uint8_t* rgba, int width, int height) const override;
  std::optional<SoundInfo> FindSound(std::string_view name) const override;
  PcmSound SynthesizeSound(std::string_view name) const override;
  // The catalogue draws each picture from read-only data into its own canvas.
  bool RasterizesOnAnyThread() const override { return true; }
  bool RasterizesSized() const override { return true; }
  // The sound bank is read-only: every synthesis works in buffers of its own.
  bool SynthesizesOnAnyThread() const override { return true; }

 private:
  SoundBank bank_;
};

}  // namespace fp::art
