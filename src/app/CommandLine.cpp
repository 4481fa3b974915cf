/*
 * Turns the program's arguments into a CommandLine, or into a one-line reason and the usage text
 * of the command at fault. Parse builds a CLI11 command tree whose options write into the
 * CommandLine or, where the game has its own rule for the value, into a Given as plain text. Once
 * CLI11 accepts the words, the check for the chosen command converts and tests that text. Refusals
 * from those checks are thrown as CLI11 errors, so they meet CLI11's own complaints in one
 * handler. Read wraps Parse, does the printing and sets the exit status.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <ostream>

#include "app/PlayScript.h"

#ifndef FP_VERSION
// Used when the build does not define FP_VERSION. It has to be a string, because it is appended to
// the program's name for --version.
#define FP_VERSION "0"
#endif

namespace fp {
namespace {

// These texts are shown both at the top of the help and after a refusal. They are not derived from
// the options registered in Commands, so an option added, renamed or removed there needs the same
// change here.
constexpr const char* kPlayUsage =
    "usage: fruitpress [--headless] [--data-dir DIR] [--frames N] [--dump-scene] [--seed N]\n"
    "                  [--screenshot FILE --at SECONDS] [--quiet]\n"
    "                  [--script FILE] [--record FILE] [--autoplay] [--autoplay-skill P]\n"
    "                  [--remote-settings FILE] [--remote-settings-url URL] [--promo-url URL]\n"
    "                  [--ads-config FILE] [--ad-test-panel] [--ping-target IPV4]\n"
    "       fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]\n"
    "       fruitpress prefs [--data-dir DIR]                     print every stored key=value\n"
    "       fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]\n"
    "       fruitpress [COMMAND] --help | fruitpress --version\n";
constexpr const char* kPrefsUsage =
    "usage: fruitpress prefs [--data-dir DIR]                     print every stored key=value\n"
    "       fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]\n";
constexpr const char* kPrefsSetUsage = "usage: fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]\n";
constexpr const char* kSimulateUsage = "usage: fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]\n";

// Help opens with the hand-kept synopsis of the command (CLI11's own is generic), then says
// what the command does and lists its options.
class SynopsisFormatter : public CLI::Formatter {
 public:
  // Keeps only the pointer, so the text must outlive the formatter; the usage constants, being
  // string literals, do.
  explicit SynopsisFormatter(const char* usage) : usage_(usage) {
    label("Positionals", "Arguments");
  }
  std::string make_usage(const CLI::App*, std::string) const override { return usage_; }
  // The usage already ends in a newline, so the extra one leaves a blank line before the
  // description.
  std::string make_help(const CLI::App* app, std::string name, CLI::AppFormatMode mode) const override {
    return make_usage(app, name) + "\n" + make_description(app) + make_positionals(app) + make_groups(app, mode) +
           make_subcommands(app, mode) + "\n" + make_footer(app);
  }

 private:
  const char* usage_;
};

// Starts with a space because WholeNumber appends its rule straight after "needs a whole number".
constexpr const char* kSeedRange = " from 0 to 4294967295";
// The range above is typed out, while the real limit comes from parsing into an unsigned. This
// stops the build on a platform where the two would differ.
static_assert(std::numeric_limits<unsigned>::max() == 4294967295u);

// A value the command line carries but the game refuses.
[[noreturn]] void Refuse(const std::string& why) { throw CLI::ValidationError(why); }

// Converts the whole text or refuses it. from_chars skips no spaces and takes no plus sign, and
// the test against `end` catches leftovers: "12x" stops at the x. Empty text and numbers too big
// for T come back as an error code, so 4294967296 is refused as a seed. A minus sign is an error
// for an unsigned T, and for a long the result is held against `min`.
template <class T>
T WholeNumber(const std::string& flag, const std::string& text, T min, const char* rule) {
  T out{};
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  if (ec != std::errc() || p != end || out < min) Refuse(flag + " needs a whole number" + rule);
  return out;
}

// A finite decimal number from `lo` to `hi` (no "nan", "inf" or hexadecimal).
double Decimal(const std::string& text, double lo, double hi, const std::string& refusal) {
  double out = 0;
  const char* end = text.data() + text.size();
  // The general format takes "0.5" and "5e-1". It also reads "nan" and "inf", hence the isfinite
  // test: a NaN would pass both range comparisons, as each is false for it. "0x1" stops after the
  // 0 and fails the test against `end`.
  auto [p, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
  if (ec != std::errc() || p != end || !std::isfinite(out) || out < lo || out > hi) Refuse(refusal);
  return out;
}

// Both ends are allowed: "0" and "1" pass, "1.01" is refused.
double Chance(const std::string& flag, const std::string& text) {
  return Decimal(text, 0, 1, flag + " needs a chance from 0 to 1");
}

void NeedsText(const CLI::App& app, const char* flag, const std::string& value, const char* what) {
  // The count tells an option given with empty text from one left out. Without it, each run that
  // omits the option would be refused, since its value is empty then too.
  if (app.count(flag) > 0 && value.empty()) Refuse(std::string(flag) + " needs " + what);
}

void NeedsWebAddress(const CLI::App& app, const char* flag, const std::string& value) {
  // rfind with position 0 can match only at the start, so this is a prefix test. It is
  // case-sensitive, and an empty value fails it.
  if (app.count(flag) > 0 && value.rfind("http://", 0) != 0 && value.rfind("https://", 0) != 0) {
    Refuse(std::string(flag) + " needs an http:// or https:// address");
  }
}

// Four decimal parts from 0 to 255 without leading zeros, as inet_pton takes it ("1.1.1.1");
// no host names.
bool IsDottedQuad(const std::string& text) {
  const char* at = text.data();
  const char* end = at + text.size();
  for (int part = 0; part < 4; ++part) {
    // Each part but the first must follow a dot, which is consumed here. The test for the end
    // comes first so that nothing is read past the text: "1.1" is refused when the third part
    // finds no dot.
    if (part > 0 && (at == end || *at++ != '.')) return false;
    unsigned value = 0;
    auto [p, ec] = std::from_chars(at, end, value);
    // A zero may stand alone but not lead: "0" has length 1 and passes, "01" is refused. The
    // length limit also refuses "0001", and 256 fails on its value.
    if (ec != std::errc() || p == at || p - at > 3 || value > 255 || (p - at > 1 && *at == '0')) return false;
    at = p;
  }
  // Anything after the fourth part is refused, so "1.1.1.1.1" fails with ".1" left over.
  return at == end;
}

// The options as given, before the game's own rules check their values.
struct Given {
  // Held as text so that CLI11 does no number conversion of its own, and a bad value is refused in
  // the game's words by the check functions.
  std::string frames, seed, at, autoplaySkill;
  std::string prefsDataDir;
  // simulate has its own seed and data folder, apart from the game's, so an option given before
  // the command can be told from one given after it.
  std::string levels, skill, simulateSeed, simulateDataDir;
};

// The command tree: the game itself, `prefs` (with `set`) and `simulate`.
struct Commands {
  CLI::App play{"Make the juice each customer orders, level after level.", "fruitpress"};
  // `play` owns the subcommands; these pointers are valid as long as it lives.
  CLI::App* prefs = nullptr;
  CLI::App* prefsSet = nullptr;
  CLI::App* simulate = nullptr;

  // CLI11 keeps references to the fields bound here and writes to them while parsing, so `c` and
  // `g` must outlive the parse.
  Commands(CommandLine& c, Given& g) {
    // A repeated option keeps its last value, as a later word on the line overrides an earlier one.
    // A switch takes no value ("--headless=no" is a mistake, not a way to switch it off).
    play.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)->disable_flag_override();
    // CLI11 copies the defaults above into each option as it is added and into each subcommand as
    // it is created, so they must be set before either. New subcommands take over the help flag in
    // the same way, which is why it is set once, up here.
    play.set_help_flag("-h,--help", "print this help and exit");
    play.set_version_flag("--version", std::string("fruitpress ") + FP_VERSION, "print the version and exit");
    // No command at all means playing the game; two commands side by side are not accepted.
    play.require_subcommand(0, 1);
    play.formatter(std::make_shared<SynopsisFormatter>(kPlayUsage));
    play.add_flag("--headless", c.headless, "run without a window, at exactly 60 frames per second of game time");
    play.add_option("--data-dir", c.dataDir, "keep the game's files in DIR instead of $XDG_DATA_HOME/fruitpress")
        ->type_name("DIR");
    play.add_option("--frames", g.frames, "stop after N frames (headless)")->type_name("N");
    play.add_flag("--dump-scene", c.dumpScene, "print the live scene hierarchy at exit");
    play.add_option("--seed", g.seed, "seed the game's random numbers")->type_name("N");
    play.add_option("--screenshot", c.screenshotFile, "render offscreen and write a PNG of the game at --at")
        ->type_name("FILE");
    // The upper limit in this text is typed by hand, while CheckPlay tests against
    // PlayScript::kMaxSeconds. A change to one needs a change to the other.
    play.add_option("--at", g.at, "game time of the screenshot, 0 to 86400 (default 0)")->type_name("SECONDS");
    play.add_flag("--quiet", c.quiet, "keep the console quiet (the log file is still written)");
    play.add_option("--script", c.scriptFile, "play a play script")->type_name("FILE");
    play.add_option("--record", c.recordFile, "write the play as a script when the run ends")->type_name("FILE");
    play.add_flag("--autoplay", c.autoplay, "let the built-in player play (not with --script)");
    play.add_option("--autoplay-skill", g.autoplaySkill, "the built-in player's skill, 0 to 1 (default 1)")
        ->type_name("P");
    play.add_option("--remote-settings", c.remoteSettingsFile, "read the remote settings from FILE")
        ->type_name("FILE");
    play.add_option("--remote-settings-url", c.remoteSettingsUrl, "download the remote settings from URL at the start")
        ->type_name("URL");
    play.add_option("--promo-url", c.promoUrl, "fetch the cross-promotion catalogue from URL")->type_name("URL");
    play.add_option("--ads-config", c.adsConfigFile, "how the simulated ad networks behave")->type_name("FILE");
    play.add_flag("--ad-test-panel", c.adTestPanel, "add the developers' ad test panel");
    play.add_option("--ping-target", c.pingTarget, "the IPv4 address the ads' connectivity probe pings")
        ->type_name("IPV4");

    prefs = play.add_subcommand("prefs", "list the stored preferences, or set one (for testers and support)");
    prefs->group("Commands");
    prefs->formatter(std::make_shared<SynopsisFormatter>(kPrefsUsage));
    // `set` is optional: prefs alone lists the stored values.
    prefs->require_subcommand(0, 1);
    prefs->add_option("--data-dir", g.prefsDataDir, "the game's data folder (default as the game's)")->type_name("DIR");
    prefsSet = prefs->add_subcommand("set", "store one value: an integer, or text with --text");
    prefsSet->group("Commands");
    prefsSet->formatter(std::make_shared<SynopsisFormatter>(kPrefsSetUsage));
    prefsSet->fallthrough();  // prefs' --data-dir may also come after set
    // Neither word is marked as required here; CheckPrefs tests for them and words the refusal.
    prefsSet->add_option("KEY", c.prefsKey, "the preference's key")->type_name("");
    prefsSet->add_option("VALUE", c.prefsValue, "its new value")->type_name("");
    prefsSet->add_flag("--text", c.prefsText, "store VALUE as text");

    simulate = play.add_subcommand("simulate", "play N levels headless as fast as possible and print a summary");
    simulate->group("Commands");
    simulate->formatter(std::make_shared<SynopsisFormatter>(kSimulateUsage));
    simulate->add_option("--levels", g.levels, "how many levels to play (required)")->type_name("N");
    simulate->add_option("--skill", g.skill, "the built-in player's skill, 0 to 1 (default 1)")->type_name("P");
    simulate->add_option("--seed", g.simulateSeed, "seed the game's and the player's random numbers (default 1)")
        ->type_name("S");
    simulate->add_option("--data-dir", g.simulateDataDir, "go on from D's saved progress and save there")
        ->type_name("D");
  }

  // The innermost command the line chose.
  const CLI::App& Chosen() const {
    // Called without arguments, get_subcommands gives the commands found on the line, not those
    // registered. For `prefs set` the walk goes from play to prefs to set; with no command it
    // stays at play.
    const CLI::App* at = &play;
    while (!at->get_subcommands().empty()) at = at->get_subcommands().front();
    return *at;
  }

  std::string Label(const CLI::App& app) const {
    // A command's own name is just "set", so the full path is spelled out here. The game needs its
    // case too, or it would be labelled "fruitpress fruitpress".
    if (&app == prefsSet) return "fruitpress prefs set";
    if (&app == &play) return "fruitpress";
    return "fruitpress " + app.get_name();
  }

  const char* Usage(const CLI::App& app) const {
    if (&app == prefs) return kPrefsUsage;
    if (&app == prefsSet) return kPrefsSetUsage;
    if (&app == simulate) return kSimulateUsage;
    return kPlayUsage;
  }

  // Null when no command has that name; Parse then keeps the command it had already picked.
  const CLI::App* Named(const std::string& name) const {
    for (const CLI::App* app : std::initializer_list<const CLI::App*>{&play, prefs, prefsSet, simulate}) {
      if (app->get_name() == name) return app;
    }
    return nullptr;
  }
};

// The game's own options do not go with a command: `fruitpress --headless prefs` is a mistake.
void RefuseGameOptionsWith(const CLI::App& play, const CLI::App& sub) {
  // Refuse throws, so just the first misplaced option is reported. With `--seed 3 simulate` the
  // command knows the name too, and the answer is "--seed goes after simulate"; with `--headless
  // prefs` it is "--headless is not an option of prefs".
  for (const CLI::Option* opt : play.get_options()) {
    if (opt->count() == 0) continue;
    const std::string name = opt->get_name();
    if (sub.get_option_no_throw(name) != nullptr) Refuse(name + " goes after " + sub.get_name());
    Refuse(name + " is not an option of " + sub.get_name());
  }
}

// Numbers are converted only when their option was given, so absent ones keep the defaults of
// CommandLine. The checks run in this order and the first failure throws, which decides the
// mistake reported when there are several.
void CheckPlay(const CLI::App& play, CommandLine& c, const Given& g) {
  NeedsText(play, "--data-dir", c.dataDir, "a folder name");
  if (play.count("--frames") > 0) c.frames = WholeNumber<long>("--frames", g.frames, 0, " >= 0");
  if (play.count("--seed") > 0) c.seed = WholeNumber<unsigned>("--seed", g.seed, 0, kSeedRange);
  NeedsText(play, "--screenshot", c.screenshotFile, "a file name");
  if (play.count("--at") > 0) {
    c.screenshotAt = Decimal(g.at, 0, PlayScript::kMaxSeconds,
                             "--at needs a time in seconds from 0 to " +
                                 std::to_string(static_cast<long>(PlayScript::kMaxSeconds)));
  }
  NeedsText(play, "--script", c.scriptFile, "a file name");
  NeedsText(play, "--record", c.recordFile, "a file name");
  if (play.count("--autoplay-skill") > 0) c.autoplaySkill = Chance("--autoplay-skill", g.autoplaySkill);
  NeedsText(play, "--remote-settings", c.remoteSettingsFile, "a file name");
  NeedsWebAddress(play, "--remote-settings-url", c.remoteSettingsUrl);
  NeedsWebAddress(play, "--promo-url", c.promoUrl);
  NeedsText(play, "--ads-config", c.adsConfigFile, "a file name");
  if (play.count("--ping-target") > 0 && !IsDottedQuad(c.pingTarget)) {
    Refuse("--ping-target needs an IPv4 address such as 1.1.1.1");
  }
  if (c.autoplay && play.count("--script") > 0) Refuse("--autoplay and --script both drive the input; pick one");
  if (play.count("--at") > 0 && play.count("--screenshot") == 0) Refuse("--at needs --screenshot FILE");
  // Together with the refusal above, this makes screenshotAt hold a value exactly when
  // --screenshot was given.
  if (play.count("--screenshot") > 0 && !c.screenshotAt) c.screenshotAt = 0;
}

void CheckPrefs(const Commands& commands, CommandLine& c, const Given& g) {
  RefuseGameOptionsWith(commands.play, *commands.prefs);
  NeedsText(*commands.prefs, "--data-dir", g.prefsDataDir, "a folder name");
  c.dataDir = g.prefsDataDir;
  c.mode = CommandLine::Mode::PrefsList;
  if (!commands.prefsSet->parsed()) return;
  // Positional words are filled in order, so a missing VALUE also covers a missing KEY.
  if (commands.prefsSet->count("VALUE") == 0) Refuse("expected KEY VALUE");
  c.mode = CommandLine::Mode::PrefsSet;
  int n = 0;
  const char* end = c.prefsValue.data() + c.prefsValue.size();
  if (!c.prefsText && std::from_chars(c.prefsValue.data(), end, n).ptr != end) {
    Refuse("value '" + c.prefsValue + "' is not an integer (add --text to store text)");
  }
}

void CheckSimulate(const Commands& commands, CommandLine& c, const Given& g) {
  const CLI::App& sim = *commands.simulate;
  RefuseGameOptionsWith(commands.play, sim);
  c.mode = CommandLine::Mode::Simulate;
  // Tested here and not by CLI11, so misplaced game options are reported first and the wording is
  // the game's own.
  if (sim.count("--levels") == 0) Refuse("--levels N is required");
  c.simulate.levels = WholeNumber<long>("--levels", g.levels, 1, " >= 1");
  if (sim.count("--skill") > 0) c.simulate.skill = Chance("--skill", g.skill);
  if (sim.count("--seed") > 0) c.simulate.seed = WholeNumber<unsigned>("--seed", g.simulateSeed, 0, kSeedRange);
  NeedsText(sim, "--data-dir", g.simulateDataDir, "a folder name");
  c.simulate.dataDir = g.simulateDataDir;
}

// CLI11's complaint in the game's words, naming the option or the word at fault.
std::string Explain(const CLI::ParseError& e, const CLI::App& where) {
  const std::string what = e.what();
  if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
    // The words no option or command took; an unknown option is the likelier mistake.
    std::vector<std::string> words = where.remaining();
    // A bare "--" only separates words, so it must not be named as the one at fault.
    std::erase(words, "--");
    for (const std::string& word : words) {
      // With `stray --bogus` this names --bogus, though stray comes first. A lone "-" counts as an
      // ordinary word, hence the size test.
      if (word.size() > 1 && word[0] == '-') return "unknown option " + word;
    }
    return words.empty() ? what : "unexpected argument " + words.front();
  }
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr) {
    // "--frames: 1 required N missing", or "headless was given a disallowed flag override"
    // for a switch given a value: the option is the first word.
    const std::string first = what.substr(0, what.find_first_of(": "));
    // CLI11 gives the switch's name without dashes in this message, so they are put back. Both
    // tests rely on the wording of CLI11's messages; when neither matches, its text is passed on
    // as it is.
    if (what.find("flag override") != std::string::npos) return "--" + first + " takes no value";
    if (first.rfind("-", 0) == 0) return first + " needs a value";
  }
  // Reasons thrown by Refuse also end up here and pass through unchanged.
  return what;
}

}  // namespace

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error,
                                              std::string* usage) {
  CommandLine c;
  Given g;
  // Built after `c` and `g`, as its options refer to them.
  Commands commands(c, g);
  std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 takes the words last first
  try {
    commands.play.parse(reversed);
    // The checks stay inside the try so that what Refuse throws is caught below. prefs and
    // simulate cannot both be parsed, so one branch fits.
    if (commands.prefs->parsed()) {
      CheckPrefs(commands, c, g);
    } else if (commands.simulate->parsed()) {
      CheckSimulate(commands, c, g);
    } else {
      CheckPlay(commands.play, c, g);
    }
    return c;
  } catch (const CLI::CallForHelp&) {
    // Help and version reach us as exceptions derived from ParseError, so their handlers must
    // stand before the general one. They leave parse before the value checks run: `--frames x
    // --help` prints the help and does not complain about x.
    c.mode = Mode::Help;
    c.text = commands.play.help();  // the help of the command it follows
    return c;
  } catch (const CLI::CallForVersion& e) {
    c.mode = Mode::Version;
    c.text = std::string(e.what()) + "\n";
    return c;
  } catch (const CLI::ParseError& e) {
    // Usually the innermost command is to blame. For stray words, the error carries the name of
    // the command that was left with them, and Explain needs that one because it reads the words
    // from it.
    const CLI::App* where = &commands.Chosen();
    if (dynamic_cast<const CLI::ExtrasError*>(&e) != nullptr) {
      if (const CLI::App* named = commands.Named(e.get_name())) where = named;
    }
    // For example, `fruitpress simulate` alone gives "fruitpress simulate: --levels N is
    // required".
    error = commands.Label(*where) + ": " + Explain(e, *where);
    if (usage) *usage = commands.Usage(*where);
    return std::nullopt;
  }
}

std::optional<CommandLine> CommandLine::Read(const std::vector<std::string>& args, std::ostream& out,
                                             std::ostream& err, int& status) {
  std::string error, usage;
  auto c = Parse(args, error, &usage);
  if (!c) {
    // The reason has no line end of its own; the usage texts bring theirs.
    err << error << "\n" << usage;
    status = 2;
    return std::nullopt;
  }
  // Set before help and version are handled, so a caller that gets nullopt finds a status on
  // either path.
  status = 0;
  if (c->mode == Mode::Help || c->mode == Mode::Version) {
    out << c->text;
    return std::nullopt;
  }
  return c;
}

}  // namespace fp
