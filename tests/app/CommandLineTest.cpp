/*
 * Checks command-line parsing with tables of argument lists. Accepted lines go through Parse, and
 * the result is compared field by field with a default CommandLine changed by the case's own
 * function. Rejected lines, help and version go through Read, which also writes to the two streams
 * and sets an exit status: 2 with the reason on the error stream, or 0 with the text on the output
 * stream. Read returns nothing in both of these situations, so a caller needs the status to tell
 * them apart. A new option needs a line in Fields as well as a case, or a wrong value for it goes
 * unnoticed.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace fp {
namespace {

// Every field of a parsed command line, one per line, so a mismatch shows which.
std::string Fields(const CommandLine& c) {
  // Both sides of a comparison pass through this text, so a field left out here is not checked at
  // all. Numbers use the stream's default six significant digits, enough for values such as 86400
  // and 0.25, but a smaller difference between two values would not show.
  std::ostringstream o;
  // Writes "-" for an option that was not given, which keeps an absent --frames apart from
  // --frames 0.
  auto opt = [](const auto& v) {
    std::ostringstream s;
    if (v) {
      s << *v;
    } else {
      s << "-";
    }
    return s.str();
  };
  o << "mode " << static_cast<int>(c.mode) << "\nheadless " << c.headless << "\ndumpScene " << c.dumpScene
    << "\nquiet " << c.quiet << "\nframes " << opt(c.frames) << "\nscreenshotAt " << opt(c.screenshotAt)
    << "\nscreenshotFile " << c.screenshotFile << "\ndataDir " << c.dataDir << "\nseed " << opt(c.seed)
    << "\nscriptFile " << c.scriptFile << "\nrecordFile " << c.recordFile << "\nautoplay " << c.autoplay
    << "\nautoplaySkill " << c.autoplaySkill << "\nremoteSettingsFile " << c.remoteSettingsFile
    << "\nremoteSettingsUrl " << c.remoteSettingsUrl << "\nadTestPanel " << c.adTestPanel << "\nadsConfigFile "
    << c.adsConfigFile << "\npromoUrl " << c.promoUrl << "\npingTarget " << c.pingTarget << "\nprefsKey " << c.prefsKey << "\nprefsValue "
    << c.prefsValue << "\nprefsText " << c.prefsText << "\nsimulate " << c.simulate.levels << " "
    << c.simulate.skill << " " << c.simulate.seed << " " << c.simulate.dataDir << "\n";
  return o.str();
}

// Quotes each argument so that an empty one stays visible in a failure message: --script followed
// by an empty name becomes '--script' ''.
std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const std::string& a : args) s += (s.empty() ? "" : " ") + ("'" + a + "'");
  return s;
}

using Mode = CommandLine::Mode;

// Each expectation starts from a default CommandLine and sets just what the arguments should
// change. A case therefore also fails when an option alters a field it has no business with.
TEST(CommandLineTest, EveryOptionAndCommandParsesAsDocumented) {
  const struct {
    // Arguments without the program name; the first case passes none and expects pure defaults.
    std::vector<std::string> args;
    std::function<void(CommandLine&)> expect;  // applied to a default command line
  } cases[] = {
      {{}, [](CommandLine&) {}},
      {{"--headless", "--dump-scene", "--quiet", "--autoplay", "--ad-test-panel"},
       [](CommandLine& c) { c.headless = c.dumpScene = c.quiet = c.autoplay = c.adTestPanel = true; }},
      {{"--data-dir", "/tmp/d", "--frames", "12", "--seed", "9"},
       [](CommandLine& c) {
         c.dataDir = "/tmp/d";
         c.frames = 12;
         c.seed = 9;
       }},
      {{"--frames", "0", "--seed", "4294967295"},
       [](CommandLine& c) {
         // Zero is a given value, not an absent one, so frames must be set.
         c.frames = 0;
         // The largest seed accepted, 2^32 - 1. The next number, 4294967296, is among the rejected
         // lines.
         c.seed = 4294967295u;
       }},
      {{"--screenshot", "a.png"},
       [](CommandLine& c) {
         c.screenshotFile = "a.png";
         // Without --at the screenshot time is set to 0 instead of being left absent.
         c.screenshotAt = 0;
       }},
      {{"--headless", "--screenshot", "a.png", "--at", "2.5"},
       [](CommandLine& c) {
         c.headless = true;
         c.screenshotFile = "a.png";
         c.screenshotAt = 2.5;
       }},
      // One day of game time is the limit; the --name=value form is the same option.
      {{"--at=86400", "--screenshot=a.png"},
       [](CommandLine& c) {
         // --at comes before --screenshot in this case, so the rule that it needs a screenshot
         // must be checked after all arguments are read.
         c.screenshotFile = "a.png";
         c.screenshotAt = 86400;
       }},
      {{"--script", "play.txt", "--record", "out.txt"},
       [](CommandLine& c) {
         c.scriptFile = "play.txt";
         c.recordFile = "out.txt";
       }},
      {{"--autoplay", "--autoplay-skill", "0.25"},
       [](CommandLine& c) {
         c.autoplay = true;
         c.autoplaySkill = 0.25;
       }},
      {{"--remote-settings", "settings.json", "--remote-settings-url", "https://example.org/s.json"},
       [](CommandLine& c) {
         // A settings file and a settings URL may be given together; neither displaces the other.
         c.remoteSettingsFile = "settings.json";
         c.remoteSettingsUrl = "https://example.org/s.json";
       }},
      {{"--promo-url", "http://127.0.0.1:8080/apps.json", "--ads-config", "ads.json"},
       [](CommandLine& c) {
         c.promoUrl = "http://127.0.0.1:8080/apps.json";
         c.adsConfigFile = "ads.json";
       }},
      {{"--ping-target", "192.168.0.1"}, [](CommandLine& c) { c.pingTarget = "192.168.0.1"; }},
      {{"--ping-target", "0.0.0.0"}, [](CommandLine& c) { c.pingTarget = "0.0.0.0"; }},
      // A repeated option keeps its last value; a repeated switch stays on.
      {{"--frames", "1", "--frames", "2", "--quiet", "--quiet"},
       [](CommandLine& c) {
         c.frames = 2;
         c.quiet = true;
       }},
      {{"prefs"}, [](CommandLine& c) { c.mode = Mode::PrefsList; }},
      {{"prefs", "--data-dir", "d"},
       [](CommandLine& c) {
         c.mode = Mode::PrefsList;
         c.dataDir = "d";
       }},
      {{"prefs", "--data-dir", "d", "set", "LevelNum", "-3"},
       [](CommandLine& c) {
         // The value -3 starts with a dash but has to be taken as the value to store, not as an
         // option. It is kept as text, and --data-dir may stand between prefs and set.
         c.mode = Mode::PrefsSet;
         c.dataDir = "d";
         c.prefsKey = "LevelNum";
         c.prefsValue = "-3";
       }},
      {{"prefs", "set", "Name", "two words", "--text", "--data-dir", "d"},
       [](CommandLine& c) {
         // Options may also follow the key and value. With --text the value need not be an
         // integer, whereas x without it is rejected in the next test; "two words" is a single
         // argument and stays whole.
         c.mode = Mode::PrefsSet;
         c.dataDir = "d";
         c.prefsKey = "Name";
         c.prefsValue = "two words";
         c.prefsText = true;
       }},
      {{"simulate", "--levels", "12", "--skill", "0.5", "--seed", "9", "--data-dir", "d"},
       [](CommandLine& c) {
         c.mode = Mode::Simulate;
         // Filled by position: levels, skill, seed, data folder. These are the simulation's own
         // fields, so the top-level seed and dataDir stay at their defaults.
         c.simulate = {12, 0.5, 9, "d"};
       }},
      {{"simulate", "--levels", "1"},
       [](CommandLine& c) {
         c.mode = Mode::Simulate;
         // --levels is the one required option, and the other three keep their defaults.
         c.simulate.levels = 1;
       }},
  };
  for (const auto& c : cases) {
    std::string error;
    const auto parsed = CommandLine::Parse(c.args, error);
    // Stops the test on a rejected line, because the result is dereferenced just below.
    ASSERT_TRUE(parsed) << Joined(c.args) << ": " << error;
    CommandLine expected;
    c.expect(expected);
    EXPECT_EQ(Fields(*parsed), Fields(expected)) << Joined(c.args);
  }
}

// Covers missing and malformed values, limits passed by one step, options given to the wrong
// command, and combinations that exclude each other. For numbers the limits are tried from
// outside: -1 and 4294967296 for the seed, 86400.5 for the time, 1.5 for a chance. Forms that a
// lenient number parser might accept, such as nan, inf, 1e400 and 0x10, are refused too.
TEST(CommandLineTest, BadCommandLinesEndWithStatusTwoAndSayWhy) {
  const struct {
    std::vector<std::string> args;
    // A fragment looked for anywhere in the first line of the error text. Where it includes
    // "fruitpress:" or "fruitpress prefs:", the command named in front of the reason is checked as
    // well.
    const char* error;
    const char* usage;  // the usage of the command concerned follows the reason
  } cases[] = {
      {{"--frames"}, "fruitpress: --frames needs a value", "usage: fruitpress ["},
      {{"--frames", "ten"}, "--frames needs a whole number", "usage: fruitpress ["},
      {{"--frames", "-1"}, "--frames needs a whole number >= 0", "usage: fruitpress ["},
      {{"--frames", "99999999999999999999"}, "--frames needs a whole number", "usage: fruitpress ["},
      {{"--seed", "-1"}, "--seed needs a whole number from 0 to 4294967295", "usage: fruitpress ["},
      {{"--seed", "4294967296"}, "--seed needs a whole number", "usage: fruitpress ["},
      {{"--at", "1"}, "--at needs --screenshot FILE", "usage: fruitpress ["},
      {{"--screenshot", "a.png", "--at", "nan"}, "--at needs a time in seconds from 0 to 86400", "usage"},
      {{"--screenshot", "a.png", "--at", "inf"}, "--at needs a time", "usage"},
      {{"--screenshot", "a.png", "--at", "-inf"}, "--at needs a time", "usage"},
      {{"--screenshot", "a.png", "--at", "-0.5"}, "--at needs a time", "usage"},
      {{"--screenshot", "a.png", "--at", "1e400"}, "--at needs a time", "usage"},
      {{"--screenshot", "a.png", "--at", "86400.5"}, "--at needs a time", "usage"},
      {{"--screenshot", "a.png", "--at", "0x10"}, "--at needs a time", "usage"},
      {{"--screenshot", ""}, "--screenshot needs a file name", "usage"},
      {{"--data-dir", ""}, "--data-dir needs a folder name", "usage: fruitpress ["},
      {{"--wat"}, "fruitpress: unknown option --wat", "usage: fruitpress ["},
      {{"-x"}, "unknown option -x", "usage"},
      {{"--headless", "play"}, "fruitpress: unexpected argument play", "usage: fruitpress ["},
      {{"--", "play"}, "unexpected argument play", "usage"},
      {{"--headless=no"}, "--headless takes no value", "usage"},
      {{"--script"}, "--script needs a value", "usage"},
      {{"--script", ""}, "--script needs a file name", "usage"},
      {{"--record", ""}, "--record needs a file name", "usage"},
      {{"--remote-settings", ""}, "--remote-settings needs a file name", "usage"},
      {{"--ads-config", ""}, "--ads-config needs a file name", "usage"},
      {{"--remote-settings-url", "ftp://x/s.json"}, "--remote-settings-url needs an http:// or https://", "usage"},
      {{"--promo-url", "file:///etc/passwd"}, "--promo-url needs an http:// or https://", "usage"},
      {{"--script", "a.txt", "--autoplay"}, "--autoplay and --script both drive the input; pick one", "usage"},
      {{"--ping-target", "example.org"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1.2.3"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1.2.3.256"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1.2.3.4."}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1..3.4"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1.2.3.0004"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", "1.2.3.04"}, "--ping-target needs an IPv4 address", "usage"},
      {{"--ping-target", ""}, "--ping-target needs an IPv4 address", "usage"},
      {{"--autoplay-skill", "1.5"}, "--autoplay-skill needs a chance from 0 to 1", "usage"},
      {{"--autoplay-skill", "nan"}, "--autoplay-skill needs a chance from 0 to 1", "usage"},
      {{"--headless", "prefs"}, "fruitpress prefs: --headless is not an option of prefs", "usage: fruitpress prefs"},
      {{"--data-dir", "d", "prefs"}, "--data-dir goes after prefs", "usage: fruitpress prefs"},
      {{"prefs", "--data-dir", ""}, "fruitpress prefs: --data-dir needs a folder name", "usage: fruitpress prefs"},
      {{"prefs", "--frames"}, "fruitpress prefs: unknown option --frames", "usage: fruitpress prefs"},
      {{"prefs", "--text", "set", "K", "V"}, "unknown option --text", "usage: fruitpress prefs"},
      {{"prefs", "list"}, "fruitpress prefs: unexpected argument list", "usage: fruitpress prefs"},
      {{"prefs", "set", "K", "x"}, "prefs set: value 'x' is not an integer", "usage: fruitpress prefs [--data-dir DIR] set"},
      {{"prefs", "set", "K"}, "fruitpress prefs set: expected KEY VALUE", "usage: fruitpress prefs [--data-dir DIR] set"},
      {{"prefs", "set", "K", "1", "2"}, "unexpected argument 2", "usage: fruitpress prefs"},
      {{"simulate"}, "fruitpress simulate: --levels N is required", "usage: fruitpress simulate"},
      {{"simulate", "--levels"}, "--levels needs a value", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "0"}, "--levels needs a whole number >= 1", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "x"}, "--levels needs a whole number", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--skill", "2"}, "--skill needs a chance from 0 to 1", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--skill", "nan"}, "--skill needs a chance", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--seed", "-1"}, "--seed needs a whole number", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--data-dir", ""}, "--data-dir needs a folder name", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--fast", "1"}, "fruitpress simulate: unknown option --fast", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "--headless"}, "unknown option --headless", "usage: fruitpress simulate"},
      {{"simulate", "--levels", "1", "prefs"}, "unexpected argument prefs", "usage: fruitpress simulate"},
      {{"--autoplay", "simulate", "--levels", "1"}, "--autoplay is not an option of simulate", "usage: fruitpress simulate"},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    // Starts at a value Read is not expected to give, so the check below proves that Read set it.
    int status = -1;
    EXPECT_FALSE(CommandLine::Read(c.args, out, err, status)) << Joined(c.args);
    EXPECT_EQ(status, 2) << Joined(c.args);
    // The reason and the usage belong on the error stream, so output piped elsewhere stays empty.
    EXPECT_EQ(out.str(), "") << Joined(c.args);
    const std::string text = err.str();
    // Everything up to the first line break. With no break at all, find gives npos and substr
    // returns the whole text, so the position check below would then fail.
    const std::string firstLine = text.substr(0, text.find('\n'));
    EXPECT_NE(firstLine.find(c.error), std::string::npos) << Joined(c.args) << "\n" << text;
    // The usage has to begin exactly at the start of the second line. A first line of 34
    // characters has its break at index 34, so the usage must be found at 35. Since find gives the
    // first occurrence, the same words inside the reason would fail this too.
    EXPECT_EQ(text.find(c.usage), firstLine.size() + 1) << Joined(c.args) << "\n" << text;
  }
}

// Help is honoured even when the arguments around it are wrong, and the help shown belongs to the
// command named before it. FP_EXPECTED_VERSION has to be a string literal defined outside this
// code, since it is joined to the literals on either side of it.
TEST(CommandLineTest, HelpAndVersionEndWithStatusZero) {
  const struct {
    std::vector<std::string> args;
    // Fragments that must all appear in the output, in whatever order.
    std::vector<const char*> shows;
  } cases[] = {
      // The program's help names every option and command.
      {{"--help"},
       {"usage: fruitpress [--headless]", "--headless", "--data-dir DIR", "--frames N", "--dump-scene", "--seed N",
        "--screenshot FILE", "--at SECONDS", "--quiet", "--script FILE", "--record FILE", "--autoplay ",
        "--autoplay-skill P", "--remote-settings FILE", "--remote-settings-url URL", "--promo-url URL",
        "--ads-config FILE", "--ad-test-panel", "--version", "prefs ", "simulate "}},
      {{"-h"}, {"usage: fruitpress [--headless]"}},
      // Help wins over the mistakes around it.
      {{"--frames", "ten", "--help"}, {"usage: fruitpress [--headless]"}},
      {{"--wat", "--help"}, {"usage: fruitpress [--headless]"}},
      {{"prefs", "--help"}, {"usage: fruitpress prefs [--data-dir DIR]", "--data-dir DIR", "set "}},
      {{"prefs", "set", "--help"}, {"usage: fruitpress prefs [--data-dir DIR] set KEY VALUE", "KEY", "VALUE", "--text"}},
      {{"simulate", "--help"},
       {"usage: fruitpress simulate --levels N", "--levels N", "--skill P", "--seed S", "--data-dir D"}},
      {{"simulate", "--levels", "0", "-h"}, {"usage: fruitpress simulate"}},
      {{"--version"}, {"fruitpress " FP_EXPECTED_VERSION "\n"}},
  };
  for (const auto& c : cases) {
    std::ostringstream out, err;
    int status = -1;
    // Read returns nothing here although no mistake was made, because help and version leave
    // nothing to run. Status 0 and an empty error stream set this apart from a rejected line.
    EXPECT_FALSE(CommandLine::Read(c.args, out, err, status)) << Joined(c.args);
    EXPECT_EQ(status, 0) << Joined(c.args);
    EXPECT_EQ(err.str(), "") << Joined(c.args);
    for (const char* text : c.shows) EXPECT_NE(out.str().find(text), std::string::npos) << text << "\n" << out.str();
  }
  // Another command's options stay out of a command's help.
  std::ostringstream out, err;
  // Fresh streams and status, separate from those inside the loop, so the search sees the simulate
  // help alone.
  int status = -1;
  CommandLine::Read({"simulate", "--help"}, out, err, status);
  // --headless is an option of the program itself, and simulate rejects it, so its help must not
  // offer it.
  EXPECT_EQ(out.str().find("--headless"), std::string::npos) << out.str();
}

// The successful path of Read: it hands back the parsed line, changes the status from -1 to 0 and
// prints nothing.
TEST(CommandLineTest, AGoodCommandLineIsHandedOnSilently) {
  std::ostringstream out, err;
  int status = -1;
  const auto c = CommandLine::Read({"--headless", "--frames", "3"}, out, err, status);
  // Needed before c->frames is read, as an empty result has no fields to look at.
  ASSERT_TRUE(c);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(c->frames, 3);
  // Joining both streams checks them together; text on either one makes the result non-empty.
  EXPECT_EQ(out.str() + err.str(), "");
}

}  // namespace
}  // namespace fp
