#pragma once
// BackendAssetService: the engine's AssetService for the SDL backend. Preparing a name only
// checks it: a picture is rasterized when it is first drawn, at the size it is drawn (one
// never shown is never rasterized), and a sound is synthesized when it first plays. The sounds
// a scene names are also queued, and WarmUp makes one of them between frames (synthesized on a
// worker where the source allows it, loaded by a later WarmUp once done), so a first play
// does not stall a frame. Without a sound device the queue waits for one to be taken over.
// When sounds are kept:
// - a scene loading in the background has its sounds made behind the scene before it (the
//   loading screen), so its start finds them made;
// - a loop is kept while something can still play it: a loop let go (LetGo: its sources were
//   switched off and nothing else names it) is freed at once, unless it is still sounding, and
//   made again by the next load that names it; one-shots stay until an unload;
// - ReleaseUnused frees what no scene names any more.
// A loop played before it is made (a scene loaded at once plays it at its start, or the sound
// device came after that start) is made next, and its source starts it once it is made
// (ReadyToLoop): started a moment late rather than holding the frame a tenth of a second.
// While a device is still being opened, no loop is ready: each starts once the device has come
// and the loop is made; without a device to come, every loop is ready (silent).
// The pictures a scene loading in the background shows first (MakeAhead)
// are queued too, and MakeNextPicture rasterizes one of them when a frame has time to spare
// (held until the scene shows).
// What a script asks to have made ahead (MakeAheadUnder: a panel that opens later) is planned
// by the planner the backend gives (each picture at the raster level it will be drawn at) and
// made by MakeNextLater between frames: on a worker thread when the source allows, the raster
// then uploaded on the frame's thread once it is ready.
// A name that is neither picture nor sound is logged once.
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/engine/Engine.h"
#include "platform/sdl/TextureCache.h"

namespace fp::sdl {

class MixerAudioService;

class BackendAssetService final : public AssetService {
 public:
  // `audio` may be null (silent backend): sounds are then only checked by name.
  BackendAssetService(const AssetSource& source, TextureCache& textures, MixerAudioService* audio)
      : source_(source), textures_(textures), audio_(audio) {}
  ~BackendAssetService() override;
  BackendAssetService(const BackendAssetService&) = delete;
  BackendAssetService& operator=(const BackendAssetService&) = delete;

  void Prepare(const std::string& name) override;
  void MakeAhead(const std::string& name) override;
  void MakeAheadUnder(const GameObject& root) override;
  // Turns a MakeAheadUnder root into the rasters to make: names with their raster levels.
  using Planner = std::function<std::vector<TextureCache::RasterPlan>(const GameObject& root)>;
  void SetPlanner(Planner planner) { planner_ = std::move(planner); }
  // Called at the end of ReleaseUnused, for the caches the backend keeps beside the textures.
  void SetOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }
  // One step of making what MakeAheadUnder asked for: starts the next raster, or uploads one
  // that is ready (made here when the source rasterizes on the frame's thread only). False
  // once nothing is left; `busy` tells whether a raster is still being made elsewhere.
  bool MakeNextLater(bool* busy = nullptr);
  std::size_t laterQueued() const { return later_.size() + (making_.valid() ? 1 : 0); }
  void ReleaseUnused(const std::vector<std::string>& inUse) override;
  void LetGo(const std::vector<std::string>& sounds) override;
  bool ReadyToLoop(const std::string& sound) override;
  // Whether a sound device is being opened (and will be handed to a service that replaces
  // this one), so that loops wait for it.
  void SetDeviceComing(bool coming) { deviceComing_ = coming; }
  // Makes the next queued sound, or takes the one a worker is making once it is done; false
  // once the queue is empty and none is being made.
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
  Planner planner_;
  std::function<void()> onRelease_;
  std::deque<TextureCache::RasterPlan> later_;   // rasters asked for by MakeAheadUnder
  TextureCache::RasterPlan makingPlan_;          // the one being made on a worker thread
  struct Made {
    std::shared_ptr<Texture2D> raster;
    TextureCache::UploadReady ready;
    bool drawn = false;  // into makingInto_
  };
  std::future<Made> making_;
  TextureCache::LockedArt makingInto_;  // the texture the worker draws into, if it can
  std::set<std::string, std::less<>> queuedNames_;
  int pictures_ = 0;
  int sounds_ = 0;
  bool deviceComing_ = false;
  std::string soundMaking_;  // the sound WarmUp has the worker make
};

}  // namespace fp::sdl
