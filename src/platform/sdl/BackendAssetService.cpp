#include "platform/sdl/BackendAssetService.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/sdl/MixerAudioService.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

BackendAssetService::~BackendAssetService() {
  if (making_.valid()) making_.wait();
  TextureCache::DropLocked(makingInto_);
}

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
    // Kept until the scene shows, however long its loading screen waits.
    textures_.HoldForNextScene(name);
    // Drawn already (at whatever size): nothing to make.
    if (!textures_.HasArt(name)) {
      textures_.PrepareArt(name);
      return true;
    }
  }
  return false;
}

void BackendAssetService::MakeAheadUnder(const GameObject& root) {
  if (!planner_) return;
  for (TextureCache::RasterPlan& plan : planner_(root)) {
    const bool queued = std::any_of(later_.begin(), later_.end(), [&](const TextureCache::RasterPlan& p) {
      return p.name == plan.name && p.level == plan.level && p.width == plan.width && p.height == plan.height;
    });
    if (plan && !queued) later_.push_back(std::move(plan));
  }
}

bool BackendAssetService::MakeNextLater(bool* busy) {
  if (busy) *busy = false;
  if (making_.valid()) {
    if (making_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      if (busy) *busy = true;
      return true;
    }
    Made made = making_.get();
    if (made.drawn) {
      textures_.AdoptLocked(makingPlan_, makingInto_, true, made.ready);
    } else {
      TextureCache::DropLocked(makingInto_);  // if the source could not draw into it after all
      textures_.AdoptArt(makingPlan_, std::move(made.raster), made.ready);
    }
    makingPlan_ = {};
    return true;
  }
  while (!later_.empty()) {
    TextureCache::RasterPlan plan = std::move(later_.front());
    later_.pop_front();
    // Drawn meanwhile, or the display scale changed: planned again if it is asked again.
    const TextureCache::RasterPlan now = textures_.PlanArt(plan.name, {plan.level, plan.width, plan.height});
    if (!now || now.scaleKey != plan.scaleKey || now.scale != plan.scale) continue;
    if (!source_.RasterizesOnAnyThread()) {
      textures_.AdoptArt(plan, TextureCache::Rasterize(source_, plan));
      return true;
    }
    const AssetSource& source = source_;
    // Drawn straight into its texture where textures are pixels in memory; otherwise made and
    // put in the texture's pixel order there, and the frame's thread only copies it in.
    makingInto_ = textures_.LockArt(plan);
    making_ = std::async(std::launch::async, [&source, plan, into = makingInto_] {
      Made made;
      if (into) {
        made.drawn = TextureCache::RasterizeInto(source, plan, into.pixels, into.width, into.height);
        if (made.drawn) {
          made.ready = TextureCache::ConvertPixels(into.pixels, static_cast<std::size_t>(into.width) * static_cast<std::size_t>(into.height));
          return made;
        }
      }
      made.raster = TextureCache::Rasterize(source, plan);
      if (made.raster) made.ready = TextureCache::ConvertForUpload(*made.raster);
      return made;
    });
    makingPlan_ = std::move(plan);
    if (busy) *busy = true;
    return true;
  }
  return false;
}

bool BackendAssetService::WarmUp() {
  // One sound at a time, synthesized on a worker where the source allows it (the music takes
  // a tenth of a second, longer than a frame); the frame's thread only loads it once done, and
  // then starts the next one at once, so a short sound takes one frame, not two.
  if (!audio_) return false;
  if (audio_->synthesizing()) {
    audio_->FinishBackground(false);
    if (audio_->synthesizing()) return true;
  }
  while (!warm_.empty()) {
    const std::string name = std::move(warm_.front());
    warm_.pop_front();
    queuedNames_.erase(name);
    if (!audio_->IsLoaded(name)) {
      if (audio_->LoadInBackground(name)) {
        soundMaking_ = name;
      } else {
        audio_->Load(name);
      }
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
  if (!planner_) planner_ = other.planner_;
  later_.insert(later_.end(), other.later_.begin(), other.later_.end());
  other.later_.clear();
  if (other.making_.valid() && !making_.valid()) {
    making_ = std::move(other.making_);
    makingPlan_ = std::move(other.makingPlan_);
    makingInto_ = other.makingInto_;
    other.makingInto_ = {};
  }
  other.queuedNames_.clear();
}

void BackendAssetService::ReleaseUnused(const std::vector<std::string>& inUse) {
  const std::set<std::string, std::less<>> keep(inUse.begin(), inUse.end());
  textures_.ReleaseArtExcept(keep);
  if (audio_) audio_->ReleaseExcept(keep);
  std::erase_if(warm_, [&](const std::string& n) { return !keep.contains(n); });
  std::erase_if(ahead_, [&](const std::string& n) { return !keep.contains(n); });
  std::erase_if(later_, [&](const TextureCache::RasterPlan& p) { return !keep.contains(p.name); });
  if (!keep.contains(makingPlan_.name)) makingPlan_ = {};  // still finished, but not kept
  std::erase_if(queuedNames_, [&](const std::string& n) { return !keep.contains(n); });
  if (onRelease_) onRelease_();
}

bool BackendAssetService::ReadyToLoop(const std::string& sound) {
  if (!audio_ && !deviceComing_) return true;  // silent: nothing to wait for
  if (audio_) {
    // One that cannot be made plays as silence, as any play of it does.
    if (audio_->IsLoaded(sound) || !audio_->IsSound(sound) || audio_->HasFailed(sound)) return true;
    if (audio_->synthesizing() && soundMaking_ == sound) return false;
  } else if (!source_.FindSound(sound)) {
    return true;
  }
  // Made next: now, or first once the device has come.
  std::erase(warm_, sound);
  warm_.push_front(sound);
  queuedNames_.insert(sound);
  return false;
}

void BackendAssetService::LetGo(const std::vector<std::string>& sounds) {
  std::set<std::string, std::less<>> gone;
  for (const std::string& name : sounds) {
    if (source_.FindSound(name)) gone.insert(name);
  }
  if (gone.empty()) return;
  std::erase_if(warm_, [&](const std::string& n) { return gone.contains(n); });
  std::erase_if(queuedNames_, [&](const std::string& n) { return gone.contains(n); });
  if (audio_) audio_->Release(gone);
}

}  // namespace fp::sdl
