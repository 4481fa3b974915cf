// Cold start of the game program: from exec to a rendered frame written out (the offscreen
// screenshot mode, its PNG quickly compressed), with the child's peak resident memory. In the
// same run a bare SDL2 program (an offscreen frame, one texture drawn) gives the floor no SDL2
// game beats on this machine right now; the ratios to it are the figures to watch.
// Each iteration starts fresh processes, the game with an empty data folder.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "flow/SplashObj.h"

extern char** environ;

namespace {

struct Run {
  double seconds = -1;
  long peakKb = -1;
};

Run Spawn(std::vector<std::string> args) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), usage.ru_maxrss};
}

// FP_STARTUP_GAME names another build of the game to measure (a before and after on one run).
std::string GameBinary() {
  const char* other = std::getenv("FP_STARTUP_GAME");
  return other && *other ? other : FP_GAME_BINARY;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// Runs the game with `args` (after the headless, data-folder and screenshot options) and the
// bare program, once per iteration, and prints medians, peaks and the ratios.
void Measure(benchmark::State& state, const std::vector<std::string>& args) {
  const auto dir = std::filesystem::temp_directory_path() / ("fp-startup-" + std::to_string(getpid())) / "data";
  std::filesystem::create_directories(dir.parent_path());
  const std::string shot = (dir.parent_path() / "startup.png").string();
  std::vector<double> game, bare;
  long peakKb = 0, barePeakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::vector<std::string> cmd = {GameBinary(), "--headless", "--quiet", "--data-dir", dir.string(), "--screenshot", shot};
    cmd.insert(cmd.end(), args.begin(), args.end());
    const Run g = Spawn(cmd);
    const Run b = Spawn({FP_BARE_BINARY});
    if (g.seconds < 0 || b.seconds < 0) {
      state.SkipWithError("the game or the bare program did not start cleanly");
      break;
    }
    state.SetIterationTime(g.seconds);
    game.push_back(g.seconds);
    bare.push_back(b.seconds);
    peakKb = std::max(peakKb, g.peakKb);
    barePeakKb = std::max(barePeakKb, b.peakKb);
  }
  state.counters["game_ms_median"] = Median(game) * 1000;
  state.counters["bare_ms_median"] = Median(bare) * 1000;
  state.counters["start_ratio"] = Median(bare) > 0 ? Median(game) / Median(bare) : 0;
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["bare_peak_rss_MB"] = static_cast<double>(barePeakKb) / 1024.0;
  state.counters["memory_ratio"] = barePeakKb > 0 ? static_cast<double>(peakKb) / static_cast<double>(barePeakKb) : 0;
  std::filesystem::remove_all(dir.parent_path());
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  Measure(state, {"--at", std::to_string(static_cast<double>(state.range(0)) / 1000.0)});
}
// Arg: the game time of the frame, in ms: 0 is the splash card, 100 the first frame after it.
BENCHMARK(BM_ColdStartToFirstFrame)->Arg(0)->Arg(100)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// A seeded level played by the built-in player up to the given second: its peak memory is the
// level's (the pictures it has drawn by then, the frame, the screenshot's read-back).
void BM_LevelPeak(benchmark::State& state) {
  Measure(state, {"--seed", "7", "--autoplay", "--at", std::to_string(state.range(0))});
}
BENCHMARK(BM_LevelPeak)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The window as the player meets it: from exec to the first presented frame of "JuiceMaking"
// (the game logs it with the monotonic clock's time), less the splash's designed wait; sound
// on and whatever audio the machine has (none here). Beside it, the bare program opening its
// window. Needs a display (run under xvfb-run).
double WindowStartSeconds(const std::filesystem::path& dataDir) {
  std::string data = dataDir.string();
  std::vector<std::string> args = {GameBinary(), "--data-dir", data};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  const double start = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return -1;
  }
  const std::string mark = "first frame of scene \"JuiceMaking\" shown at ";
  std::string text;
  double shownAt = -1;
  char buf[4096];
  for (ssize_t n; shownAt < 0 && (n = read(out[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
    if (const auto at = text.find(mark); at != std::string::npos && text.find('\n', at) != std::string::npos) {
      shownAt = std::strtod(text.c_str() + at + mark.size(), nullptr) / 1000.0;
    }
  }
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  return shownAt < 0 ? -1 : shownAt - start - static_cast<double>(fp::SplashObj::kDelay);
}

void BM_WindowStartToLevel(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("fp-window-" + std::to_string(getpid())) / "data";
  std::vector<double> game, bare;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const double g = WindowStartSeconds(dir);
    const Run b = Spawn({FP_BARE_BINARY, "--window"});
    if (g < 0 || b.seconds < 0) {
      state.SkipWithError("the game or the bare program did not show its window");
      break;
    }
    state.SetIterationTime(g);
    game.push_back(g);
    bare.push_back(b.seconds);
  }
  state.counters["window_ms_median"] = Median(game) * 1000;
  state.counters["bare_window_ms_median"] = Median(bare) * 1000;
  state.counters["window_start_ratio"] = Median(bare) > 0 ? Median(game) / Median(bare) : 0;
  std::filesystem::remove_all(dir.parent_path());
}
BENCHMARK(BM_WindowStartToLevel)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
