#pragma once
// Device: the platform services of one engine — vibration, network reachability, ping,
// memory figures, the URL opener, the toast, the application identifier and data folder.
// Each has a harmless default (recording doubles, a forced-reachable network in tests is one
// Override away); the app installs the real backends.
//
//   Device::current().vibration().Vibrate(50);
//   Device::current().ShowToast("Not Enough Coins", ToastLength::Long);
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/MemoryInfo.h"
#include "platform/device/Ping.h"
#include "platform/device/Reachability.h"
#include "platform/device/Toast.h"
#include "platform/device/ToastOverlay.h"
#include "platform/device/UrlOpener.h"
#include "platform/device/VibrationService.h"
#include "platform/engine/EngineSystem.h"

namespace fp {

class Device : public EngineSystem {
 public:
  explicit Device(Engine& engine);
  static Device& current();

  VibrationService& vibration() { return *vibration_; }
  void SetVibration(std::unique_ptr<VibrationService> v);
  Reachability& reachability() { return reachability_; }
  UrlOpener& urlOpener() { return *urlOpener_; }
  void SetUrlOpener(std::unique_ptr<UrlOpener> opener);
  Toast& toast() { return toast_; }
  void ShowToast(std::string text, ToastLength length);
  std::shared_ptr<PingOperation> Ping(const std::string& ipv4, double timeoutSeconds = 2.0);
  // Replaces the real ICMP ping (tests answer with PingOperation::Scripted); null restores it.
  using PingStarter = std::function<std::shared_ptr<PingOperation>(const std::string& ipv4, double timeoutSeconds)>;
  void SetPingStarter(PingStarter starter) { pingStarter_ = std::move(starter); }
  // The wall clock, for the few dates the game keeps (the first-start date); tests set their own.
  std::function<std::chrono::system_clock::time_point()> wallClock;
  std::chrono::system_clock::time_point Now() const {
    return wallClock ? wallClock() : std::chrono::system_clock::now();
  }
  MemoryFigures memory() const { return MemoryInfo::Read(memInfoPath); }

  std::string applicationIdentifier = "com.fruitpress.juicemaker";
  std::filesystem::path persistentDataPath = ".";
  std::string memInfoPath = "/proc/meminfo";  // where memory() reads the figures (tests point it elsewhere)
  // The address the ad framework's connectivity probe pings (any public IPv4 host that answers;
  // the command line's --ping-target sets it).
  std::string pingTarget = "1.1.1.1";

  void AfterInput(Engine& engine) override;  // polls open pings, shows the toast on screen

 private:
  Engine& engine_;
  std::unique_ptr<VibrationService> vibration_;
  Reachability reachability_;
  std::unique_ptr<UrlOpener> urlOpener_;
  Toast toast_;
  ToastOverlay overlay_;
  std::vector<std::shared_ptr<PingOperation>> pings_;
  PingStarter pingStarter_;
};

}  // namespace fp
