#include "platform/sdl/MixerAudioService.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "platform/engine/Log.h"
#include "platform/engine/SharedLibrary.h"

namespace fp::sdl {
namespace {
std::pair<uint32_t, uint32_t> Key(ObjectId id) { return {id.slot, id.generation}; }

// The SDL2_mixer functions the service calls, looked up once the library is loaded.
struct Mixer {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize);
  int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
  int (*AllocateChannels)(int numchans);
  int (*MasterVolume)(int volume);
  int (*Volume)(int channel, int volume);
  int (*HaltChannel)(int channel);
  void (*FreeChunk)(Mix_Chunk* chunk);
  void (*CloseAudio)();
  void (*Pause)(int channel);
  void (*Resume)(int channel);
  int (*Paused)(int channel);
  Mix_Chunk* (*QuickLoad_RAW)(Uint8* mem, Uint32 len);
  int (*Playing)(int channel);
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks);
  Mix_Chunk* (*GetChunk)(int channel);
};

std::atomic<bool> mixerLoaded{false};

// SDL2_mixer, loaded once; null (the reason in `error`) if it cannot be.
const Mixer* LoadMixer(std::string* error) {
  static std::string failure;
  static const Mixer* loaded = []() -> const Mixer* {
    SharedLibrary lib;
    std::string why;
    if (!lib.Open({"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, &why)) {
      failure = "SDL2_mixer could not be loaded: " + why;
      return nullptr;
    }
    static Mixer m;
    lib.Find(m.OpenAudio, "Mix_OpenAudio");
    lib.Find(m.QuerySpec, "Mix_QuerySpec");
    lib.Find(m.AllocateChannels, "Mix_AllocateChannels");
    lib.Find(m.MasterVolume, "Mix_MasterVolume");
    lib.Find(m.Volume, "Mix_Volume");
    lib.Find(m.HaltChannel, "Mix_HaltChannel");
    lib.Find(m.FreeChunk, "Mix_FreeChunk");
    lib.Find(m.CloseAudio, "Mix_CloseAudio");
    lib.Find(m.Pause, "Mix_Pause");
    lib.Find(m.Resume, "Mix_Resume");
    lib.Find(m.Paused, "Mix_Paused");
    lib.Find(m.QuickLoad_RAW, "Mix_QuickLoad_RAW");
    lib.Find(m.Playing, "Mix_Playing");
    lib.Find(m.PlayChannelTimed, "Mix_PlayChannelTimed");
    lib.Find(m.GetChunk, "Mix_GetChunk");
    if (!lib.complete()) {
      failure = "the SDL2_mixer found lacks functions the game needs";
      return nullptr;
    }
    mixerLoaded = true;
    return &m;
  }();
  if (!loaded && error) *error = failure;
  return loaded;
}

// SDL2_mixer once a service has opened the device.
const Mixer& Mix() { return *LoadMixer(nullptr); }

// Whether an output device opens at all, asked of SDL itself: SDL2_mixer maps a few dozen
// decoder libraries (fluidsynth, glib, readline, ...), which a machine without a device
// would only load to put aside.
bool DeviceOpens(std::string* error) {
  SDL_AudioSpec want{};
  want.freq = MixerAudioService::kDeviceRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_ANY_CHANGE);
  if (device == 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  SDL_CloseAudioDevice(device);
  return true;
}
}  // namespace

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
  if (!mixerLoaded && !DeviceOpens(error)) return nullptr;
  if (!LoadMixer(error)) return nullptr;
  if (Mix().OpenAudio(kDeviceRate, AUDIO_S16SYS, 2, 1024) != 0) {
    if (error) *error = SDL_GetError();
    return nullptr;  // the destructor closes the subsystem again
  }
  Mix().QuerySpec(&s->frequency_, &s->format_, &s->channels_);
  Mix().AllocateChannels(kChannels);
  Mix().MasterVolume(MIX_MAX_VOLUME);
  return s;
}

