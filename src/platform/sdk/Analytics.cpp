#include "platform/sdk/Analytics.h"

namespace fp {
namespace {
AnalyticsSinks& Slot() {
  static AnalyticsSinks sinks;
  return sinks;
}
}  // namespace

void Analytics::Install(AnalyticsSinks sinks) { Slot() = sinks; }
const AnalyticsSinks& Analytics::Installed() { return Slot(); }

}  // namespace fp
