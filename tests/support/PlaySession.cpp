#include "support/PlaySession.h"

#include "level/MainController.h"
#include "platform/device/Device.h"
#include "platform/engine/Random.h"
#include "platform/sdk/RemoteSettings.h"
#include "scenes/SceneCatalog.h"

namespace fp::test {
namespace {
// The level's Start, then the juice-order routine's first wait (0.01 s).
constexpr int kOrderFrames = 3;
}  // namespace

PlaySession::PlaySession(HarnessOptions options) : h(std::move(options)) {
  h.engine().System<Device>().reachability().Override(NetworkReachability::ReachableViaLocalAreaNetwork);
  h.engine().System<RemoteSettings>().LoadText(kShippedRemoteSettings, "the test's shipped settings");
  SceneCatalog::RegisterAll(h.engine().scenes());
}

MainController& PlaySession::Boot() {
  if (!booted_) {
    booted_ = true;
    h.Load(SceneCatalog::kSplash);
    // The splash hands over to the level scene at the end of a frame; its set-up runs in the next.
    h.StepUntil([] { return MainController::_Instance.get() != nullptr; }, 600);
    h.Step();
  }
  return controller();
}

MainController& PlaySession::StartLevel(int level, uint32_t seed) {
  h.prefs().SetInt("LevelNum", level);
  Random::InitState(seed);
  Boot();
  Random::InitState(seed);
  h.Load(SceneCatalog::kJuiceMaking);
  h.Step(kOrderFrames);
  return controller();
}

MainController& PlaySession::Reload() {
  h.Load(SceneCatalog::kJuiceMaking);
  h.Step();
  return controller();
}

MainController& PlaySession::controller() const { return *MainController::_Instance; }

}  // namespace fp::test
