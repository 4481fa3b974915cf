#include "platform/sdl/BackendAssetService.h"

#include "platform/engine/Log.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

void BackendAssetService::Prepare(const std::string& name) {
  if (textures_.IsArt(name)) {
    if (textures_.PrepareArt(name)) ++pictures_;
    return;
  }
  if (source_.FindSound(name)) {
    if (!audio_ || audio_->Load(name)) ++sounds_;
    return;
  }
  textures_.ReportUnknown(name);
}

void BackendAssetService::ReleaseUnused(const std::vector<std::string>& inUse) {
  const std::set<std::string, std::less<>> keep(inUse.begin(), inUse.end());
  textures_.ReleaseArtExcept(keep);
  if (audio_) audio_->ReleaseExcept(keep);
}

}  // namespace fp::sdl
