// Cold start of the game program: from exec to a rendered frame written out (the offscreen
// screenshot mode), with the child's peak resident memory.
// Each iteration starts a fresh process with an empty data folder.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

extern char** environ;

namespace {

long RunOnce(const std::filesystem::path& dir, const std::string& at) {
  std::filesystem::remove_all(dir);
  std::string program = FP_GAME_BINARY;
  std::string data = dir.string();
  std::string shot = (dir.parent_path() / "startup.png").string();
  std::string a1 = "--headless", a2 = "--quiet", a3 = "--data-dir", a4 = "--screenshot", a5 = "--at", a6 = at;
  char* argv[] = {program.data(), a1.data(), a2.data(), a3.data(), data.data(), a4.data(), shot.data(), a5.data(), a6.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return -1;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? usage.ru_maxrss : -1;
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / ("fp-startup-" + std::to_string(getpid())) / "data";
  std::filesystem::create_directories(dir.parent_path());
  long peakKb = 0;
  for (auto _ : state) {
    const long kb = RunOnce(dir, std::to_string(static_cast<double>(state.range(0)) / 1000.0));
    if (kb < 0) {
      state.SkipWithError("the game did not start cleanly");
      break;
    }
    peakKb = std::max(peakKb, kb);
  }
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  std::filesystem::remove_all(dir.parent_path());
}
// Arg: the game time of the frame, in ms: 0 is the splash card, 100 the first level frame.
BENCHMARK(BM_ColdStartToFirstFrame)->Arg(0)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
