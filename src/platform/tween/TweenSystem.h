#pragma once
// TweenSystem: the engine system that owns and advances every tween of one engine. Game code
// goes through Tweens and the Tween handle; this is the engine-side interface.
//
//   Start(def)                    makes a tween (it begins in the next tween phase)
//   Set... / Kill / IsActive      what the Tween handle forwards here, by id
//   KillTarget(object, complete)  every tween of an object (a game object: of its components too)
//   RunningCount()                tweens alive (delayed and paused ones included)
//
// Tweens advance in LateFrame (after routines) on the frame's deltaTime, or on
// unscaledDeltaTime for those told to use real time. A tween whose target was destroyed is
// dropped without a word. Completion actions run once every tween of the frame has been
// advanced, so they may start, kill or destroy anything.
//
// Layout, for the update of tens of thousands of tweens: one group of contiguous arrays per
// ease (32-byte hot records; what only loop ends and multi-value properties read; the
// setters of float tweens), removal by swap-and-pop; handles stay valid through a slot table
// (slot -> group, index, generation). A pass over a group first advances its ordinary records
// and evaluates the group's curve over all of them in one loop the compiler can vectorize,
// then resolves targets (remembered within the pass) and writes the values; delays, loop ends
// and the like take a full per-record path. The groups change only between passes: tweens
// started during a pass wait in a tail until it is over.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/FloatSetter.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenDef.h"

namespace fp {

class Engine;
class Object;

class TweenSystem final : public EngineSystem {
 public:
  explicit TweenSystem(Engine& engine);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of the current engine if it was ever made, else null.
  static TweenSystem* Current();

  Tween Start(TweenDef def);

  void SetDelay(TweenId id, float seconds);
  void SetEase(TweenId id, Ease ease);
  void SetLoops(TweenId id, int loops, LoopType type);
  void SetSpeedBased(TweenId id, bool on);
  void SetRealTime(TweenId id, bool on);
  void SetOnComplete(TweenId id, std::function<void()> action);
  void SetPaused(TweenId id, bool paused);
  // False if the tween had already ended.
  bool Kill(TweenId id, bool complete);
  bool IsActive(TweenId id) const;
  bool IsPlaying(TweenId id) const;

  // Return how many tweens were killed.
  int KillTarget(const Object& target, bool complete);
  int KillAll(bool complete);
  bool IsTweening(const Object& target) const;
  std::size_t RunningCount() const;

  void LateFrame(Engine& engine) override;

 private:
  struct Record;
  struct Extra;
  struct Values;
  using Setter = FloatSetter;
  struct Group {
    std::vector<Record> records;
    std::vector<Extra> extras;    // same index
    std::vector<Setter> setters;  // same index
  };
  struct Slot {
    uint32_t index = 0;       // in its group, while live
    uint32_t generation = 1;  // bumped when the tween ends
    uint8_t group = 0;        // the ease group, or kTail
  };
  struct Actions {
    std::function<float()> getter;
    std::function<void()> onComplete;
  };
  static constexpr uint8_t kTail = kEaseCount;
  static constexpr uint32_t kChunk = 256;

  Record* Find(TweenId id);
  const Record* Find(TweenId id) const;
  Record& RecordOf(uint32_t slot);
  Extra& ExtraOf(uint32_t slot);
  Setter& SetterOf(uint32_t slot);
  Actions& ActionsOf(uint32_t slot) { return (*actionChunks_[slot / kChunk])[slot % kChunk]; }
  template <class F>
  void ForEachRecord(F&& f) const;
  uint32_t AllocateSlot();
  // Appends a record to the group of its ease (outside a pass only).
  void AddToGroup(const Record& r, const Extra& x, Setter setter);
  // Swap-and-pop out of its group or the tail (outside a pass only).
  void Take(uint32_t slot);
  // Moves a record to the group of its (changed) ease (outside a pass only).
  void Regroup(uint32_t slot);
  // Ends a tween: at once, or (inside a pass or a kill) marked and removed by Compact.
  void Remove(uint32_t slot);
  void ReleaseSlot(uint32_t slot);
  void Compact();
  // Outside every pass: removes marked records, groups new ones, runs completion actions.
  void Flush();
  int KillEach(const std::vector<TweenId>& doomed, bool complete);

  Values Load(uint32_t slot);
  void Store(uint32_t slot, const Values& v);
  // Reads the start value (and a speed-based duration). False if the tween ended meanwhile.
  bool Begin(uint32_t slot, Object& target);
  // Object::Resolve, remembered within a pass (tweens often share a target).
  Object* ResolveTarget(ObjectId id);
  // The full advance of one record (delays, loop ends and all).
  void Step(Group& group, std::size_t i, float gameDt, float realDt);
  // The loop end was reached: true if the tween is done for this frame.
  bool EndLoop(uint32_t slot, Object& target);
  // Sets the final value, ends the tween and queues its completion action.
  void Finish(uint32_t slot, Object& target);
  void Complete(uint32_t slot);
  static void FinalValues(const Record& r, const Extra& x, const Values& in, float* out);
  void Apply(const Record& r, const Extra& x, Object& target, float eased);
  // False if a setter threw (the tween is then dropped).
  bool Write(uint32_t slot, const Record& r, Object& target, const float* v);
  bool CallSetter(uint32_t slot, float value);
  void SetterFailed(uint32_t slot, const std::exception& e);
  void RunPendingActions();

  std::array<Group, kEaseCount> groups_;
  std::vector<Record> tailRecords_;
  std::vector<Extra> tailExtras_;
  std::vector<std::unique_ptr<Setter>> tailSetters_;  // apart: a running setter must not move
  std::vector<Slot> slots_;
  std::vector<uint32_t> freeSlots_;
  std::vector<std::unique_ptr<std::array<Actions, kChunk>>> actionChunks_;
  std::vector<uint32_t> deadSlots_;  // tweens ended during a pass, removed after it
  std::vector<TweenId> regroup_;     // tweens whose ease changed during a pass
  std::vector<float> progress_;      // a group's progress (-1: the full path), within a pass
  std::vector<float> eased_;         // and its eased progress
  struct TargetMemo {
    ObjectId id;  // the default names no object, so it never matches
    Object* object = nullptr;
  };
  std::array<TargetMemo, 1024> targetMemo_{};  // by slot: objects made together sit close
  std::vector<std::function<void()>> pending_;  // completion actions waiting for the pass to end
  std::vector<std::function<void()>> running_;
  std::size_t live_ = 0;  // records, marked ones included
  int depth_ = 0;         // > 0 inside a pass or a kill: removals and grouping wait
  bool runningActions_ = false;
};

}  // namespace fp
