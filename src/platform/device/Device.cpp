/*
 * Routes toast, ping, vibration and link requests to services owned by one engine. Toasts and
 * pings are only started by their calls. AfterInput then carries them on, refreshing the overlay,
 * reaping opener processes and polling pings.
 */
#include "platform/device/Device.h"

#include "platform/engine/Engine.h"

namespace fp {

Device::Device(Engine& engine)
    : engine_(engine), vibration_(std::make_unique<VibrationService>()), urlOpener_(std::make_unique<UrlOpener>()) {}

Device& Device::current() { return Engine::Current().System<Device>(); }

void Device::SetVibration(std::unique_ptr<VibrationService> v) {
  vibration_ = v ? std::move(v) : std::make_unique<VibrationService>();
}

void Device::SetUrlOpener(std::unique_ptr<UrlOpener> opener) {
  urlOpener_ = opener ? std::move(opener) : std::make_unique<UrlOpener>();
}

void Device::ShowToast(std::string text, ToastLength length) {
  toast_.Show(std::move(text), length, engine_.time().realtimeSinceStartup);
}

std::shared_ptr<PingOperation> Device::Ping(const std::string& ipv4, double timeoutSeconds) {
  auto p = pingStarter_ ? pingStarter_(ipv4, timeoutSeconds) : std::make_shared<PingOperation>(ipv4, timeoutSeconds);
  // A starter that returns null gives a scripted ping, which stays open until Answer or Lose.
  if (!p) p = PingOperation::Scripted(ipv4);
  if (!p->isDone()) pings_.push_back(p);
  return p;
}

void Device::AfterInput(Engine& engine) {
  if (!toast_.history().empty()) overlay_.Present(toast_.Visible(engine.time().realtimeSinceStartup));
  urlOpener_->Reap();
  for (auto& p : pings_) p->Poll();
  // Polling comes first, so a ping that finishes now leaves the list in the same pass.
  std::erase_if(pings_, [](const auto& p) { return p->isDone(); });
}

}  // namespace fp
