#include "platform/sdl/MixerAudioService.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "platform/engine/Log.h"

namespace fp::sdl {
namespace {
std::pair<uint32_t, uint32_t> Key(ObjectId id) { return {id.slot, id.generation}; }

constexpr int kFrameBytes = 2 * static_cast<int>(sizeof(int16_t));  // a stereo frame of the device

// A mono sample as it is heard on each side: as SDL's conversion of a mono sound to stereo
// made it, through a float in [-1, 1] scaled back by 32767. SDL converts four frames at a time
// and rounds those to the nearest (halves to even): -20000 is heard as -19999, -32768 as
// -32767, 16416 stays 16416; the last frames of a sound that do not fill four it converts one
// at a time and cuts towards zero (1000 is heard as 999, -32768 stays). The game's mono sounds
// have always sounded so.
int16_t Rounded(int16_t sample) {
  return static_cast<int16_t>(std::lrint(static_cast<float>(sample) * (1.0f / 32768.0f) * 32767.0f));
}
int16_t CutTowardsZero(int16_t sample) {
  const float f = static_cast<float>(sample) * (1.0f / 32768.0f);
  return f <= -1.0f ? int16_t{-32768} : static_cast<int16_t>(f * 32767.0f);
}
constexpr std::size_t kFramesConvertedTogether = 4;
}  // namespace

// Holds the callback off while the frame's thread changes what it reads.
class MixerAudioService::DeviceLock {
 public:
  explicit DeviceLock(std::uint32_t device) : device_(device) { SDL_LockAudioDevice(device_); }
  ~DeviceLock() { SDL_UnlockAudioDevice(device_); }
  DeviceLock(const DeviceLock&) = delete;
  DeviceLock& operator=(const DeviceLock&) = delete;

 private:
  std::uint32_t device_;
};

std::unique_ptr<MixerAudioService> MixerAudioService::Open(const AssetSource& sounds, const std::string& driver,
                                                           std::string* error) {
  ChooseDriver(driver);
  return OpenDevice(sounds, error);
}

void MixerAudioService::ChooseDriver(const std::string& driver) {
  if (driver.empty()) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, driver.c_str());
  }
}

std::unique_ptr<MixerAudioService> MixerAudioService::OpenDevice(const AssetSource& sounds, std::string* error) {
  std::unique_ptr<MixerAudioService> s(new MixerAudioService(sounds));
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  s->audioSubsystem_ = true;
  SDL_AudioSpec want{};
  want.freq = kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  want.callback = &MixerAudioService::Fill;
  want.userdata = s.get();
  // No change allowed: the callback always mixes this format, and SDL converts it for a
  // device that plays another.
  s->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
  if (s->device_ == 0) {
    if (error) *error = SDL_GetError();
    return nullptr;  // the destructor closes the subsystem again
  }
  SDL_PauseAudioDevice(s->device_, 0);
  return s;
}

MixerAudioService::~MixerAudioService() {
  if (background_.valid()) background_.wait();
  if (!audioSubsystem_) return;
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // the callback has ended once this returns
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioService::Fill(void* self, std::uint8_t* stream, int len) {
  static_cast<MixerAudioService*>(self)->Mix(stream, len);
}

void MixerAudioService::HoldDevice() { SDL_PauseAudioDevice(device_, 1); }

void MixerAudioService::MixNext(std::span<std::uint8_t> out) {
  const DeviceLock lock(device_);
  Mix(out.data(), static_cast<int>(out.size()));
}

void MixerAudioService::Mix(std::uint8_t* stream, int len) {
  std::memset(stream, 0, static_cast<std::size_t>(len));
  if (paused_) return;
  const int frames = len / kFrameBytes;
  for (Channel& c : channels_) {
    if (c.sound == nullptr) continue;
    const int volume = c.volume * master_ / kMaxVolume;
    int done = 0;
    while (done < frames && c.sound != nullptr) {
      const int channels = c.sound->channels;
      const std::size_t left = (c.sound->samples.size() - c.next) / static_cast<std::size_t>(channels);
      const int n = static_cast<int>(std::min<std::size_t>(left, static_cast<std::size_t>(frames - done)));
      MixChannel(c, stream + static_cast<std::ptrdiff_t>(done) * kFrameBytes, n, volume);
      c.next += static_cast<std::size_t>(n) * static_cast<std::size_t>(channels);
      done += n;
      if (c.next >= c.sound->samples.size()) {
        c.next = 0;
        if (!c.loop) c.sound = nullptr;  // a one-shot's end frees its channel
      }
    }
  }
}

// Adds `frames` frames of the channel's sound from where it is, scaled by `volume`, with
// clipping. A mono sound goes to both sides, through a small stereo piece at a time.
void MixerAudioService::MixChannel(Channel& c, std::uint8_t* stream, int frames, int volume) {
  if (volume <= 0 || frames <= 0) return;  // silent, but the channel moves on all the same
  const int16_t* from = c.sound->samples.data() + c.next;
  if (c.sound->channels == 2) {
    SDL_MixAudioFormat(stream, reinterpret_cast<const std::uint8_t*>(from), AUDIO_S16SYS,
                       static_cast<Uint32>(frames * kFrameBytes), volume);
    return;
  }
  const std::size_t total = c.sound->samples.size();
  const std::size_t rounded = total - total % kFramesConvertedTogether;  // frames heard rounded
  const int piece = static_cast<int>(stereo_.size() / 2);
  for (int at = 0; at < frames; at += piece) {
    const int n = std::min(piece, frames - at);
    for (int i = 0; i < n; ++i) {
      const std::size_t frame = c.next + static_cast<std::size_t>(at + i);
      const int16_t heard = frame < rounded ? Rounded(from[at + i]) : CutTowardsZero(from[at + i]);
      stereo_[2 * i] = stereo_[2 * i + 1] = heard;
    }
    SDL_MixAudioFormat(stream + static_cast<std::ptrdiff_t>(at) * kFrameBytes, reinterpret_cast<const std::uint8_t*>(stereo_.data()),
                       AUDIO_S16SYS, static_cast<Uint32>(n * kFrameBytes), volume);
  }
}

int MixerAudioService::ToMixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * kMaxVolume));
}

