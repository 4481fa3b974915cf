// Cold start of the game program: from exec to a rendered frame written out (the offscreen
// screenshot mode, its PNG quickly compressed), with the child's peak resident memory. In the
// same run a bare SDL2 program (an offscreen frame, one texture drawn) gives the floor no SDL2
// game beats on this machine right now; the ratios to it are the figures to watch.
// Each iteration starts fresh processes, the game with an empty data folder. `game_ms` runs
// to the process's end; `picture_ms` to the log line saying the screenshot is written (what
// the player waits for, without the teardown).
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
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "flow/SplashObj.h"

extern char** environ;

namespace {

struct Run {
  double seconds = -1;
  long peakKb = -1;
  double markSeconds = -1;  // when the first line containing the mark came, if one was asked for
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

// Runs the program to its end; with a `mark`, its standard error is read and the time the
// first line containing the mark arrived is kept.
Run Spawn(std::vector<std::string> args, const std::string& mark = {}) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  int out[2] = {-1, -1};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  if (!mark.empty()) {
    if (pipe(out) != 0) return {};
    posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
  }
  const double start = Now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  Run run;
  if (!mark.empty()) {
    close(out[1]);
    std::string text;
    char buf[4096];
    for (ssize_t n; spawned == 0 && (n = read(out[0], buf, sizeof buf)) > 0;) {
      text.append(buf, static_cast<std::size_t>(n));
      if (run.markSeconds < 0) {
        if (const auto at = text.find(mark); at != std::string::npos && text.find('\n', at) != std::string::npos) {
          run.markSeconds = Now() - start;
        }
      }
    }
    close(out[0]);
  }
  if (spawned != 0) return {};
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  run.seconds = Now() - start;
  run.peakKb = usage.ru_maxrss;
  return run;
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
  std::vector<double> game, picture, bare;
  long peakKb = 0, barePeakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    // Not quiet: the console has the line saying the screenshot is written.
    std::vector<std::string> cmd = {GameBinary(), "--headless", "--data-dir", dir.string(), "--screenshot", shot};
    cmd.insert(cmd.end(), args.begin(), args.end());
    const Run g = Spawn(cmd, "written to " + shot);
    const Run b = Spawn({FP_BARE_BINARY});
    if (g.seconds < 0 || b.seconds < 0 || g.markSeconds < 0) {
      state.SkipWithError("the game or the bare program did not start cleanly");
      break;
    }
    state.SetIterationTime(g.seconds);
    game.push_back(g.seconds);
    picture.push_back(g.markSeconds);
    bare.push_back(b.seconds);
    peakKb = std::max(peakKb, g.peakKb);
    barePeakKb = std::max(barePeakKb, b.peakKb);
  }
  state.counters["game_ms_median"] = Median(game) * 1000;
  state.counters["picture_ms_median"] = Median(picture) * 1000;
  state.counters["bare_ms_median"] = Median(bare) * 1000;
  state.counters["start_ratio"] = Median(bare) > 0 ? Median(game) / Median(bare) : 0;
  state.counters["picture_ratio"] = Median(bare) > 0 ? Median(picture) / Median(bare) : 0;
  state.counters["peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["bare_peak_rss_MB"] = static_cast<double>(barePeakKb) / 1024.0;
  state.counters["memory_ratio"] = barePeakKb > 0 ? static_cast<double>(peakKb) / static_cast<double>(barePeakKb) : 0;
  std::filesystem::remove_all(dir.parent_path());
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
  Measure(state, {"--at", std::to_string(static_cast<double>(state.range(0)) / 1000.0)});
}
// Arg: the game time of the frame, in ms: 0 is the splash card; 1233 the first frame of
// "JuiceMaking" (the splash's wait starts on its first update, the second frame, and the main
// scene shows on the frame it ends: 74 frames at 60 per second).
BENCHMARK(BM_ColdStartToFirstFrame)->Arg(0)->Arg(1233)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// A seeded level played by the built-in player up to the given second: its peak memory is the
// level's (the pictures it has drawn by then, the frame, the screenshot's read-back).
void BM_LevelPeak(benchmark::State& state) {
  Measure(state, {"--seed", "7", "--autoplay", "--at", std::to_string(state.range(0))});
}
BENCHMARK(BM_LevelPeak)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(7);

// The window as the player meets it: from exec to the first presented frame of "JuiceMaking"
// (the game logs it with the monotonic clock's time), less the splash's designed wait, and to
// the first frame of the splash; sound on, with whatever audio the machine has (arg 0: none
// here, so SDL probes and fails) or with SDL's dummy audio driver (arg 1: a device that opens).
// Beside it, the bare program opening its window. Needs a display (run under xvfb-run).
struct WindowRun {
  double level = -1;   // to the first "JuiceMaking" frame, less the splash's wait
  double splash = -1;  // to the first "Splash" frame
};

WindowRun WindowStart(const std::filesystem::path& dataDir, bool dummyAudio) {
  std::string data = dataDir.string();
  std::vector<std::string> args = {GameBinary(), "--data-dir", data};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envText;
  for (char** e = environ; *e; ++e) {
    if (!dummyAudio || std::string_view(*e).substr(0, 16) != "SDL_AUDIODRIVER=") envText.emplace_back(*e);
  }
  if (dummyAudio) envText.emplace_back("SDL_AUDIODRIVER=dummy");
  std::vector<char*> env;
  for (std::string& e : envText) env.push_back(e.data());
  env.push_back(nullptr);
  int out[2];
  if (pipe(out) != 0) return {};
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
  posix_spawn_file_actions_addclose(&files, out[0]);
  const double start = Now();
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0].c_str(), &files, nullptr, argv.data(), env.data());
  posix_spawn_file_actions_destroy(&files);
  close(out[1]);
  if (spawned != 0) {
    close(out[0]);
    return {};
  }
  // The monotonic time a scene's first frame was shown at, once its line is in.
  const auto shown = [](const std::string& text, const char* scene) {
    const std::string mark = std::string("first frame of scene \"") + scene + "\" shown at ";
    const auto at = text.find(mark);
    if (at == std::string::npos || text.find('\n', at) == std::string::npos) return -1.0;
    return std::strtod(text.c_str() + at + mark.size(), nullptr) / 1000.0;
  };
  std::string text;
  double levelAt = -1;
  char buf[4096];
  for (ssize_t n; levelAt < 0 && (n = read(out[0], buf, sizeof buf)) > 0;) {
    text.append(buf, static_cast<std::size_t>(n));
    levelAt = shown(text, "JuiceMaking");
  }
  kill(pid, SIGTERM);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  const double splashAt = shown(text, "Splash");
  if (levelAt < 0 || splashAt < 0) return {};
  return {levelAt - start - static_cast<double>(fp::SplashObj::kDelay), splashAt - start};
}

