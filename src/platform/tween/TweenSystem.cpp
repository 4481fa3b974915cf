#include "platform/tween/TweenSystem.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/tween/EaseCurves.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"

namespace fp {

namespace {

enum Flag : uint8_t {
  kStarted = 1,
  kRealTime = 2,
  kSpeedBased = 4,
  kPaused = 8,
  kDead = 16,
  kFullTurns = 32,
  kBeginning = 64,   // its getter is being read
  kBackwards = 128,  // an odd yoyo loop
};

// Frame times are floats summed frame after frame, and 60 frames of 1/60 s make a little less
// than 1 s: a delay or loop end due within this much (per second of loop) counts as due, so
// that a 1 s tween at 60 frames a second ends on frame 60, not 61.
constexpr float kSlack = 1e-5f;
float DueAt(float duration) { return duration - kSlack * (1 + duration); }
constexpr uint32_t kNoIndex = UINT32_MAX;

float Lerp(float a, float b, float t) { return a + (b - a) * t; }

uint8_t WithFlag(uint8_t flags, uint8_t flag, bool on) {
  return static_cast<uint8_t>(on ? flags | flag : flags & ~flag);
}

int ComponentCount(TweenProperty p) {
  switch (p) {
    case TweenProperty::LocalMove:
    case TweenProperty::LocalScale:
    case TweenProperty::LocalJump: return 3;
    case TweenProperty::AnchorPos: return 2;
    case TweenProperty::GraphicColor:
    case TweenProperty::SpriteColor: return 4;
    default: return 1;
  }
}

// The target's type is the one its property names (Tweens only makes matching pairs), and
// the slot and generation check found it alive, so these casts are sound.
Transform& AsTransform(Object& o) { return static_cast<Transform&>(o); }
RectTransform& AsRect(Object& o) { return static_cast<RectTransform&>(o); }
Graphic& AsGraphic(Object& o) { return static_cast<Graphic&>(o); }
SpriteRenderer& AsSprite(Object& o) { return static_cast<SpriteRenderer&>(o); }
Image& AsImage(Object& o) { return static_cast<Image&>(o); }

void BumpGeneration(uint32_t& generation) {
  if (++generation == 0) generation = 1;  // 0 stays "no tween"
}

void LogTweenError(const char* what, const std::exception& e) {
  Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
}

bool Matches(ObjectId tweenTarget, const Object& target, const GameObject* targetObject) {
  if (tweenTarget == target.id()) return true;
  if (!targetObject) return false;
  const auto* c = dynamic_cast<const Component*>(Object::Resolve(tweenTarget));
  return c && &c->gameObject() == targetObject;
}

}  // namespace

// What every frame reads.
struct TweenSystem::Record {
  ObjectId target;
  float elapsed;   // seconds into the current loop; negative while the delay runs
  float duration;  // seconds per loop (the speed, until a speed-based tween begins)
  float rate;      // 1 / duration, once begun (a multiply is cheaper than a divide)
  float a;         // start value (first component)
  float b;         // end value (first component)
  TweenProperty property;
  Ease ease;
  LoopType loopType;
  uint8_t flags;
};

// What loop ends and the properties of several values read.
struct TweenSystem::Extra {
  float a[3];  // start components 2..4; LocalJump: a[2] is the jump power; LocalRotateZ: a[0] the angle read
  float b[3];  // end components 2..4; LocalJump: b[2] is the number of jumps
  int32_t loops;      // -1: for ever
  int32_t completed;  // loops done (for loops for ever, only its parity)
  uint32_t slot;
};

// All four components of start and end, gathered from Record and Extra.
struct TweenSystem::Values {
  float a[4];
  float b[4];
};

TweenSystem::TweenSystem(Engine& /*engine*/) {
  static_assert(sizeof(Record) == 32, "two hot records a cache line");
}

TweenSystem::~TweenSystem() = default;

TweenSystem* TweenSystem::Current() {
  Engine* e = Engine::TryCurrent();
  return e ? e->FindSystem<TweenSystem>() : nullptr;
}

// Slots and records --------------------------------------------------------------------------

uint32_t TweenSystem::AllocateSlot() {
  if (!freeSlots_.empty()) {
    const uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    return slot;
  }
  const auto slot = static_cast<uint32_t>(slots_.size());
  slots_.emplace_back();
  if (slot % kChunk == 0) actionChunks_.push_back(std::make_unique<std::array<Actions, kChunk>>());
  return slot;
}

TweenSystem::Record* TweenSystem::Find(TweenId id) {
  if (id.slot >= slots_.size()) return nullptr;
  const Slot& s = slots_[id.slot];
  if (s.generation != id.generation || s.index == kNoIndex) return nullptr;
  return &RecordOf(id.slot);
}

const TweenSystem::Record* TweenSystem::Find(TweenId id) const {
  return const_cast<TweenSystem*>(this)->Find(id);
}

TweenSystem::Record& TweenSystem::RecordOf(uint32_t slot) {
  const Slot& s = slots_[slot];
  return s.group == kTail ? tailRecords_[s.index] : groups_[s.group].records[s.index];
}

TweenSystem::Extra& TweenSystem::ExtraOf(uint32_t slot) {
  const Slot& s = slots_[slot];
  return s.group == kTail ? tailExtras_[s.index] : groups_[s.group].extras[s.index];
}

TweenSystem::Setter& TweenSystem::SetterOf(uint32_t slot) {
  const Slot& s = slots_[slot];
  return s.group == kTail ? *tailSetters_[s.index] : groups_[s.group].setters[s.index];
}

template <class F>
void TweenSystem::ForEachRecord(F&& f) const {
  for (const Group& g : groups_) {
    for (std::size_t i = 0; i < g.records.size(); ++i) f(g.records[i], g.extras[i].slot);
  }
  for (std::size_t i = 0; i < tailRecords_.size(); ++i) f(tailRecords_[i], tailExtras_[i].slot);
}

void TweenSystem::AddToGroup(const Record& r, const Extra& x, Setter setter) {
  const auto e = static_cast<uint8_t>(r.ease);
  Group& g = groups_[e];
  slots_[x.slot].group = e;
  slots_[x.slot].index = static_cast<uint32_t>(g.records.size());
  g.records.push_back(r);
  g.extras.push_back(x);
  g.setters.push_back(std::move(setter));
}

void TweenSystem::Regroup(uint32_t slot) {
  const Record moved = RecordOf(slot);
  const Extra extra = ExtraOf(slot);
  Setter setter = std::move(SetterOf(slot));
  Take(slot);
  AddToGroup(moved, extra, std::move(setter));
}

void TweenSystem::Take(uint32_t slot) {
  const Slot s = slots_[slot];
  if (s.group == kTail) {
    const auto back = static_cast<uint32_t>(tailRecords_.size() - 1);
    if (s.index != back) {
      tailRecords_[s.index] = tailRecords_[back];
      tailExtras_[s.index] = tailExtras_[back];
      tailSetters_[s.index] = std::move(tailSetters_[back]);
      slots_[tailExtras_[s.index].slot].index = s.index;
    }
    tailRecords_.pop_back();
    tailExtras_.pop_back();
    tailSetters_.pop_back();
  } else {
    Group& g = groups_[s.group];
    const auto back = static_cast<uint32_t>(g.records.size() - 1);
    if (s.index != back) {
      g.records[s.index] = g.records[back];
      g.extras[s.index] = g.extras[back];
      g.setters[s.index] = std::move(g.setters[back]);
      slots_[g.extras[s.index].slot].index = s.index;
    }
    g.records.pop_back();
    g.extras.pop_back();
    g.setters.pop_back();
  }
  slots_[slot].index = kNoIndex;
}

void TweenSystem::Remove(uint32_t slot) {
  Slot& s = slots_[slot];
  BumpGeneration(s.generation);
  if (depth_ > 0) {
    // Inside a pass or a kill, records must not move and the tween's setter may be running:
    // it is only marked, and Compact removes it.
    RecordOf(slot).flags |= kDead;
    deadSlots_.push_back(slot);
    return;
  }
  Take(slot);
  --live_;
  ReleaseSlot(slot);
}

void TweenSystem::ReleaseSlot(uint32_t slot) {
  Actions& a = ActionsOf(slot);
  a.getter = nullptr;
  a.onComplete = nullptr;
  freeSlots_.push_back(slot);
}

void TweenSystem::Compact() {
  for (const uint32_t slot : deadSlots_) {
    Take(slot);
    --live_;
    ReleaseSlot(slot);
  }
  deadSlots_.clear();
  for (const TweenId id : regroup_) {
    Record* r = Find(id);
    if (r && slots_[id.slot].group != kTail && slots_[id.slot].group != static_cast<uint8_t>(r->ease)) Regroup(id.slot);
  }
  regroup_.clear();
  // What was started during the pass joins the groups, in the order it was made.
  for (std::size_t k = 0; k < tailRecords_.size(); ++k) {
    AddToGroup(tailRecords_[k], tailExtras_[k], std::move(*tailSetters_[k]));
  }
  tailRecords_.clear();
  tailExtras_.clear();
  tailSetters_.clear();
}

void TweenSystem::Flush() {
  if (depth_ > 0) return;
  Compact();
  RunPendingActions();
}

// Making and changing tweens --------------------------------------------------------------

Tween TweenSystem::Start(TweenDef def) {
  const uint32_t slot = AllocateSlot();
  Record r{};
  r.target = def.target;
  r.elapsed = 0;
  r.duration = std::max(0.0f, def.duration);
  r.b = def.end[0];
  r.property = def.property;
  r.ease = Ease::OutQuad;
  r.loopType = LoopType::Restart;
  r.flags = def.rotateMode == RotateMode::FastBeyond360 ? kFullTurns : 0;
  Extra x{};
  std::copy(def.end + 1, def.end + 4, x.b);
  x.loops = 1;
  x.completed = 0;
  x.slot = slot;
  if (def.property == TweenProperty::LocalJump) {
    x.a[2] = def.jumpPower;
    x.b[2] = static_cast<float>(std::max(1, def.jumps));
  }
  ActionsOf(slot).getter = std::move(def.getter);
  ++live_;
  if (depth_ == 0) {
    AddToGroup(r, x, std::move(def.setter));
  } else {
    // Mid-pass the groups stay as they are (a setter of theirs may be running).
    slots_[slot].group = kTail;
    slots_[slot].index = static_cast<uint32_t>(tailRecords_.size());
    tailRecords_.push_back(r);
    tailExtras_.push_back(x);
    tailSetters_.push_back(std::make_unique<Setter>(std::move(def.setter)));
  }
  return Tween(TweenId{slot, slots_[slot].generation});
}

void TweenSystem::SetDelay(TweenId id, float seconds) {
  if (Record* r = Find(id); r && !(r->flags & kStarted)) r->elapsed = -std::max(0.0f, seconds);
}

void TweenSystem::SetEase(TweenId id, Ease ease) {
  if (static_cast<int>(ease) >= kEaseCount) ease = Ease::Linear;
  Record* r = Find(id);
  if (!r || r->ease == ease) return;
  r->ease = ease;
  if (slots_[id.slot].group == kTail) return;  // grouped by its ease when the pass is over
  if (depth_ > 0) {
    regroup_.push_back(id);  // the groups stay as they are until the pass is over
    return;
  }
  Regroup(id.slot);
}

void TweenSystem::SetLoops(TweenId id, int loops, LoopType type) {
  Record* r = Find(id);
  if (!r) return;
  Extra& x = ExtraOf(id.slot);
  x.loops = loops < 0 ? -1 : std::max(1, loops);
  if (x.loops < 0) x.completed &= 1;
  r->loopType = type;
  r->flags = WithFlag(r->flags, kBackwards, type == LoopType::Yoyo && (x.completed & 1));
}

void TweenSystem::SetSpeedBased(TweenId id, bool on) {
  if (Record* r = Find(id); r && !(r->flags & kStarted)) r->flags = WithFlag(r->flags, kSpeedBased, on);
}

void TweenSystem::SetRealTime(TweenId id, bool on) {
  if (Record* r = Find(id)) r->flags = WithFlag(r->flags, kRealTime, on);
}

void TweenSystem::SetOnComplete(TweenId id, std::function<void()> action) {
  if (Find(id)) ActionsOf(id.slot).onComplete = std::move(action);
}

void TweenSystem::SetPaused(TweenId id, bool paused) {
  if (Record* r = Find(id)) r->flags = WithFlag(r->flags, kPaused, paused);
}

bool TweenSystem::IsActive(TweenId id) const { return Find(id) != nullptr; }

bool TweenSystem::IsPlaying(TweenId id) const {
  const Record* r = Find(id);
  return r && !(r->flags & kPaused);
}

bool TweenSystem::Kill(TweenId id, bool complete) {
  if (!Find(id)) return false;
  if (!complete) {
    Remove(id.slot);
    return true;
  }
  ++depth_;
  Complete(id.slot);
  --depth_;
  Flush();
  return true;
}

int TweenSystem::KillTarget(const Object& target, bool complete) {
  const auto* targetObject = dynamic_cast<const GameObject*>(&target);
  std::vector<TweenId> doomed;
  ForEachRecord([&](const Record& r, uint32_t slot) {
    if (!(r.flags & kDead) && Matches(r.target, target, targetObject)) doomed.push_back({slot, slots_[slot].generation});
  });
  return KillEach(doomed, complete);
}

int TweenSystem::KillAll(bool complete) {
  std::vector<TweenId> doomed;
  ForEachRecord([&](const Record& r, uint32_t slot) {
    if (!(r.flags & kDead)) doomed.push_back({slot, slots_[slot].generation});
  });
  return KillEach(doomed, complete);
}

int TweenSystem::KillEach(const std::vector<TweenId>& doomed, bool complete) {
  int killed = 0;
  ++depth_;  // completion actions wait until every tween named was dealt with
  for (const TweenId id : doomed) {
    if (!Find(id)) continue;  // a setter ended it meanwhile
    ++killed;
    if (complete) {
      Complete(id.slot);
    } else {
      Remove(id.slot);
    }
  }
  --depth_;
  Flush();
  return killed;
}

std::size_t TweenSystem::RunningCount() const { return live_ - deadSlots_.size(); }

bool TweenSystem::IsTweening(const Object& target) const {
  const auto* targetObject = dynamic_cast<const GameObject*>(&target);
  bool found = false;
  ForEachRecord([&](const Record& r, uint32_t) {
    found = found || (!(r.flags & kDead) && Matches(r.target, target, targetObject));
  });
  return found;
}

// Advancing ----------------------------------------------------------------------------------

namespace {

// First half of a group's pass, free of calls so that the curves of many tweens overlap:
// advances the ordinary records (begun, not paused, ended or due at a loop end, and of the
// group's ease) and writes their progress to `t`; the others get -1 and take the full path.
// Then the curve, in a loop of its own over contiguous values, which the compiler can
// vectorize for the curves without branches.
template <Ease E, class R>
void EaseGroup(R* records, std::size_t count, float* t, float* eased, float gameDt, float realDt) {
  for (std::size_t i = 0; i < count; ++i) {
    R& r = records[i];
    const float dt = (r.flags & kRealTime) ? realDt : gameDt;
    const float elapsed = r.elapsed + dt;
    if ((r.flags & (kDead | kPaused | kStarted)) == kStarted && dt > 0 && elapsed < DueAt(r.duration) &&
        r.ease == E) {
      r.elapsed = elapsed;
      // 0 < elapsed < duration here, so t is inside (0, 1) and needs no clamping. Odd yoyo
      // loops run t backwards; arithmetic rather than a branch, which would mispredict.
      const float forward = elapsed * r.rate;
      const auto backwards = static_cast<float>(r.flags >> 7);
      static_assert(kBackwards == 128);
      t[i] = forward + backwards * (1 - 2 * forward);
    } else {
      t[i] = -1;
    }
  }
  for (std::size_t i = 0; i < count; ++i) eased[i] = tween_internal::EaseInside(E, t[i]);
}

template <class R>
using EaseGroupFn = void (*)(R*, std::size_t, float*, float*, float, float);

template <class R, std::size_t... E>
constexpr std::array<EaseGroupFn<R>, sizeof...(E)> EaseGroupTable(std::index_sequence<E...>) {
  return {&EaseGroup<static_cast<Ease>(E), R>...};
}

}  // namespace

Object* TweenSystem::ResolveTarget(ObjectId id) {
  // Objects die only at the end of a frame, so what was looked up stays true for the pass.
  TargetMemo& m = targetMemo_[id.slot % targetMemo_.size()];
  if (m.id == id) return m.object;
  m.id = id;
  m.object = Object::Resolve(id);
  return m.object;
}

void TweenSystem::LateFrame(Engine& engine) {
  if (live_ == 0) return;
  targetMemo_.fill({});
  const float gameDt = engine.time().deltaTime;
  const float realDt = engine.time().unscaledDeltaTime;
  static constexpr auto kEaseGroups = EaseGroupTable<Record>(std::make_index_sequence<kEaseCount>{});
  ++depth_;
  // The groups do not change during the pass (tweens started meanwhile go to the tail and
  // join in the next frame), so records stay where they are.
  for (std::size_t e = 0; e < groups_.size(); ++e) {
    Group& group = groups_[e];
    Record* const records = group.records.data();
    const std::size_t count = group.records.size();
    if (progress_.size() < count) {
      progress_.resize(count);
      eased_.resize(count);
    }
    kEaseGroups[e](records, count, progress_.data(), eased_.data(), gameDt, realDt);
    for (std::size_t i = 0; i < count; ++i) {
      Record& r = records[i];
      if (progress_[i] < 0) [[unlikely]] {
        Step(group, i, gameDt, realDt);
        continue;
      }
      const float eased = eased_[i];
      if (r.flags & kDead) continue;  // killed by a setter earlier in this pass
      Object* target = ResolveTarget(r.target);
      if (!target) [[unlikely]] {
        Remove(group.extras[i].slot);  // its target was destroyed
        continue;
      }
      if (r.property == TweenProperty::Float) {
        // The bulk of running tweens, so the setter is called right here.
        try {
          group.setters[i](Lerp(r.a, r.b, eased));
        } catch (const std::exception& ex) {
          SetterFailed(group.extras[i].slot, ex);
        }
      } else {
        Apply(r, group.extras[i], *target, eased);
      }
    }
  }
  --depth_;
  Flush();
}

void TweenSystem::Step(Group& group, std::size_t i, float gameDt, float realDt) {
  Record& r = group.records[i];
  const uint32_t slot = group.extras[i].slot;
  if (r.flags & (kDead | kPaused)) return;
  const float dt = (r.flags & kRealTime) ? realDt : gameDt;
  if (!(dt > 0)) return;
  Object* target = Object::Resolve(r.target);
  if (!target) {
    Remove(slot);  // its target was destroyed
    return;
  }
  r.elapsed += dt;
  if (!(r.flags & kStarted)) {
    if (r.elapsed < -kSlack) return;  // still waiting out its delay
    if (!Begin(slot, *target)) return;
  }
  if (r.elapsed >= DueAt(r.duration) && EndLoop(slot, *target)) return;
  const float t = r.elapsed * r.rate;
  const float eased = tween_internal::EaseCurve(r.ease, (r.flags & kBackwards) ? 1 - t : t);
  if (r.property == TweenProperty::Float) {
    CallSetter(slot, Lerp(r.a, r.b, eased));
  } else {
    Apply(r, group.extras[i], *target, eased);
  }
}

TweenSystem::Values TweenSystem::Load(uint32_t slot) {
  const Record& r = RecordOf(slot);
  const Extra& x = ExtraOf(slot);
  return {{r.a, x.a[0], x.a[1], x.a[2]}, {r.b, x.b[0], x.b[1], x.b[2]}};
}

void TweenSystem::Store(uint32_t slot, const Values& v) {
  Record& r = RecordOf(slot);
  Extra& x = ExtraOf(slot);
  r.a = v.a[0];
  r.b = v.b[0];
  std::copy(v.a + 1, v.a + 4, x.a);
  std::copy(v.b + 1, v.b + 4, x.b);
}

bool TweenSystem::Begin(uint32_t slot, Object& target) {
  const TweenId id{slot, slots_[slot].generation};
  Record* r = Find(id);
  Values v = Load(slot);
  float* a = v.a;
  switch (r->property) {
    case TweenProperty::Float:
      r->flags |= kBeginning;
      try {
        a[0] = ActionsOf(slot).getter();
      } catch (const std::exception& e) {
        LogTweenError("getter", e);
        if (Find(id)) Remove(slot);
        return false;
      }
      break;
    case TweenProperty::LocalMoveX: a[0] = AsTransform(target).localPosition.x; break;
    case TweenProperty::LocalMoveY: a[0] = AsTransform(target).localPosition.y; break;
    case TweenProperty::LocalMoveZ: a[0] = AsTransform(target).localPosition.z; break;
    case TweenProperty::LocalMove:
    case TweenProperty::LocalJump: {
      const Vector3 p = AsTransform(target).localPosition;
      a[0] = p.x;
      a[1] = p.y;
      a[2] = p.z;
      break;
    }
    case TweenProperty::AnchorPosX: a[0] = AsRect(target).anchoredPosition().x; break;
    case TweenProperty::AnchorPosY: a[0] = AsRect(target).anchoredPosition().y; break;
    case TweenProperty::AnchorPos: {
      const Vector2 p = AsRect(target).anchoredPosition();
      a[0] = p.x;
      a[1] = p.y;
      break;
    }
    case TweenProperty::LocalScale: {
      const Vector3 s = AsTransform(target).localScale;
      a[0] = s.x;
      a[1] = s.y;
      a[2] = s.z;
      break;
    }
    case TweenProperty::LocalRotateZ: {
      const float z = AsTransform(target).localEulerAngles.z;
      a[1] = z;
      // The short way keeps the end angle as written and starts from an equal angle.
      a[0] = (r->flags & kFullTurns) ? z : v.b[0] - mathf::DeltaAngle(z, v.b[0]);
      break;
    }
    case TweenProperty::GraphicAlpha: a[0] = AsGraphic(target).color.a; break;
    case TweenProperty::SpriteAlpha: a[0] = AsSprite(target).color.a; break;
    case TweenProperty::ImageFill: a[0] = AsImage(target).fillAmount; break;
    case TweenProperty::GraphicColor:
    case TweenProperty::SpriteColor: {
      const Color c = r->property == TweenProperty::GraphicColor ? AsGraphic(target).color : AsSprite(target).color;
      a[0] = c.r;
      a[1] = c.g;
      a[2] = c.b;
      a[3] = c.a;
      break;
    }
  }
  r = Find(id);
  if (!r) return false;  // the getter killed it
  Store(slot, v);
  if (r->flags & kSpeedBased) {
    float distance = 0;
    if (r->property == TweenProperty::LocalRotateZ) {
      distance = std::fabs(v.b[0] - v.a[0]);
    } else {
      const int n = ComponentCount(r->property);
      for (int c = 0; c < n; ++c) distance += (v.b[c] - v.a[c]) * (v.b[c] - v.a[c]);
      distance = std::sqrt(distance);
    }
    const float speed = r->duration;
    r->duration = speed > 0 ? distance / speed : 0;
  }
  r->rate = r->duration > kSlack ? 1 / r->duration : 0;
  r->flags = WithFlag(r->flags, kBeginning, false);
  r->flags |= kStarted;
  r->elapsed = std::max(0.0f, r->elapsed);
  return true;
}

bool TweenSystem::EndLoop(uint32_t slot, Object& target) {
  Record& r = RecordOf(slot);
  Extra& x = ExtraOf(slot);
  if (r.duration <= kSlack) {
    if (x.loops >= 0) {
      Finish(slot, target);
    } else {
      // A zero-length loop for ever holds its end value rather than spinning.
      r.elapsed = 0;
      float v[4];
      FinalValues(r, x, Load(slot), v);
      Write(slot, r, target, v);
    }
    return true;
  }
  const float over = std::max(0.0f, r.elapsed - r.duration);
  const float skipped = std::floor(over / r.duration);  // whole loops passed within this frame
  const int64_t passed = 1 + static_cast<int64_t>(skipped);
  if (x.loops >= 0 && x.completed + passed >= x.loops) {
    Finish(slot, target);
    return true;
  }
  if (r.loopType == LoopType::Incremental) {
    Values v = Load(slot);
    const int n = ComponentCount(r.property);
    for (int c = 0; c < n; ++c) {
      const float d = v.b[c] - v.a[c];
      v.a[c] = v.b[c] + d * static_cast<float>(passed - 1);
      v.b[c] = v.a[c] + d;
    }
    Store(slot, v);
  }
  x.completed = x.loops < 0 ? static_cast<int32_t>((x.completed + passed) & 1)
                            : static_cast<int32_t>(x.completed + passed);
  r.flags = WithFlag(r.flags, kBackwards, r.loopType == LoopType::Yoyo && (x.completed & 1));
  r.elapsed = over - skipped * r.duration;
  if (!(r.elapsed >= 0 && r.elapsed < r.duration)) r.elapsed = 0;
  return false;
}

void TweenSystem::FinalValues(const Record& r, const Extra& x, const Values& in, float* out) {
  std::copy(in.b, in.b + 4, out);
  const int n = ComponentCount(r.property);
  switch (r.loopType) {
    case LoopType::Restart: break;
    case LoopType::Yoyo: {
      const bool backAtStart = x.loops >= 0 ? x.loops % 2 == 0 : (x.completed & 1) != 0;
      if (backAtStart) {
        std::copy(in.a, in.a + n, out);
        if (r.property == TweenProperty::LocalRotateZ) out[0] = in.a[1];  // the angle as it was read
      }
      break;
    }
    case LoopType::Incremental:
      if (x.loops >= 0) {
        const auto more = static_cast<float>(x.loops - x.completed - 1);
        if (more > 0) {
          for (int c = 0; c < n; ++c) out[c] = in.b[c] + (in.b[c] - in.a[c]) * more;
        }
      }
      break;
  }
}

void TweenSystem::Finish(uint32_t slot, Object& target) {
  // Always inside a pass or a kill, so Remove only marks the record and keeps the setter for
  // the last write; marked first, the tween reads as ended to a setter that kills it again.
  const Record r = RecordOf(slot);
  float v[4];
  FinalValues(r, ExtraOf(slot), Load(slot), v);
  std::function<void()> action = std::move(ActionsOf(slot).onComplete);
  Remove(slot);
  if (Write(slot, r, target, v) && action) pending_.push_back(std::move(action));
}

void TweenSystem::Complete(uint32_t slot) {
  const TweenId id{slot, slots_[slot].generation};
  const Record* r = Find(id);
  Object* target = Object::Resolve(r->target);
  if (!target) {
    Remove(slot);  // dropped, as a pass would have
    return;
  }
  if (r->flags & kBeginning) {
    Remove(slot);  // its getter asked to complete it: there is no start value to go on from
    return;
  }
  if (!(r->flags & kStarted) && !Begin(slot, *target)) return;
  if (Find(id)) Finish(slot, *target);
}

// Writing values ------------------------------------------------------------------------------

bool TweenSystem::CallSetter(uint32_t slot, float value) {
  try {
    SetterOf(slot)(value);
    return true;
  } catch (const std::exception& e) {
    SetterFailed(slot, e);
    return false;
  }
}

void TweenSystem::SetterFailed(uint32_t slot, const std::exception& e) {
  LogTweenError("setter", e);
  // Slots are not reused within a pass, so a live record here is still this tween.
  if (!(RecordOf(slot).flags & kDead)) Remove(slot);
}

void TweenSystem::Apply(const Record& r, const Extra& x, Object& target, float eased) {
  // The one-value properties are written directly: they are the bulk of running tweens.
  switch (r.property) {
    case TweenProperty::LocalMoveX: AsTransform(target).localPosition.x = Lerp(r.a, r.b, eased); return;
    case TweenProperty::LocalMoveY: AsTransform(target).localPosition.y = Lerp(r.a, r.b, eased); return;
    case TweenProperty::LocalMoveZ: AsTransform(target).localPosition.z = Lerp(r.a, r.b, eased); return;
    case TweenProperty::LocalRotateZ: AsTransform(target).localEulerAngles.z = Lerp(r.a, r.b, eased); return;
    case TweenProperty::GraphicAlpha: AsGraphic(target).color.a = Lerp(r.a, r.b, eased); return;
    case TweenProperty::SpriteAlpha: AsSprite(target).color.a = Lerp(r.a, r.b, eased); return;
    default: break;
  }
  float v[4] = {Lerp(r.a, r.b, eased), Lerp(x.a[0], x.b[0], eased), Lerp(x.a[1], x.b[1], eased),
                Lerp(x.a[2], x.b[2], eased)};
  if (r.property == TweenProperty::LocalJump) {
    // Parabolic hops over the straight line: 4u(1-u) peaks at 1 mid-hop and is 0 at landings.
    const float jumps = x.b[2];
    const float phase = std::clamp(eased, 0.0f, 1.0f) * jumps;
    const float u = phase - std::floor(phase);
    v[1] += x.a[2] * 4 * u * (1 - u);
  }
  Write(x.slot, r, target, v);
}

bool TweenSystem::Write(uint32_t slot, const Record& r, Object& target, const float* v) {
  switch (r.property) {
    case TweenProperty::Float: return CallSetter(slot, v[0]);
    case TweenProperty::LocalMoveX: AsTransform(target).localPosition.x = v[0]; break;
    case TweenProperty::LocalMoveY: AsTransform(target).localPosition.y = v[0]; break;
    case TweenProperty::LocalMoveZ: AsTransform(target).localPosition.z = v[0]; break;
    case TweenProperty::LocalMove:
    case TweenProperty::LocalJump: AsTransform(target).localPosition = {v[0], v[1], v[2]}; break;
    case TweenProperty::AnchorPosX: {
      RectTransform& rt = AsRect(target);
      rt.set_anchoredPosition({v[0], rt.anchoredPosition().y});
      break;
    }
    case TweenProperty::AnchorPosY: {
      RectTransform& rt = AsRect(target);
      rt.set_anchoredPosition({rt.anchoredPosition().x, v[0]});
      break;
    }
    case TweenProperty::AnchorPos: AsRect(target).set_anchoredPosition({v[0], v[1]}); break;
    case TweenProperty::LocalScale: AsTransform(target).localScale = {v[0], v[1], v[2]}; break;
    case TweenProperty::LocalRotateZ: AsTransform(target).localEulerAngles.z = v[0]; break;
    case TweenProperty::GraphicAlpha: AsGraphic(target).color.a = v[0]; break;
    case TweenProperty::SpriteAlpha: AsSprite(target).color.a = v[0]; break;
    case TweenProperty::ImageFill: AsImage(target).fillAmount = std::clamp(v[0], 0.0f, 1.0f); break;
    case TweenProperty::GraphicColor: AsGraphic(target).color = {v[0], v[1], v[2], v[3]}; break;
    case TweenProperty::SpriteColor: AsSprite(target).color = {v[0], v[1], v[2], v[3]}; break;
  }
  return true;
}

// Completion actions ---------------------------------------------------------------------------

void TweenSystem::RunPendingActions() {
  if (runningActions_) return;  // the outer call runs what was queued meanwhile
  runningActions_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{runningActions_};
  while (!pending_.empty()) {
    running_.swap(pending_);
    for (std::function<void()>& action : running_) {
      try {
        action();
      } catch (const std::exception& e) {
        LogTweenError("completion action", e);
      }
    }
    running_.clear();
  }
}

}  // namespace fp
