#pragma once
// CommandLine: the options of the fruitpress program.
//
//   fruitpress [--headless] [--data-dir DIR] [--frames N] [--dump-scene] [--seed N]
//              [--screenshot FILE --at SECONDS] [--quiet]
//              [--script FILE] [--record FILE] [--autoplay] [--autoplay-skill P]
//              [--remote-settings FILE] [--remote-settings-url URL] [--promo-url URL]
//              [--ads-config FILE]
//   fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]   (SimulateCommand.h)
//   fruitpress prefs [--data-dir DIR]                       print every stored key=value
//   fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]
#include <optional>
#include <string>
#include <vector>

namespace fp {

struct CommandLine {
  enum class Mode { Play, PrefsList, PrefsSet, Help };
  Mode mode = Mode::Play;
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
  std::string prefsKey, prefsValue;
  bool prefsText = false;

  // Parses argv; on a bad command line returns nullopt and sets `error`.
  static std::optional<CommandLine> Parse(const std::vector<std::string>& args, std::string& error);
  static const char* Usage();
};

}  // namespace fp
