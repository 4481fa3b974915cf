#include "flow/raminfo.h"

#include <charconv>

#include "platform/device/Device.h"
#include "platform/engine/EngineResets.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {
// The memory class belongs to one run: scene loads keep it, a new engine starts unclassified.
const bool kMemoryClassReset = EngineResets::Add([] {
  raminfo::onlyAdmob = false;
  raminfo::ADs_Init = true;
  raminfo::InfoRam.clear();
});
}  // namespace

void raminfo::MyStart() {
  const MemoryFigures figures = Device::current().memory();
  if (figures.availableKB < 0) {
    Log::Error("Could not get Memory Info");
    return;
  }
  InfoRam = std::to_string(figures.availableKB / 1024);
  int megabytes = 0;
  const auto [end, ec] = std::from_chars(InfoRam.data(), InfoRam.data() + InfoRam.size(), megabytes);
  (void)end;
  if (ec != std::errc()) megabytes = kBothNetworksMB;  // more than an int holds: plenty
  CheckRamStatus(megabytes);
}

void raminfo::CheckRamStatus(int num) {
  if (num >= kBothNetworksMB) {
    ADs_Init = true;
    onlyAdmob = false;
  } else if (num >= kAnyAdsMB) {
    ADs_Init = true;
    onlyAdmob = true;
  } else {
    ADs_Init = false;
  }
}

}  // namespace fp
