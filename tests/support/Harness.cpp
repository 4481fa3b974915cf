/*
 * Owns one engine, wires the test doubles into it and turns test calls into queued pointer events
 * and ticks. Input only takes effect when frames are stepped, so a press or release must be
 * followed by a step before its result can be read. Calls that rely on engine-wide statics make
 * this engine current first.
 */
#include "support/Harness.h"

#include "platform/device/Device.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RectTransform.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace fp::test {

Harness::Harness(HarnessOptions options) : frameTime_(options.frameTime) {
  if (options.quietLog) Log::SetConsole(false);
  prefs_ = options.prefs ? std::move(options.prefs) : PrefStore::InMemory();
  EngineConfig config;
  config.randomSeed = options.seed;
  engine_ = std::make_unique<Engine>(config);
  // The engine gets a bare pointer; prefs_ keeps ownership and is declared before engine_, so it
  // outlives it.
  engine_->System<PlayerPrefs>().Install(prefs_.get());
  engine_->System<Analytics>().Install(analytics_.Sinks());
  engine_->System<EventSystem>();
  // The network is there unless a test takes it away, so no machine's own network decides.
  engine_->System<Device>().reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  pointer_ = {static_cast<float>(config.screenWidth) / 2, static_cast<float>(config.screenHeight) / 2};
}

Harness::~Harness() {
  // The engine goes first, while log_ and the doubles still exist and before the console is
  // switched back on.
  engine_.reset();
  Log::SetConsole(true);
}

void Harness::Register(std::string name, SceneBuilder builder) {
  engine_->scenes().Register(name, std::move(builder));
  // This is a copy of the list, changed and then set back, so build order follows the order of
  // registration.
  auto list = engine_->scenes().buildList();
  list.push_back(std::move(name));
  engine_->scenes().SetBuildList(std::move(list));
}

bool Harness::Load(std::string_view name) {
  engine_->MakeCurrent();
  return engine_->scenes().LoadSceneNow(name);
}

void Harness::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->Tick(frameTime_);
}

void Harness::StepSeconds(double seconds) {
  // The end is fixed once, and the small tolerance absorbs rounding: half a second at 1/60 s
  // should take 30 frames, not a 31st because the sum fell a hair short. Zero or negative seconds
  // step nothing.
  const double end = engine_->time().realtimeSinceStartup + seconds;
  while (engine_->time().realtimeSinceStartup + 1e-9 < end) Step();
}

// The condition is tested before each step and once more after the last, so with maxFrames 2 it is
// tested up to three times, and with 0 once without stepping.
bool Harness::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

void Harness::Press(Vector2 screen) {
  // Remembered so that Release lifts the pointer where it went down.
  pointer_ = screen;
  pressed_ = true;
  engine_->input().Queue({InputEvent::Type::PointerDown, 0, screen});
}

void Harness::Press() { Press(pointer_); }

void Harness::Release() {
  if (!pressed_) return;
  pressed_ = false;
  engine_->input().Queue({InputEvent::Type::PointerUp, 0, pointer_});
}

void Harness::Hold(int frames) {
  // A pointer already down is not pressed again, so Press followed by Hold(10) queues a single
  // down event.
  if (!pressed_) Press();
  Step(frames);
}

GameObject* Harness::Find(std::string_view path) const {
  // The active scene wins when both hold the same path.
  if (GameObject* go = engine_->scenes().active().Find(path)) return go;
  return engine_->scenes().persistent().Find(path);
}

Vector2 Harness::ScreenPositionOf(const GameObject& go) const {
  engine_->MakeCurrent();
  Vector2 world = go.transform().position().xy();
  if (const RectTransform* rt = go.rectTransform()) {
    const Rect r = rt->rect();
    // A rect's position is its pivot, which need not be its middle, so the local centre is mapped
    // to world space instead.
    world = rt->localToWorld().Apply(r.center());
  }
  return Camera::WorldToScreenPoint({world.x, world.y, 0}).xy();
}

bool Harness::Click(std::string_view path) {
  GameObject* go = Find(path);
  if (!go) {
    Log::Error("Harness: no object at " + std::string(path));
    return false;
  }
  auto* button = go->GetComponent<Button>();
  if (!button) {
    Log::Error("Harness: " + std::string(path) + " has no Button");
    return false;
  }
  // Count clicks through a listener added for the duration of this call.
  int fired = 0;
  // The click may destroy the button, so afterwards it is reached through this reference and not
  // the raw pointer.
  Ref<Button> ref(*button);
  const std::size_t listeners = button->onClick.listenerCount();
  button->onClick.AddListener([&fired] { ++fired; });
  const Vector2 at = ScreenPositionOf(*go);
  // Only a warning: the press still goes ahead, and the listener decides the result.
  if (EventSystem::current().ButtonAt(at) != button) {
    Log::Warning("Harness: " + std::string(path) + " is covered or off screen at its centre");
  }
  Press(at);
  // This step puts the press and the release in separate frames.
  Step();
  Release();
  Step();
  if (Button* b = ref.get()) {
    // Drop our counting listener again, keeping the scene's own ones (a click may have
    // changed them; ours is the last unless the click added more).
    if (b->onClick.listenerCount() == listeners + 1) b->onClick.RemoveLast();
  }
  return fired > 0;
}

}  // namespace fp::test
