#pragma once
// Analytics: the analytics sinks of one engine, and where game code finds the current
// engine's. Each sink may be missing (null): a report to a missing sink is dropped, as the game
// expects. The installer owns the sinks and keeps them alive while installed; a new engine
// starts with none. Main thread only.
//
//   engine.System<Analytics>().Install({&engineSink, &design, &report, &revenue});
//   if (auto* s = Analytics::EventReport()) s->ReportEvent("Mixora Data1", p);
#include "platform/engine/EngineSystem.h"

namespace fp {

class EngineAnalyticsSink;
class DesignEventSink;
class EventReportSink;
class RevenueSink;

struct AnalyticsSinks {
  EngineAnalyticsSink* engine = nullptr;
  DesignEventSink* design = nullptr;
  EventReportSink* eventReport = nullptr;
  RevenueSink* revenue = nullptr;
};

class Analytics : public EngineSystem {
 public:
  explicit Analytics(fp::Engine& engine);

  void Install(AnalyticsSinks sinks) { sinks_ = sinks; }
  const AnalyticsSinks& sinks() const { return sinks_; }

  // The current engine's sinks (all null with no engine running).
  static const AnalyticsSinks& Installed();
  static EngineAnalyticsSink* Engine() { return Installed().engine; }
  static DesignEventSink* Design() { return Installed().design; }
  static EventReportSink* EventReport() { return Installed().eventReport; }
  static RevenueSink* Revenue() { return Installed().revenue; }

 private:
  AnalyticsSinks sinks_;
};

}  // namespace fp
