// Cost of the network layer inside the frame: an empty frame, a frame while downloads stream
// from a local server (the client's non-blocking poll runs in every frame), and the JSON
// reader on a settings-sized document.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/JsonReader.h"
#include "platform/net/LocalHttpServer.h"
#include "support/Harness.h"

namespace {

using fp::test::LocalHttpServer;

// A body that trickles: 64 KiB chunks with a short pause, so the transfer stays open.
void AddTrickle(LocalHttpServer& s) {
  s.server().Get("/trickle", [&s](const httplib::Request&, httplib::Response& r) {
    r.set_chunked_content_provider("application/octet-stream", [&s](size_t, httplib::DataSink& sink) {
      const std::string chunk(64 * 1024, 'x');
      for (int i = 0; i < 4000; ++i) {
        if (!sink.write(chunk.data(), chunk.size())) return false;
        s.Stall(0.0005);
      }
      sink.done();
      return true;
    });
  });
}

void BM_Frame_Idle(benchmark::State& state) {
  fp::test::Harness h;
  fp::HttpClient::current();
  for (auto _ : state) h.Step();
}
BENCHMARK(BM_Frame_Idle)->Unit(benchmark::kMicrosecond);

void BM_Frame_WhileDownloading(benchmark::State& state) {
  LocalHttpServer server;
  AddTrickle(server);
  server.Start();
  fp::test::Harness h;
  fp::HttpLimits limits;
  limits.maxBodyBytes = std::size_t{1} << 30;
  limits.totalTimeoutSeconds = 600;
  std::vector<std::shared_ptr<fp::WebRequest>> open;
  const auto downloads = static_cast<std::size_t>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    for (auto& r : open) {
      if (r->isDone()) {
        bytes += r->downloadedBytes();
        r.reset();
      }
    }
    std::erase(open, nullptr);
    while (open.size() < downloads) open.push_back(fp::HttpClient::current().Get(server.Url("/trickle"), limits));
    h.Step();
  }
  for (auto& r : open) bytes += r->downloadedBytes();
  state.counters["open"] = static_cast<double>(fp::HttpClient::current().openRequests());
  state.counters["MiB/s"] = benchmark::Counter(static_cast<double>(bytes) / (1 << 20), benchmark::Counter::kIsRate);
  open.clear();
  h.Step();
}
BENCHMARK(BM_Frame_WhileDownloading)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_Json_SettingsDocument(benchmark::State& state) {
  std::string doc = "{";
  for (int i = 0; i < 40; ++i) doc += "\"key" + std::to_string(i) + "\": \"value " + std::to_string(i) + "\", ";
  doc += "\"showAds\": true}";
  for (auto _ : state) {
    std::string error;
    auto v = fp::JsonReader::Parse(doc, error);
    benchmark::DoNotOptimize(v);
  }
  state.counters["bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_Json_SettingsDocument)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
