#pragma once
// MixerAudioService: the engine's AudioService, mixed by the game itself on SDL's audio callback.
//
//   Each AudioSource has one voice: Play replaces what it played (looping if asked); Stop
//   and SetVolume act on it. PlayOneShot takes another free channel, so one-shots overlap
//   each other and the source's own voice. The listener volume scales everything at once
//   (0 silences all). Clips are synthesized by the asset source on first use (or Prepare)
//   and kept as it gives them (a mono sound stays mono, written to both sides as it is mixed;
//   only one made at another rate than the device's is converted, to the device's stereo)
//   until ReleaseExcept drops them.
//
// The device plays 16-bit stereo at kDeviceRate (SDL converts for the hardware). Its callback
// runs on SDL's audio thread and mixes the channels in order, each scaled by its volume times
// the master volume over kMaxVolume and added with clipping at the 16-bit limits
// (SDL_MixAudioFormat). Everything the callback reads is changed under the device's lock, and
// a sound is freed only while no channel plays it.
//
// Open() fails (logged by the caller) when there is no audio device; the engine then keeps
// its silent, recording service.
#include <array>
#include <cstdint>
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
  static constexpr int kMaxVolume = 128;     // channel and master volumes run 0..kMaxVolume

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
  // Whether a load of the sound failed (it plays as silence).
  bool HasFailed(std::string_view name) const { return failed_.contains(name); }
  // Pauses or resumes every playing channel (the window hidden or shown again); a sound started
  // while paused waits paused too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Whether a source's voice is playing but held by the pause.
  bool IsVoicePaused(ObjectId source) const;
  // Whether the sound is synthesized (and, made at another rate, converted) already.
  bool IsLoaded(std::string_view name) const { return sounds_.contains(name); }
  // Frees loaded sounds not listed (and not playing right now).
  void ReleaseExcept(const std::set<std::string, std::less<>>& keep);
  // Frees the listed sounds that are loaded (and not playing right now); one of them being
  // made in the background is dropped once done.
  void Release(const std::set<std::string, std::less<>>& names);

  std::size_t loadedCount() const { return sounds_.size(); }
  // The 16-bit samples a loaded sound plays, as bytes (empty if it is not loaded), its
  // channels (0 if not loaded), and the bytes all loaded sounds hold.
  std::span<const std::uint8_t> SamplesOf(std::string_view name) const;
  int ChannelsOf(std::string_view name) const;
  std::size_t loadedBytes() const;
  int playingCount() const;
  bool IsVoicePlaying(ObjectId source) const;
  // Volumes (0..kMaxVolume) as the mix applies them: the master (listener) volume, and the
  // channel volume of a source's voice (-1 when it has none).
  int masterVolume() const;
  int voiceVolume(ObjectId source) const;

  // For looking at the mix itself: HoldDevice stops the device pulling it (it plays silence
  // from then on), and MixNext mixes the next bytes of the stream (16-bit stereo frames) into
  // `out` as the device's callback would.
  void HoldDevice();
  void MixNext(std::span<std::uint8_t> out);

 private:
  explicit MixerAudioService(const AssetSource& sounds) : source_(sounds) {}
  struct Sound {
    std::vector<int16_t> samples;  // interleaved by frame
    int channels = 1;
  };
  // What plays on one channel; free while `sound` is null. Written by the frame's thread under
  // the device's lock, advanced (and freed at a one-shot's end) by the callback.
  struct Channel {
    const Sound* sound = nullptr;
    std::size_t next = 0;  // the next sample to mix
    bool loop = false;
    int volume = kMaxVolume;
    std::uint64_t start = 0;  // which start this is, to tell a voice's own play from a later one
  };
  struct Voice {
    int channel = -1;
    std::uint64_t start = 0;
  };
  class DeviceLock;

  static void Fill(void* self, std::uint8_t* stream, int len);
  void Mix(std::uint8_t* stream, int len);
  void MixChannel(Channel& c, std::uint8_t* stream, int frames, int volume);
  const Sound* SoundFor(const AudioClip& clip);
  bool Adopt(std::string_view name, PcmSound pcm);
  int StartOn(const Sound* sound, bool loop, float volume);
  const Channel* VoiceChannel(ObjectId source) const;  // under the lock
  static int ToMixVolume(float v);

  const AssetSource& source_;
  std::uint32_t device_ = 0;
  bool audioSubsystem_ = false;
  std::map<std::string, Sound, std::less<>> sounds_;
  std::set<std::string, std::less<>> failed_;
  std::map<std::pair<uint32_t, uint32_t>, Voice> voices_;  // source -> its own voice
  std::future<PcmSound> background_;
  std::string backgroundName_;
  bool backgroundKept_ = true;  // false once a release let it go: dropped when it is done

  // The callback's state (read there under the device's lock).
  std::array<Channel, kChannels> channels_{};
  int master_ = kMaxVolume;
  bool paused_ = false;
  std::uint64_t starts_ = 0;
  std::array<int16_t, 2 * 256> stereo_{};  // a mono sound written to both sides, a piece at a time
};

}  // namespace fp::sdl
