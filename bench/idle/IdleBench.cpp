// The game's window when little or nothing moves: the share of one core the whole process
// uses over a few seconds, and the frames it presents (and draws) per second, with the renderer
// the game chooses, and with OpenGL and the software renderer asked for by SDL_RENDER_DRIVER,
// in these states:
//   first_launch   8 s after a first launch: the privacy card over the menu
//   menu           the card accepted, the menu at rest (idle loops only)
//   level          the level started and left waiting for the player
//   hidden         the window unmapped (xdotool windowunmap): nothing drawn, sound paused
//   playing        the built-in player playing: frames capped at the display's refresh
// The game logs its frame counts when sent SIGUSR1. Needs a display (run under xvfb-run) and
// xdotool for the hidden state; each state starts the game afresh with an empty data folder.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// FP_IDLE_GAME names another build of the game to measure (a before and after on one run).
std::string GameBinary() {
  const char* other = std::getenv("FP_IDLE_GAME");
  return other && *other ? other : FP_GAME_BINARY;
}

class Game {
 public:
  Game(const std::vector<std::string>& args, const std::string& renderDriver) {
    std::vector<std::string> a = {GameBinary()};
    a.insert(a.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : a) argv.push_back(s.data());
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      if (std::strncmp(*e, "SDL_RENDER_DRIVER=", 18) != 0) env.emplace_back(*e);
    }
    if (renderDriver != "default") env.push_back("SDL_RENDER_DRIVER=" + renderDriver);
    std::vector<char*> envp;
    for (std::string& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) return;
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_adddup2(&files, out[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&files, out[0]);
    started_ = Clock::now();
    if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&files);
    close(out[1]);
    err_ = out[0];
  }
  ~Game() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status = 0;
      waitpid(pid_, &status, 0);
    }
    if (err_ >= 0) close(err_);
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  pid_t pid() const { return pid_; }
  double SinceStart() const { return std::chrono::duration<double>(Clock::now() - started_).count(); }

  // Reads the game's log until `mark` appears after `from` (or `seconds` pass); the offset
  // just past the mark's line, or npos.
  std::size_t Await(const std::string& mark, std::size_t from, double seconds) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
      if (const auto at = text_.find(mark, from); at != std::string::npos) {
        if (const auto end = text_.find('\n', at); end != std::string::npos) return end + 1;
      }
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
      if (left <= 0) return std::string::npos;
      pollfd p{err_, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
      char buf[4096];
      const ssize_t n = read(err_, buf, sizeof buf);
      if (n <= 0) return std::string::npos;
      text_.append(buf, static_cast<std::size_t>(n));
    }
  }
  // Keeps reading the log (the pipe must not fill) while waiting until `seconds` after start.
  void WaitUntil(double seconds) {
    const double left = seconds - SinceStart();
    if (left > 0) Await("\x01never\x01", text_.size(), left);
  }

  // Frames presented and drawn so far, from the line the game logs on SIGUSR1.
  bool Frames(long& presented, long& drawn) {
    const std::size_t from = text_.size();
    kill(pid_, SIGUSR1);
    const std::size_t end = Await("frames at ", from, 5);
    if (end == std::string::npos) return false;
    const std::size_t at = text_.rfind("frames at ", end);
    const std::size_t colon = text_.find("): ", at);
    return colon != std::string::npos && std::sscanf(text_.c_str() + colon + 3, "%ld presented, %ld drawn", &presented, &drawn) == 2;
  }

  // Seconds of CPU the process has used (user and system, every thread).
  double CpuSeconds() const {
    std::ifstream in("/proc/" + std::to_string(pid_) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(stat.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
      if (i == 14) utime = std::stol(field);
      if (i == 15) stime = std::stol(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
  }

  const std::string& log() const { return text_; }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  Clock::time_point started_;
  std::string text_;
};

struct Sample {
  double cpuShare = -1;  // of one core
  double presentedPerSecond = 0, drawnPerSecond = 0;
};

Sample Measure(Game& game, double seconds) {
  long p0 = 0, d0 = 0, p1 = 0, d1 = 0;
  if (!game.Frames(p0, d0)) return {};
  const double c0 = game.CpuSeconds();
  const auto t0 = Clock::now();
  game.WaitUntil(game.SinceStart() + seconds);
  const double c1 = game.CpuSeconds();
  const double dt = std::chrono::duration<double>(Clock::now() - t0).count();
  if (!game.Frames(p1, d1) || c0 < 0 || c1 < 0) return {};
  return {(c1 - c0) / dt, static_cast<double>(p1 - p0) / dt, static_cast<double>(d1 - d0) / dt};
}

std::string Run(const std::string& command) {
  std::string out;
  if (FILE* p = popen(command.c_str(), "r")) {
    char buf[256];
    while (std::fgets(buf, sizeof buf, p)) out += buf;
    pclose(p);
  }
  return out;
}

enum class State { FirstLaunch, Menu, Level, Hidden, Playing };
// "default": the game's own choice (SDL's software renderer where OpenGL is drawn by the CPU).
const char* const kRenderers[] = {"default", "opengl", "software"};
constexpr double kMeasureSeconds = 6;

void Window(benchmark::State& state, State what, const std::string& renderer) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under xvfb-run");
    return;
  }
  if (what == State::Hidden && Run("command -v xdotool").empty()) {
    state.SkipWithError("no xdotool (scripts/install-deps.sh installs it)");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("fp-idle-" + std::to_string(getpid()));
  Sample s;
  std::string label;
  for (auto _ : state) {
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    std::vector<std::string> args = {"--data-dir", (dir / "data").string()};
    std::string script = "# fruitpress play script v1\n";
    if (what != State::FirstLaunch && what != State::Playing) script += "at 4 click PrivacyCanvas/PPPanel/Card/AcceptBtn\n";
    if (what == State::Level) script += "at 6 click Canvas/MainMenu/TapToStart\n";
    script += "end 3600\n";
    if (what == State::Playing) {
      args.push_back("--autoplay");
    } else {
      std::ofstream(dir / "rest.play") << script;
      args.insert(args.end(), {"--script", (dir / "rest.play").string()});
    }
    Game game(args, renderer);
    if (game.pid() < 0 || game.Await("first frame of scene \"JuiceMaking\"", 0, 20) == std::string::npos) {
      state.SkipWithError("the game did not show its level scene");
      break;
    }
    const std::size_t logged = game.log().size();
    if (what == State::Hidden) {
      game.WaitUntil(8);
      const std::string window = Run("xdotool search --pid " + std::to_string(game.pid()) + " 2>/dev/null | tail -1");
      if (window.empty()) {
        state.SkipWithError("xdotool found no window of the game");
        break;
      }
      Run("xdotool windowunmap " + window);
      if (game.Await("window hidden", logged, 5) == std::string::npos) {
        state.SkipWithError("the game did not see its window hidden");
        break;
      }
      game.WaitUntil(game.SinceStart() + 1);
    } else {
      game.WaitUntil(what == State::Level ? 12 : 8);
    }
    s = Measure(game, kMeasureSeconds);
    if (s.cpuShare < 0) {
      state.SkipWithError("the game did not report its frames");
      break;
    }
    state.SetIterationTime(kMeasureSeconds);
    const auto line = game.log().find("sdl backend: ");
    if (line != std::string::npos) label = game.log().substr(line + 13, game.log().find('\n', line) - line - 13);
  }
  fs::remove_all(dir);
  state.SetLabel(label);
  state.counters["cpu_pct_of_core"] = s.cpuShare * 100;
  state.counters["presented_per_s"] = s.presentedPerSecond;
  state.counters["drawn_per_s"] = s.drawnPerSecond;
}

}  // namespace

int main(int argc, char** argv) {
  const std::pair<State, const char*> states[] = {{State::FirstLaunch, "first_launch"}, {State::Menu, "menu"},
                                                  {State::Level, "level"}, {State::Hidden, "hidden"},
                                                  {State::Playing, "playing"}};
  for (const char* renderer : kRenderers) {
    for (const auto& [what, name] : states) {
      benchmark::RegisterBenchmark((std::string("BM_Window/") + renderer + "/" + name).c_str(), Window, what, std::string(renderer))
          ->UseManualTime()
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
    }
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
