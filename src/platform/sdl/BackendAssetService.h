#pragma once
// BackendAssetService: the engine's AssetService for the SDL backend. Preparing a name only
// checks it: a picture is rasterized when it is first drawn, at the size it is drawn (one
// never shown is never rasterized), and a sound is synthesized when it first plays. The sounds
// a scene names are also queued, and WarmUp makes one of them between frames, so a first play
// does not stall a frame. The pictures a scene loading in the background shows first (MakeAhead)
// are queued too, and MakeNextPicture rasterizes one of them when a frame has time to spare.
// A name that is neither picture nor sound is logged once.
// ReleaseUnused drops the textures and sounds no scene uses any more.
#include <deque>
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
  void MakeAhead(const std::string& name) override;
  void ReleaseUnused(const std::vector<std::string>& inUse) override;
  // Makes the next queued sound; false once the queue is empty.
  bool WarmUp();
  // Rasterizes the next picture queued by MakeAhead that has no raster yet; false once there
  // is none left.
  bool MakeNextPicture();
  std::size_t picturesQueued() const { return ahead_.size(); }
  void DropPictureQueue() { ahead_.clear(); }

  // Moves the names `other` still has queued into this service's queue.
  void TakeQueue(BackendAssetService& other);

  int preparedPictures() const { return pictures_; }
  int preparedSounds() const { return sounds_; }
  std::size_t queued() const { return warm_.size(); }

 private:
  const AssetSource& source_;
  TextureCache& textures_;
  MixerAudioService* audio_;
  std::deque<std::string> warm_;
  std::deque<std::string> ahead_;  // pictures to make ahead
  std::set<std::string, std::less<>> queuedNames_;
  int pictures_ = 0;
  int sounds_ = 0;
};

}  // namespace fp::sdl
