#pragma once
// CommandLine: the options and subcommands of the fruitpress program.
//
//   fruitpress [--headless] [--data-dir DIR] [--frames N] [--dump-scene] [--seed N]
//              [--screenshot FILE --at SECONDS] [--quiet]
//              [--script FILE] [--record FILE] [--autoplay] [--autoplay-skill P]
//              [--remote-settings FILE] [--remote-settings-url URL] [--promo-url URL]
//              [--ads-config FILE] [--ad-test-panel] [--ping-target IPV4]
//   fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]   (SimulateCommand.h)
//   fruitpress prefs [--data-dir DIR]                       print every stored key=value
//   fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]
//   fruitpress [COMMAND] --help, fruitpress --version
//
// A bad command line is refused with one line naming what is wrong (the option, the value or
// the stray argument) followed by the usage of the command it was given to; the program then
// ends with status 2. Help and the version end it with status 0.
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "app/SimulateCommand.h"

namespace fp {

struct CommandLine {
  enum class Mode { Play, PrefsList, PrefsSet, Simulate, Help, Version };
  Mode mode = Mode::Play;
  std::string text;                  // Help and Version: what to print

  bool headless = false;
  bool dumpScene = false;
  bool quiet = false;
  std::optional<long> frames;        // run this many frames, then quit
  std::optional<double> screenshotAt;
  std::string screenshotFile;
  std::string dataDir;               // empty: the default data folder
  std::optional<unsigned> seed;
  std::string scriptFile;            // replay this play script (see PlayScript.h)
  std::string recordFile;            // write the play as a script when the run ends
  bool autoplay = false;             // let the built-in player play
  double autoplaySkill = 1;          // its chance of each right choice and safe hold, 0..1
  std::string remoteSettingsFile;    // read the remote settings from this file
  std::string remoteSettingsUrl;     // download the remote settings from this address
  bool adTestPanel = false;          // the developers' ad test panel
  std::string adsConfigFile;         // how the simulated ad SDKs behave (fill, latency, errors, revenue)
  std::string promoUrl;              // fetch the cross-promotion catalogue from this address
  std::string pingTarget;            // the address the ads' connectivity probe pings (empty: the default)
  std::string prefsKey, prefsValue;  // prefs set KEY VALUE
  bool prefsText = false;            // prefs set ... --text
  SimulateCommand::Options simulate; // simulate (its --data-dir goes there, not in dataDir)

  // Parses the arguments after the program name. On a bad command line returns nullopt, sets
  // `error` to the one-line reason and, if given, `usage` to the usage of the command concerned.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error,
                                          std::string* usage = nullptr);
  // The program's front door: parses; prints the help or the version on `out`, or a bad
  // command line's reason and usage on `err`. Returns the command to run, or nullopt with the
  // exit status in `status` (0 after help or version, 2 for a bad command line).
  static std::optional<CommandLine> Read(const std::vector<std::string>& args, std::ostream& out,
                                         std::ostream& err, int& status);
};

}  // namespace fp