MixerAudioService::~MixerAudioService() {
  if (background_.valid()) background_.wait();
  if (!audioSubsystem_) return;
  if (mixerLoaded && LoadMixer(nullptr) && Mix().QuerySpec(nullptr, nullptr, nullptr)) {
    Mix().HaltChannel(-1);
    for (auto& [name, loaded] : chunks_) Mix().FreeChunk(loaded.chunk);
    chunks_.clear();
    Mix().CloseAudio();
  }
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioService::ToMixVolume(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

void MixerAudioService::SetPaused(bool paused) {
  paused_ = paused;
  if (paused) {
    Mix().Pause(-1);
  } else {
    Mix().Resume(-1);
  }
}

bool MixerAudioService::IsSound(std::string_view name) const { return sounds_.FindSound(name).has_value(); }

bool MixerAudioService::Load(std::string_view name) {
  if (chunks_.contains(name)) return true;
  if (failed_.contains(name)) return false;
  if (background_.valid() && backgroundName_ == name) {
    backgroundKept_ = true;  // wanted now, whatever a release said
    FinishBackground(true);
    return chunks_.contains(name);
  }
  if (!IsSound(name)) {
    failed_.insert(std::string(name));
    Log::Error("no sound named '" + std::string(name) + "': plays as silence");
    return false;
  }
  return Adopt(name, sounds_.SynthesizeSound(name));
}

bool MixerAudioService::LoadInBackground(std::string_view name) {
  if (background_.valid() || chunks_.contains(name) || failed_.contains(name) || !sounds_.SynthesizesOnAnyThread() ||
      !IsSound(name)) {
    return false;
  }
  backgroundName_ = std::string(name);
  backgroundKept_ = true;
  background_ = std::async(std::launch::async, [&source = sounds_, n = backgroundName_] { return source.SynthesizeSound(n); });
  return true;
}

bool MixerAudioService::FinishBackground(bool wait) {
  if (!background_.valid()) return false;
  if (!wait && background_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  PcmSound pcm = background_.get();
  const std::string name = std::move(backgroundName_);
  backgroundName_.clear();
  if (!backgroundKept_ || chunks_.contains(name)) return false;
  return Adopt(name, std::move(pcm));
}

bool MixerAudioService::Adopt(std::string_view name, PcmSound pcm) {
  SDL_AudioCVT cvt;
  if (pcm.samples.empty() || SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(pcm.channels), pcm.sampleRate, format_,
                                               static_cast<Uint8>(channels_), frequency_) < 0) {
    failed_.insert(std::string(name));
    Log::Error("sound '" + std::string(name) + "' could not be converted: " + SDL_GetError());
    return false;
  }
  Loaded& loaded = chunks_[std::string(name)];
  const int bytes = static_cast<int>(pcm.samples.size() * sizeof(int16_t));
  int length = bytes;
  if (cvt.needed) {
    // Converted in a buffer of its own, which the conversion may need bigger than the samples.
    const std::size_t room = static_cast<std::size_t>(bytes) * static_cast<std::size_t>(std::max(1, cvt.len_mult));
    loaded.buffer.resize((room + sizeof(int16_t) - 1) / sizeof(int16_t));
    std::memcpy(loaded.buffer.data(), pcm.samples.data(), static_cast<std::size_t>(bytes));
    pcm.samples = {};
    cvt.len = bytes;
    cvt.buf = reinterpret_cast<Uint8*>(loaded.buffer.data());
    SDL_ConvertAudio(&cvt);
    length = cvt.len_cvt;
    // The room the conversion did not use is not kept with the sound (a resampled one fills
    // well under its len_mult).
    loaded.buffer.resize((static_cast<std::size_t>(length) + sizeof(int16_t) - 1) / sizeof(int16_t));
    loaded.buffer.shrink_to_fit();
  } else {
    // Already in the device's format: the synthesized samples are the chunk's, not copied.
    loaded.buffer = std::move(pcm.samples);
  }
  loaded.chunk = Mix().QuickLoad_RAW(reinterpret_cast<Uint8*>(loaded.buffer.data()), static_cast<Uint32>(length));
  if (!loaded.chunk) {
    Log::Error("sound '" + std::string(name) + "' could not be loaded: " + SDL_GetError());
    chunks_.erase(chunks_.find(name));
    failed_.insert(std::string(name));
    return false;
  }
  return true;
}

std::span<const Uint8> MixerAudioService::SamplesOf(std::string_view name) const {
  auto it = chunks_.find(name);
  if (it == chunks_.end()) return {};
  return {it->second.chunk->abuf, it->second.chunk->alen};
}

std::size_t MixerAudioService::loadedBytes() const {
  std::size_t bytes = 0;
  for (const auto& [name, loaded] : chunks_) bytes += loaded.buffer.capacity() * sizeof(int16_t);
  return bytes;
}

Mix_Chunk* MixerAudioService::ChunkFor(const AudioClip& clip) {
  if (!clip || !Load(clip.name())) return nullptr;
  return chunks_.find(clip.name())->second.chunk;
}

int MixerAudioService::StartOn(Mix_Chunk* chunk, bool loop, float volume) {
  for (int ch = 0; ch < kChannels; ++ch) {
    if (Mix().Playing(ch)) continue;
    // Volume first, so the clip's first samples already play at it.
    Mix().Volume(ch, ToMixVolume(volume));
    const int started = Mix().PlayChannelTimed(ch, chunk, loop ? -1 : 0, -1);
    if (started >= 0 && paused_) Mix().Pause(started);
    return started;
  }
  return -1;  // every channel busy: this sound is dropped
}

void MixerAudioService::Play(ObjectId source, const AudioClip& clip, float volume, bool loop) {
  Stop(source);
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int ch = StartOn(chunk, loop, volume);
  if (ch < 0) return;
  uses_[ch] = {source, false};
  voices_[Key(source)] = {ch, chunk};
}

void MixerAudioService::PlayOneShot(ObjectId source, const AudioClip& clip, float volume) {
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return;
  const int ch = StartOn(chunk, false, volume);
  if (ch >= 0) uses_[ch] = {source, true};
}

bool MixerAudioService::IsVoicePlaying(ObjectId source) const {
  auto it = voices_.find(Key(source));
  if (it == voices_.end()) return false;
  const int ch = it->second.channel;
  auto use = uses_.find(ch);
  return use != uses_.end() && use->second.source == source && !use->second.oneShot && Mix().Playing(ch) &&
         Mix().GetChunk(ch) == it->second.chunk;
}

bool MixerAudioService::IsVoicePaused(ObjectId source) const {
  return IsVoicePlaying(source) && Mix().Paused(voices_.find(Key(source))->second.channel) == 1;
}

int MixerAudioService::voiceVolume(ObjectId source) const {
  if (!IsVoicePlaying(source)) return -1;
  return Mix().Volume(voices_.find(Key(source))->second.channel, -1);
}

void MixerAudioService::Stop(ObjectId source) {
  auto it = voices_.find(Key(source));
  if (it == voices_.end()) return;
  if (IsVoicePlaying(source)) Mix().HaltChannel(it->second.channel);
  voices_.erase(it);
}

void MixerAudioService::SetVolume(ObjectId source, float volume) {
  if (!IsVoicePlaying(source)) return;
  Mix().Volume(voices_.find(Key(source))->second.channel, ToMixVolume(volume));
}

void MixerAudioService::SetListenerVolume(float volume) { Mix().MasterVolume(ToMixVolume(volume)); }

void MixerAudioService::Prepare(const AudioClip& clip) {
  if (clip) Load(clip.name());
}

int MixerAudioService::masterVolume() const { return Mix().MasterVolume(-1); }

int MixerAudioService::playingCount() const { return Mix().Playing(-1); }

void MixerAudioService::ReleaseExcept(const std::set<std::string, std::less<>>& keep) {
  if (background_.valid() && !keep.contains(backgroundName_)) backgroundKept_ = false;
  for (auto it = chunks_.begin(); it != chunks_.end();) {
    Mix_Chunk* chunk = it->second.chunk;
    bool playing = false;
    for (int ch = 0; ch < kChannels; ++ch) playing = playing || (Mix().Playing(ch) && Mix().GetChunk(ch) == chunk);
    if (keep.contains(it->first) || playing) {
      ++it;
      continue;
    }
    std::erase_if(voices_, [&](const auto& kv) { return kv.second.chunk == chunk; });
    Mix().FreeChunk(chunk);
    it = chunks_.erase(it);
  }
}

}  // namespace fp::sdl
