#pragma once
// BackendAssetService: the engine's AssetService for the SDL backend. Preparing a name
// rasterizes and uploads the asset source's picture of that name, or synthesizes and loads
// its sound of that name (when sound is on); a name that is neither is logged once. ReleaseUnused drops
// the textures and sounds no scene uses any more.
#include <set>
#include <string>

#include "platform/assets/AssetSource.h"
#include "platform/engine/Engine.h"

namespace fp::sdl {

class TextureCache;
class MixerAudioService;

class BackendAssetService final : public AssetService {
 public:
  // `audio` may be null (silent backend): sounds are then only checked by name.
  BackendAssetService(const AssetSource& source, TextureCache& textures, MixerAudioService* audio)
      : source_(source), textures_(textures), audio_(audio) {}

  void Prepare(const std::string& name) override;
  void ReleaseUnused(const std::vector<std::string>& inUse) override;

  int preparedPictures() const { return pictures_; }
  int preparedSounds() const { return sounds_; }

 private:
  const AssetSource& source_;
  TextureCache& textures_;
  MixerAudioService* audio_;
  int pictures_ = 0;
  int sounds_ = 0;
};

}  // namespace fp::sdl
