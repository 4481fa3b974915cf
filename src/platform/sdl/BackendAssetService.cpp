#include "platform/sdl/BackendAssetService.h"

#include <algorithm>

#include "platform/engine/Log.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

void BackendAssetService::Prepare(const std::string& name) {
  if (const auto picture = source_.FindPicture(name)) {
    ++pictures_;
    if (picture->sizePixels.x * picture->sizePixels.y >= bigArea_ && queuedNames_.insert(name).second) warm_.push_back(name);
    return;
  }
  if (source_.FindSound(name)) {
    ++sounds_;
    if (queuedNames_.insert(name).second) warm_.push_back(name);
    return;
  }
  textures_.ReportUnknown(name);
}

bool BackendAssetService::WarmUp() {
  while (!warm_.empty()) {
    const std::string name = std::move(warm_.front());
    warm_.pop_front();
    queuedNames_.erase(name);
    if (textures_.IsArt(name)) {
      if (textures_.HoldsArt(name)) continue;  // drawn already: nothing to make
      textures_.PrepareArt(name);
      return true;
    }
    if (audio_ && !audio_->IsLoaded(name)) {
      audio_->Load(name);
      return true;
    }
  }
  return false;
}

void BackendAssetService::TakeQueue(BackendAssetService& other) {
  for (std::string& name : other.warm_) {
    if (queuedNames_.insert(name).second) warm_.push_back(std::move(name));
  }
  other.warm_.clear();
  other.queuedNames_.clear();
}

void BackendAssetService::ReleaseUnused(const std::vector<std::string>& inUse) {
  const std::set<std::string, std::less<>> keep(inUse.begin(), inUse.end());
  textures_.ReleaseArtExcept(keep);
  if (audio_) audio_->ReleaseExcept(keep);
  std::erase_if(warm_, [&](const std::string& n) { return !keep.contains(n); });
  std::erase_if(queuedNames_, [&](const std::string& n) { return !keep.contains(n); });
}

}  // namespace fp::sdl
