#pragma once
// Audio as the game sees it: clips, sources and the global listener volume.
//
//   AudioClip::Named("coin_add")      a synthesized sound of the game's sound bank
//   AudioSource: clip, volume, loop, mute, playOnAwake; Play, Stop, isPlaying, PlayOneShot
//                (one-shots overlap each other and the source's own clip)
//   AudioListener::set_volume(0)      silences everything at once
// The engine hands every request to its AudioService; the SDL backend mixes them, the headless
// one only keeps the record that tests read.
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Behaviour.h"

namespace fp {

struct AudioClipData {
  std::string name;
  float length = 0;  // seconds
  bool loopable = false;
};

class AudioClip {
 public:
  AudioClip() = default;
  static AudioClip Named(std::string_view name);
  using Metrics = bool (*)(std::string_view name, float& lengthSeconds, bool& loopable);
  static void InstallMetrics(Metrics metrics);

  explicit operator bool() const { return data_ != nullptr; }
  const std::string& name() const;
  float length() const { return data_ ? data_->length : 0.0f; }
  bool operator==(const AudioClip& o) const { return data_ == o.data_; }

 private:
  explicit AudioClip(std::shared_ptr<const AudioClipData> d) : data_(std::move(d)) {}
  std::shared_ptr<const AudioClipData> data_;
};

class AudioSource;

// What the engine asks of the audio device. Volumes passed are the source's own (0..1); the
// service applies the listener volume.
class AudioService {
 public:
  virtual ~AudioService() = default;
  // Starts `clip` on the source's voice (replacing what that voice played).
  virtual void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) = 0;
  // Starts an extra overlapping voice that ends with its clip.
  virtual void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) = 0;
  virtual void Stop(ObjectId source) = 0;
  virtual void SetVolume(ObjectId source, float volume) = 0;
  virtual void SetListenerVolume(float volume) = 0;
  virtual void Prepare(const AudioClip& /*clip*/) {}
};

// The headless service: plays nothing, records every request with its effective volume. It
// counts every request for as long as it runs, but keeps only the latest ones themselves (a
// game played for hours would otherwise hold each sound it ever asked for).
class RecordingAudioService : public AudioService {
 public:
  struct Played {
    std::string clip;
    float volume;           // the source's volume
    float effectiveVolume;  // after the listener volume
    bool loop;
    bool oneShot;
    uint64_t frame;
  };
  void Play(ObjectId source, const AudioClip& clip, float volume, bool loop) override;
  void PlayOneShot(ObjectId source, const AudioClip& clip, float volume) override;
  void Stop(ObjectId source) override;
  void SetVolume(ObjectId, float) override {}
  void SetListenerVolume(float volume) override { listener_ = volume; }

  // At least the latest kKept requests, oldest first (at most twice as many).
  static constexpr std::size_t kKept = 256;
  const std::vector<Played>& played() const { return played_; }
  // Requests of `clip` since the start or the last Clear().
  int CountOf(std::string_view clip) const;
  // Requests that would be heard (effective volume above zero) since the start or the last Clear().
  int AudibleCount() const { return audible_; }
  void Clear();

 private:
  void Record(Played p);

  std::vector<Played> played_;
  std::map<std::string, int, std::less<>> counts_;
  int audible_ = 0;
  float listener_ = 1;
};

class AudioSource : public Behaviour {
 public:
  AudioClip clip;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool playOnAwake = false;

  // A loop whose sound is not made yet (the asset service's ReadyToLoop) does not hold the
  // frame while it is made: the source plays from then on (isPlaying) and its voice starts at
  // the first frame at which the sound is ready. Anything else starts at once.
  void Play();
  void Stop();
  void PlayOneShot(const AudioClip& oneShot, float volumeScale = 1);
  // Playing: started and not stopped, and either looping or not past the clip's length.
  bool isPlaying() const;
  void set_volume(float v);

  void OnEnable() override;  // playOnAwake plays each time the source comes alive
  void OnDisable() override;
  void OnDestroy() override;
  // A source names its clip until it is switched off (its object deactivated or destroyed, or
  // itself disabled) after having been on: the part of the scene it belongs to has ended. A
  // looping one then lets its clip go (Scenes::SoundSwitchedOff); switched on again, it names
  // the clip again and has it made ahead again.
  void CollectAssets(std::vector<std::string>& out) const override {
    if (clip && !switchedOff_) out.push_back(clip.name());
  }
  std::string TypeName() const override { return "AudioSource"; }

 private:
  friend class Engine;
  float EffectiveVolume() const { return mute ? 0.0f : volume; }
  void StartVoice();
  bool playing_ = false;
  bool waiting_ = false;  // playing, its voice waiting for the sound to be made
  bool switchedOff_ = false;
  double startedAt_ = 0;
};

class AudioListener {
 public:
  static float volume();
  static void set_volume(float v);
};

}  // namespace fp
