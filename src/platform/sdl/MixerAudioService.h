#pragma once
// MixerAudioService: the engine's AudioService on SDL2_mixer.
//
//   Each AudioSource has one voice: Play replaces what it played (looping if asked); Stop
//   and SetVolume act on it. PlayOneShot takes another free channel, so one-shots overlap
//   each other and the source's own voice. The listener volume scales everything at once
//   (0 silences all). Clips are synthesized by the asset source on first use (or Prepare),
//   converted to the device format and kept until ReleaseExcept drops them.
//
// Open() fails (logged by the caller) when there is no audio device; the engine then keeps
// its silent, recording service. SDL2_mixer (and the decoders behind it) is loaded by the
// first Open() that finds a device (SDL opens and closes it once to see): a game without sound
// never maps it, nor does one on a machine without a device.
#include <SDL_mixer.h>

#include <future>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/assets/AssetSource.h"
#include "platform/engine/Audio.h"

namespace fp::sdl {

class MixerAudioService final : public AudioService {
 public:
  static constexpr int kChannels = 32;

  static constexpr int kDeviceRate = 44100;  // samples per second the device is opened at

  // Opens the device; null (with `error` set) when there is none. `sounds` must outlive the service.
  static std::unique_ptr<MixerAudioService> Open(const AssetSource& sounds, const std::string& driver, std::string* error);
  // The two halves of Open: choosing the driver (on the thread that runs SDL's events), then
  // opening the device, which may run on another thread (probing for a device can take a
  // while); the service is used on the first thread once it is open.
  static void ChooseDriver(const std::string& driver);
  static std::unique_ptr<MixerAudioService> OpenDevice(const AssetSource& sounds, std::string* error);
  ~MixerAudioService() override;
  MixerAudioService(const MixerAudioService&) = delete;
  MixerAudioService& operator=(const MixerAudioService&) = delete;

  void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) override;
  void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) override;
  void Stop(ObjectId source) override;
  void SetVolume(ObjectId source, float volume) override;
  void SetListenerVolume(float volume) override;
  void Prepare(const AudioClip& clip) override;

  // Synthesizes and loads a sound of the asset source; false for unknown names. A sound being
  // synthesized in the background is waited for instead of made again.
  bool Load(std::string_view name);
  // Starts synthesizing a sound on a worker thread, one at a time, where the asset source
  // allows it; false (nothing started) if it is loaded already, unknown, failed before, the
  // source does not allow it, or another is being made.
  bool LoadInBackground(std::string_view name);
  bool synthesizing() const { return background_.valid(); }
  // Loads the sound made in the background once its synthesis is done (waiting for it if
  // `wait`); true if one was taken.
  bool FinishBackground(bool wait);
  bool IsSound(std::string_view name) const;
  // Pauses or resumes every playing channel (the window hidden or shown again); a sound started
  // while paused waits paused too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Whether a source's voice is playing but held by the pause.
  bool IsVoicePaused(ObjectId source) const;
  // Whether the sound is synthesized and converted already.
  bool IsLoaded(std::string_view name) const { return chunks_.contains(name); }
  // Frees loaded sounds not listed (and not playing right now).
  void ReleaseExcept(const std::set<std::string, std::less<>>& keep);

  std::size_t loadedCount() const { return chunks_.size(); }
  // The device-format bytes a loaded sound plays (empty if it is not loaded), and the bytes
  // all loaded sounds hold.
  std::span<const Uint8> SamplesOf(std::string_view name) const;
  std::size_t loadedBytes() const;
  int playingCount() const;
  bool IsVoicePlaying(ObjectId source) const;
  // Mixer volumes (0..128) as the device applies them: the master (listener) volume, and the
  // channel volume of a source's voice (-1 when it has none).
  int masterVolume() const;
  int voiceVolume(ObjectId source) const;

 private:
  explicit MixerAudioService(const AssetSource& sounds) : sounds_(sounds) {}
  struct Loaded {
    std::vector<int16_t> buffer;  // device-format samples (of any sample format); the chunk points into it
    Mix_Chunk* chunk = nullptr;
  };
  struct ChannelUse {
    ObjectId source;
    bool oneShot = false;
  };
  Mix_Chunk* ChunkFor(const AudioClip& clip);
  bool Adopt(std::string_view name, PcmSound pcm);
  int StartOn(Mix_Chunk* chunk, bool loop, float volume);
  static int ToMixVolume(float v);

  const AssetSource& sounds_;
  int frequency_ = 44100;
  Uint16 format_ = AUDIO_S16SYS;
  int channels_ = 2;
  std::map<std::string, Loaded, std::less<>> chunks_;
  bool paused_ = false;
  std::set<std::string, std::less<>> failed_;
  std::map<int, ChannelUse> uses_;  // what we last started on each channel
  struct Voice {
    int channel = -1;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<std::pair<uint32_t, uint32_t>, Voice> voices_;  // source -> its own voice
  bool audioSubsystem_ = false;
  std::future<PcmSound> background_;
  std::string backgroundName_;
  bool backgroundKept_ = true;  // false once a release let it go: dropped when it is done
};

}  // namespace fp::sdl
