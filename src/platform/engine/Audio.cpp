/*
 * Hands out shared clips, records sound requests, and lets sources drive whichever service the
 * engine holds. A source's Play starts its voice at once or, for a loop whose sound is not ready,
 * queues the source with the engine, which calls StartVoice in a later frame. playing_ and
 * waiting_ carry the state between the two; Stop clears both, so a queued start is dropped.
 */
#include "platform/engine/Audio.h"

#include <algorithm>
#include <map>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace fp {
namespace {
AudioClip::Metrics g_clipMetrics = nullptr;

std::map<std::string, std::shared_ptr<const AudioClipData>, std::less<>>& Clips() {
  static std::map<std::string, std::shared_ptr<const AudioClipData>, std::less<>> clips;
  return clips;
}
}  // namespace

// Clips of one name share one data object, which lets operator== compare pointers; the metrics run
// only when the table has no entry yet.
AudioClip AudioClip::Named(std::string_view name) {
  auto& map = Clips();
  if (auto it = map.find(name); it != map.end()) return AudioClip(it->second);
  auto d = std::make_shared<AudioClipData>();
  d->name = std::string(name);
  if (g_clipMetrics) g_clipMetrics(name, d->length, d->loopable);
  map.emplace(std::string(name), d);
  return AudioClip(d);
}

void AudioClip::InstallMetrics(Metrics metrics) {
  g_clipMetrics = metrics;
  // Later lookups measure again; clips already handed out keep their old data and differ from new
  // ones of the same name.
  Clips().clear();
}

const std::string& AudioClip::name() const {
  static const std::string empty;
  return data_ ? data_->name : empty;
}

void RecordingAudioService::Play(ObjectId, const AudioClip& clip, float volume, bool loop) {
  Record({clip.name(), volume, volume * listener_, loop, false, Engine::Current().time().frameCount});
}

void RecordingAudioService::PlayOneShot(ObjectId, const AudioClip& clip, float volume) {
  Record({clip.name(), volume, volume * listener_, false, true, Engine::Current().time().frameCount});
}

void RecordingAudioService::Record(Played p) {
  // With the listener at 0, a sound of volume 0.5 has effective volume 0: it counts for its clip
  // but not as audible.
  if (p.effectiveVolume > 0) ++audible_;
  auto count = counts_.find(p.clip);
  if (count == counts_.end()) count = counts_.emplace(p.clip, 0).first;
  ++count->second;
  // Dropping the older half at once keeps the cost of a request constant.
  if (played_.size() >= 2 * kKept) played_.erase(played_.begin(), played_.end() - kKept);
  played_.push_back(std::move(p));
}

void RecordingAudioService::Clear() {
  played_.clear();
  counts_.clear();
  audible_ = 0;
}

void RecordingAudioService::Stop(ObjectId) {}

int RecordingAudioService::CountOf(std::string_view clip) const {
  const auto count = counts_.find(clip);
  return count == counts_.end() ? 0 : count->second;
}

void AudioSource::OnEnable() {
  if (switchedOff_) {
    switchedOff_ = false;
    if (clip) Engine::Current().assets().Prepare(clip.name());
  }
  if (playOnAwake) Play();
}

void AudioSource::Play() {
  if (!clip) return;
  Engine& engine = Engine::Current();
  startedAt_ = engine.time().realtimeSinceStartup;
  if (loop && !engine.assets().ReadyToLoop(clip.name())) {
    if (playing_ && !waiting_) engine.audio().Stop(id());  // what it played is replaced
    playing_ = true;
    // Waiting already means queued with the engine, so a repeated Play must not queue the source
    // again.
    if (!waiting_) engine.WaitForLoop(*this);
    waiting_ = true;
    return;
  }
  playing_ = true;
  waiting_ = false;
  StartVoice();
}

void AudioSource::StartVoice() { Engine::Current().audio().Play(id(), clip, EffectiveVolume(), loop); }

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  waiting_ = false;
  Engine::Current().audio().Stop(id());
}

void AudioSource::PlayOneShot(const AudioClip& oneShot, float volumeScale) {
  if (!oneShot) return;
  Engine::Current().audio().PlayOneShot(id(), oneShot, EffectiveVolume() * volumeScale);
}

bool AudioSource::isPlaying() const {
  if (!playing_) return false;
  if (loop) return true;
  // Real time also runs at time scale 0. A 2 s clip started at 10 s still plays at 11.9 s and has
  // ended at 12 s.
  const double elapsed = Engine::Current().time().realtimeSinceStartup - startedAt_;
  return elapsed < static_cast<double>(clip.length());
}

void AudioSource::set_volume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  Engine::Current().audio().SetVolume(id(), EffectiveVolume());
}

void AudioSource::OnDisable() {
  Stop();
  // From here CollectAssets leaves the clip out, so this source no longer names it when the scenes
  // are told.
  switchedOff_ = true;
  if (loop && clip) Engine::Current().scenes().SoundSwitchedOff(clip.name());
}
void AudioSource::OnDestroy() { Stop(); }

float AudioListener::volume() { return Engine::Current().listenerVolume(); }
void AudioListener::set_volume(float v) {
  Engine& e = Engine::Current();
  e.SetListenerVolume(std::clamp(v, 0.0f, 1.0f));
}

}  // namespace fp
