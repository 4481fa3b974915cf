#include "platform/sdl/BackendAssetService.h"

#include <algorithm>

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

void BackendAssetService::MakeAhead(const std::string& name) {
  if (source_.FindPicture(name) && std::find(ahead_.begin(), ahead_.end(), name) == ahead_.end()) ahead_.push_back(name);
}

bool BackendAssetService::MakeNextPicture() {
  while (!ahead_.empty()) {
    const std::string name = std::move(ahead_.front());
    ahead_.pop_front();
    // Drawn already (at whatever size): nothing to make.
    if (!textures_.HasArt(name)) {
      textures_.PrepareArt(name);
      return true;
    }
  }
  return false;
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
  ahead_.insert(ahead_.end(), other.ahead_.begin(), other.ahead_.end());
  other.ahead_.clear();
  other.queuedNames_.clear();
}

void BackendAssetService::ReleaseUnused(const std::vector<std::string>& inUse) {
  const std::set<std::string, std::less<>> keep(inUse.begin(), inUse.end());
  textures_.ReleaseArtExcept(keep);
  if (audio_) audio_->ReleaseExcept(keep);
  std::erase_if(warm_, [&](const std::string& n) { return !keep.contains(n); });
  std::erase_if(ahead_, [&](const std::string& n) { return !keep.contains(n); });
  std::erase_if(queuedNames_, [&](const std::string& n) { return !keep.contains(n); });
}

}  // namespace fp::sdl