void BM_WindowStartToLevel(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("fp-window-" + std::to_string(getpid())) / "data";
  std::vector<double> game, splash, bare;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const WindowRun g = WindowStart(dir, state.range(0) == 1);
    const Run b = Spawn({FP_BARE_BINARY, "--window"});
    if (g.level < 0 || b.seconds < 0) {
      state.SkipWithError("the game or the bare program did not show its window");
      break;
    }
    state.SetIterationTime(g.level);
    game.push_back(g.level);
    splash.push_back(g.splash);
    bare.push_back(b.seconds);
  }
  state.counters["window_ms_median"] = Median(game) * 1000;
  state.counters["splash_ms_median"] = Median(splash) * 1000;
  state.counters["bare_window_ms_median"] = Median(bare) * 1000;
  state.counters["window_start_ratio"] = Median(bare) > 0 ? Median(game) / Median(bare) : 0;
  std::filesystem::remove_all(dir.parent_path());
}
// Arg 0: the machine's own audio (none here); 1: SDL's dummy audio driver.
BENCHMARK(BM_WindowStartToLevel)->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The peak resident memory of a window at the portrait screen's full size (1080 x 1920) while
// the built-in player plays a seeded level for the given seconds (14: into the level; 40:
// through its completion), beside the bare program's window of that size (its default
// renderer, and SDL's software one). Needs a display at
// least that big (xvfb-run -s "-screen 0 1080x1920x24").
long WindowPeakKb(const std::filesystem::path& dataDir, int seconds) {
  std::filesystem::create_directories(dataDir);
  {
    std::ofstream place(dataDir / "window.txt");
    place << "x=0\ny=0\nwidth=1080\nheight=1920\nfullscreen=0\n";
  }
  std::vector<std::string> args = {GameBinary(), "--quiet", "--data-dir", dataDir.string(), "--seed", "7", "--autoplay"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0].c_str(), nullptr, nullptr, argv.data(), environ) != 0) return -1;
  for (int waited = 0; waited < seconds * 10; ++waited) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return -1;  // it ended by itself
    usleep(100000);
  }
  kill(pid, SIGTERM);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  return usage.ru_maxrss;
}

void BM_WindowLevelPeak(benchmark::State& state) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  const auto dir = std::filesystem::temp_directory_path() / ("fp-window-peak-" + std::to_string(getpid())) / "data";
  long peakKb = 0, barePeakKb = 0, bareSoftwarePeakKb = 0;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    const long g = WindowPeakKb(dir, static_cast<int>(state.range(0)));
    const Run b = Spawn({FP_BARE_BINARY, "--window", "1080", "1920"});
    const Run s = Spawn({FP_BARE_BINARY, "--window", "1080", "1920", "--software"});
    if (g < 0 || b.seconds < 0 || s.seconds < 0) {
      state.SkipWithError("the game or the bare program did not run its window");
      break;
    }
    peakKb = std::max(peakKb, g);
    barePeakKb = std::max(barePeakKb, b.peakKb);
    bareSoftwarePeakKb = std::max(bareSoftwarePeakKb, s.peakKb);
  }
  state.counters["window_peak_rss_MB"] = static_cast<double>(peakKb) / 1024.0;
  state.counters["bare_window_peak_rss_MB"] = static_cast<double>(barePeakKb) / 1024.0;
  // The bare window drawn as the game's is where there is no GPU (SDL's software renderer).
  state.counters["bare_software_window_peak_rss_MB"] = static_cast<double>(bareSoftwarePeakKb) / 1024.0;
  state.counters["software_memory_ratio"] =
      bareSoftwarePeakKb > 0 ? static_cast<double>(peakKb) / static_cast<double>(bareSoftwarePeakKb) : 0;
  state.counters["window_memory_ratio"] = barePeakKb > 0 ? static_cast<double>(peakKb) / static_cast<double>(barePeakKb) : 0;
  std::filesystem::remove_all(dir.parent_path());
}
BENCHMARK(BM_WindowLevelPeak)->Arg(14)->Arg(40)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
