#pragma once
// Analytics: where game code finds the four analytics sinks. Each may be missing (null): a
// report to a missing sink is dropped, as the game expects. The installer owns the sinks and
// keeps them alive while installed. Main thread only.
//
//   Analytics::Install({&engine, &design, &report, &revenue});   Analytics::Install({});
//   if (auto* s = Analytics::EventReport()) s->ReportEvent("Mixora Data1", p);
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

class Analytics {
 public:
  Analytics() = delete;
  static void Install(AnalyticsSinks sinks);
  static const AnalyticsSinks& Installed();
  static EngineAnalyticsSink* Engine() { return Installed().engine; }
  static DesignEventSink* Design() { return Installed().design; }
  static EventReportSink* EventReport() { return Installed().eventReport; }
  static RevenueSink* Revenue() { return Installed().revenue; }
};

}  // namespace fp
