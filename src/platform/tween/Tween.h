#pragma once
// Tween: the handle of one running tween, returned by the Tweens calls. Its setters chain:
//
//   Tweens::LocalMoveY(transform(), 3.94f, 0.5f).SetDelay(0.2f).SetEase(Ease::OutBack)
//       .SetLoops(-1, LoopType::Yoyo).OnComplete([this] { ... });
//
// A handle names its tween by slot and generation: once the tween has completed or been
// killed (or its target died) every call is a harmless no-op and the queries read false.
// A default handle names nothing. Handles act on the tween system of the current engine.
//
// Setters that shape the start (SetDelay, SetSpeedBased) only count before the tween begins,
// that is on the frame it was made; the others may be changed at any time.
#include <cstdint>
#include <functional>

#include "platform/tween/Ease.h"

namespace fp {

enum class LoopType : uint8_t {
  Restart,      // each loop starts again from the start value
  Yoyo,         // odd loops play backwards, to the start value
  Incremental,  // each loop adds (end - start) again
};

struct TweenId {
  uint32_t slot = 0;
  uint32_t generation = 0;  // 0 names nothing
  constexpr bool operator==(const TweenId&) const = default;
};

class Tween {
 public:
  Tween() = default;
  explicit Tween(TweenId id) : id_(id) {}

  // Seconds of wait before the tween begins (and reads its start value). Default 0.
  Tween& SetDelay(float seconds);
  // Default Ease::OutQuad.
  Tween& SetEase(Ease ease);
  // Number of loops (1 by default; -1 for ever) and how each loop follows the previous one.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // The duration given becomes a speed in units per second (degrees for rotation): each
  // loop lasts distance / speed, measured when the tween begins.
  Tween& SetSpeedBased(bool on = true);
  // Runs on real (unscaled) time, so it keeps going while the time scale is 0.
  Tween& SetRealTime(bool on = true);
  // Runs once after the last loop, after the end value was set; never for a killed tween
  // (unless killed with complete). It may start or kill tweens and destroy objects.
  Tween& OnComplete(std::function<void()> action);

  // Stops the tween where it is; with complete, sets its end value and runs its action.
  void Kill(bool complete = false);
  void Pause();
  void Play();

  // Not yet completed, killed or dropped (delayed and paused tweens are active).
  bool IsActive() const;
  // Active and not paused.
  bool IsPlaying() const;
  TweenId id() const { return id_; }

 private:
  TweenId id_;
};

}  // namespace fp