void MixerAudioService::SetPaused(bool paused) {
  const DeviceLock lock(device_);
  paused_ = paused;
}

bool MixerAudioService::IsSound(std::string_view name) const { return source_.FindSound(name).has_value(); }

bool MixerAudioService::Load(std::string_view name) {
  if (sounds_.contains(name)) return true;
  if (failed_.contains(name)) return false;
  if (background_.valid() && backgroundName_ == name) {
    backgroundKept_ = true;  // wanted now, whatever a release said
    FinishBackground(true);
    return sounds_.contains(name);
  }
  if (!IsSound(name)) {
    failed_.insert(std::string(name));
    Log::Error("no sound named '" + std::string(name) + "': plays as silence");
    return false;
  }
  return Adopt(name, source_.SynthesizeSound(name));
}

bool MixerAudioService::LoadInBackground(std::string_view name) {
  if (background_.valid() || sounds_.contains(name) || failed_.contains(name) || !source_.SynthesizesOnAnyThread() ||
      !IsSound(name)) {
    return false;
  }
  backgroundName_ = std::string(name);
  backgroundKept_ = true;
  background_ = std::async(std::launch::async, [&source = source_, n = backgroundName_] { return source.SynthesizeSound(n); });
  return true;
}

bool MixerAudioService::FinishBackground(bool wait) {
  if (!background_.valid()) return false;
  if (!wait && background_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  PcmSound pcm = background_.get();
  const std::string name = std::move(backgroundName_);
  backgroundName_.clear();
  if (!backgroundKept_ || sounds_.contains(name)) return false;
  return Adopt(name, std::move(pcm));
}

// Keeps the samples as they come. A sound made at another rate than the device's is converted
// to the device's own stereo format instead, resampled and widened in one go.
bool MixerAudioService::Adopt(std::string_view name, PcmSound pcm) {
  const auto fail = [&](const std::string& why) {
    failed_.insert(std::string(name));
    Log::Error("sound '" + std::string(name) + "' could not be converted: " + why);
    return false;
  };
  if (pcm.samples.empty() || (pcm.channels != 1 && pcm.channels != 2)) return fail("no 16-bit mono or stereo samples");
  if (pcm.sampleRate != kDeviceRate) {
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, AUDIO_S16SYS, 2, kDeviceRate) < 0) {
      return fail(SDL_GetError());
    }
    // Converted in a buffer of its own, which the conversion may need bigger than the samples;
    // the room it did not use is not kept with the sound (a resampled one fills well under
    // its len_mult).
    const std::size_t bytes = pcm.samples.size() * sizeof(int16_t);
    std::vector<int16_t> converted(pcm.samples.size() * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(converted.data(), pcm.samples.data(), bytes);
    pcm.samples = {};
    cvt.len = static_cast<int>(bytes);
    cvt.buf = reinterpret_cast<Uint8*>(converted.data());
    if (SDL_ConvertAudio(&cvt) < 0) return fail(SDL_GetError());
    converted.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(int16_t));
    converted.shrink_to_fit();
    pcm.samples = std::move(converted);
    pcm.channels = 2;
    if (pcm.samples.size() < 2) return fail("nothing left once resampled");
  }
  // A partial frame at the end would never play.
  pcm.samples.resize(pcm.samples.size() - pcm.samples.size() % static_cast<std::size_t>(pcm.channels));
  sounds_[std::string(name)] = Sound{std::move(pcm.samples), pcm.channels};
  return true;
}

std::span<const std::uint8_t> MixerAudioService::SamplesOf(std::string_view name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return {};
  const std::vector<int16_t>& s = it->second.samples;
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size() * sizeof(int16_t)};
}

