#include "platform/sdl/BackendAssetService.h"

#include "platform/engine/Log.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

void BackendAssetService::Prepare(const std::string& name) {
  if (source_.FindPicture(name)) {
    ++pictures_;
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
