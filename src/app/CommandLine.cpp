#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

#include "app/PlayScript.h"

namespace fp {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && p == end;
}

// A finite decimal number (no "nan", "inf" or hexadecimal).
bool ParseDouble(const std::string& text, double& out) {
  const char* end = text.data() + text.size();
  auto [p, ec] = std::from_chars(text.data(), end, out, std::chars_format::general);
  return ec == std::errc() && p == end && std::isfinite(out);
}

}  // namespace

const char* CommandLine::Usage() {
  return "usage: fruitpress [--headless] [--data-dir DIR] [--frames N] [--dump-scene] [--seed N]\n"
         "                  [--screenshot FILE --at SECONDS] [--quiet]\n"
         "                  [--script FILE] [--record FILE] [--autoplay] [--autoplay-skill P]\n"
         "                  [--remote-settings FILE] [--remote-settings-url URL] [--promo-url URL]\n"
         "                  [--ads-config FILE] [--ad-test-panel]\n"
         "       fruitpress simulate --levels N [--skill P] [--seed S] [--data-dir D]\n"
         "       fruitpress prefs [--data-dir DIR]                     print every stored key=value\n"
         "       fruitpress prefs [--data-dir DIR] set KEY VALUE [--text]\n";
}

std::optional<CommandLine> CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
  CommandLine c;
  std::size_t i = 0;
  std::vector<std::string> positional;
  if (!args.empty() && args[0] == "prefs") {
    c.mode = Mode::PrefsList;
    i = 1;
  }
  auto value = [&](const std::string& flag) -> const std::string* {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return nullptr;
    }
    return &args[++i];
  };
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--help" || a == "-h") {
      c.mode = Mode::Help;
      return c;
    } else if (a == "--data-dir") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--data-dir needs a folder name";
        return std::nullopt;
      }
      c.dataDir = *v;
    } else if (c.mode != Mode::Play) {
      if (a == "--text") {
        c.prefsText = true;
      } else if (a.rfind("--", 0) == 0) {
        error = "unknown option " + a;
        return std::nullopt;
      } else {
        positional.push_back(a);
      }
    } else if (a == "--headless") {
      c.headless = true;
    } else if (a == "--dump-scene") {
      c.dumpScene = true;
    } else if (a == "--quiet") {
      c.quiet = true;
    } else if (a == "--frames") {
      const std::string* v = value(a);
      long n = 0;
      if (!v || !ParseNumber(*v, n) || n < 0) {
        if (v) error = "--frames needs a whole number >= 0";
        return std::nullopt;
      }
      c.frames = n;
    } else if (a == "--seed") {
      const std::string* v = value(a);
      unsigned n = 0;
      if (!v || !ParseNumber(*v, n)) {
        if (v) error = "--seed needs a whole number";
        return std::nullopt;
      }
      c.seed = n;
    } else if (a == "--screenshot") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      c.screenshotFile = *v;
    } else if (a == "--script" || a == "--record") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      (a == "--script" ? c.scriptFile : c.recordFile) = *v;
    } else if (a == "--remote-settings") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      c.remoteSettingsFile = *v;
    } else if (a == "--remote-settings-url") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        error = "--remote-settings-url needs an http:// or https:// address";
        return std::nullopt;
      }
      c.remoteSettingsUrl = *v;
    } else if (a == "--ads-config") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = a + " needs a file name";
        return std::nullopt;
      }
      c.adsConfigFile = *v;
    } else if (a == "--promo-url") {
      const std::string* v = value(a);
      if (!v) return std::nullopt;
      if (v->rfind("http://", 0) != 0 && v->rfind("https://", 0) != 0) {
        error = "--promo-url needs an http:// or https:// address";
        return std::nullopt;
      }
      c.promoUrl = *v;
    } else if (a == "--ad-test-panel") {
      c.adTestPanel = true;
    } else if (a == "--autoplay") {
      c.autoplay = true;
    } else if (a == "--autoplay-skill") {
      const std::string* v = value(a);
      double p = 0;
      if (!v || !ParseDouble(*v, p) || p < 0 || p > 1) {
        if (v) error = "--autoplay-skill needs a chance from 0 to 1";
        return std::nullopt;
      }
      c.autoplaySkill = p;
    } else if (a == "--at") {
      const std::string* v = value(a);
      double t = 0;
      if (!v || !ParseDouble(*v, t) || t < 0 || t > PlayScript::kMaxSeconds) {
        if (v) error = "--at needs a time in seconds from 0 to " +
                        std::to_string(static_cast<long>(PlayScript::kMaxSeconds));
        return std::nullopt;
      }
      c.screenshotAt = t;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  if (c.mode != Mode::Play) {
    if (positional.empty()) return c;
    if (positional[0] == "set" && positional.size() == 3) {
      c.mode = Mode::PrefsSet;
      c.prefsKey = positional[1];
      c.prefsValue = positional[2];
      if (!c.prefsText) {
        int n = 0;
        if (!ParseNumber(c.prefsValue, n)) {
          error = "value '" + c.prefsValue + "' is not an integer (use --text to store text)";
          return std::nullopt;
        }
      }
      return c;
    }
    error = "prefs: expected nothing or: set KEY VALUE [--text]";
    return std::nullopt;
  }
  if (c.autoplay && !c.scriptFile.empty()) {
    error = "--autoplay and --script both drive the input; pick one";
    return std::nullopt;
  }
  if (!c.screenshotFile.empty() && !c.screenshotAt) c.screenshotAt = 0;
  if (c.screenshotAt && c.screenshotFile.empty()) {
    error = "--at needs --screenshot FILE";
    return std::nullopt;
  }
  return c;
}

}  // namespace fp