int MixerAudioService::ChannelsOf(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? 0 : it->second.channels;
}

std::size_t MixerAudioService::loadedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, sound] : sounds_) bytes += sound.samples.capacity() * sizeof(int16_t);
  return bytes;
}

const MixerAudioService::Sound* MixerAudioService::SoundFor(const AudioClip& clip) {
  if (!clip || !Load(clip.name())) return nullptr;
  return &sounds_.find(clip.name())->second;
}

int MixerAudioService::StartOn(const Sound* sound, bool loop, float volume) {
  const DeviceLock lock(device_);
  for (int ch = 0; ch < kChannels; ++ch) {
    Channel& c = channels_[static_cast<std::size_t>(ch)];
    if (c.sound != nullptr) continue;
    c = Channel{sound, 0, loop, ToMixVolume(volume), ++starts_};
    return ch;
  }
  return -1;  // every channel busy: this sound is dropped
}

void MixerAudioService::Play(ObjectId source, const AudioClip& clip, float volume, bool loop) {
  Stop(source);
  const Sound* sound = SoundFor(clip);
  if (!sound) return;
  const int ch = StartOn(sound, loop, volume);
  if (ch < 0) return;
  voices_[Key(source)] = {ch, starts_};
}

void MixerAudioService::PlayOneShot(ObjectId, const AudioClip& clip, float volume) {
  if (const Sound* sound = SoundFor(clip)) StartOn(sound, false, volume);
}

const MixerAudioService::Channel* MixerAudioService::VoiceChannel(ObjectId source) const {
  auto it = voices_.find(Key(source));
  if (it == voices_.end()) return nullptr;
  const Channel& c = channels_[static_cast<std::size_t>(it->second.channel)];
  return c.sound != nullptr && c.start == it->second.start ? &c : nullptr;
}

bool MixerAudioService::IsVoicePlaying(ObjectId source) const {
  const DeviceLock lock(device_);
  return VoiceChannel(source) != nullptr;
}

bool MixerAudioService::IsVoicePaused(ObjectId source) const {
  const DeviceLock lock(device_);
  return VoiceChannel(source) != nullptr && paused_;
}

int MixerAudioService::voiceVolume(ObjectId source) const {
  const DeviceLock lock(device_);
  const Channel* c = VoiceChannel(source);
  return c ? c->volume : -1;
}

void MixerAudioService::Stop(ObjectId source) {
  auto it = voices_.find(Key(source));
  if (it == voices_.end()) return;
  {
    const DeviceLock lock(device_);
    if (VoiceChannel(source) != nullptr) channels_[static_cast<std::size_t>(it->second.channel)].sound = nullptr;
  }
  voices_.erase(it);
}

void MixerAudioService::SetVolume(ObjectId source, float volume) {
  const DeviceLock lock(device_);
  auto it = voices_.find(Key(source));
  if (VoiceChannel(source) != nullptr) channels_[static_cast<std::size_t>(it->second.channel)].volume = ToMixVolume(volume);
}

void MixerAudioService::SetListenerVolume(float volume) {
  const DeviceLock lock(device_);
  master_ = ToMixVolume(volume);
}

void MixerAudioService::Prepare(const AudioClip& clip) {
  if (clip) Load(clip.name());
}

int MixerAudioService::masterVolume() const { return master_; }

int MixerAudioService::playingCount() const {
  const DeviceLock lock(device_);
  return static_cast<int>(std::count_if(channels_.begin(), channels_.end(), [](const Channel& c) { return c.sound != nullptr; }));
}

void MixerAudioService::ReleaseExcept(const std::set<std::string, std::less<>>& keep) {
  if (background_.valid() && !keep.contains(backgroundName_)) backgroundKept_ = false;
  std::vector<decltype(sounds_)::node_type> dropped;  // freed once the callback may run again
  {
    const DeviceLock lock(device_);
    for (auto it = sounds_.begin(); it != sounds_.end();) {
      const Sound* sound = &it->second;
      const bool playing = std::any_of(channels_.begin(), channels_.end(), [&](const Channel& c) { return c.sound == sound; });
      if (keep.contains(it->first) || playing) {
        ++it;
        continue;
      }
      dropped.push_back(sounds_.extract(it++));
    }
    // Voices that ended are forgotten (none of them plays a sound let go).
    std::erase_if(voices_, [&](const auto& kv) {
      const Channel& c = channels_[static_cast<std::size_t>(kv.second.channel)];
      return c.sound == nullptr || c.start != kv.second.start;
    });
  }
}

void MixerAudioService::Release(const std::set<std::string, std::less<>>& names) {
  std::set<std::string, std::less<>> keep;
  for (const auto& [name, sound] : sounds_) {
    if (!names.contains(name)) keep.insert(name);
  }
  if (background_.valid() && !names.contains(backgroundName_)) keep.insert(backgroundName_);
  ReleaseExcept(keep);
}

}  // namespace fp::sdl
