/*
 * Walks a source tree, pulls the include directives out of its C++ files with a regular expression
 * and judges them against a ranking of top-level folders. Check collects the files in sorted order
 * and hands each one's text to CheckText, which blanks the comments, finds the file's Place and
 * tests an include first against the third-party rules and then, if it is quoted, against the
 * folder ranks. The rule functions answer with an empty string when nothing is broken; other text
 * becomes the rule of a LayerViolation. Nothing is kept between calls except constant tables.
 */
#include "layers/LayerChecker.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string_view>

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// The layer picture: higher ranks sit above lower ones.
const std::map<std::string, int, std::less<>>& Ranks() {
  // Folders with equal rank may include one another, because ProjectRule objects only to a
  // strictly higher rank. The numbers also index the names in RankName.
  static const std::map<std::string, int, std::less<>> ranks = {
      {"platform", 0}, {"art", 1},   {"core", 2}, {"level", 2},  {"result", 2}, {"menu", 2},
      {"flow", 2},     {"ads", 2},   {"promo", 2}, {"scenes", 3}, {"app", 4},
  };
  return ranks;
}

const char* RankName(int rank) {
  static constexpr const char* kNames[] = {"platform", "art", "game code", "scenes", "app"};
  // The index is not checked, so a new rank in Ranks() needs its name at the same position here.
  return kNames[rank];
}

// Where a path sits in the layer picture. While known is false, rank keeps its default 0 and means
// nothing, so callers test known first.
struct Place {
  bool known = false;
  std::string top;       // first folder under the root
  std::string platform;  // the platform folder, for files under platform/
  int rank = 0;
};

// Reads only the leading parts of the path: "level/Press.cpp" gives top "level" and rank 2,
// "platform/ui/Button.h" gives top "platform", platform "ui" and rank 0. An unlisted folder still
// fills top, which CheckText needs for its message.
Place PlaceOf(const fs::path& relative) {
  Place p;
  auto it = relative.begin();
  if (it == relative.end()) return p;
  p.top = it->string();
  if (++it == relative.end()) return p;  // a file right at the root belongs to no layer
  if (p.top == "platform") p.platform = it->string();
  const auto rank = Ranks().find(p.top);
  if (rank == Ranks().end()) return p;
  p.known = true;
  p.rank = rank->second;
  return p;
}

bool IsSourceFile(const fs::path& path) {
  static const std::vector<std::string> kExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};
  return std::find(kExtensions.begin(), kExtensions.end(), path.extension().string()) != kExtensions.end();
}

// The text with comments blanked out (line breaks kept, so line numbers hold); string and
// character literals are skipped over so a "/*" inside one starts no comment.
std::string WithoutComments(const std::string& text) {
  std::string out = text;
  enum class State { Code, Line, Block, String, Char } state = State::Code;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const char c = out[i];
    // The '\0' stands in for the character after the last one, so the lookahead stays inside the
    // text.
    const char next = i + 1 < out.size() ? out[i + 1] : '\0';
    switch (state) {
      case State::Code:
        if (c == '/' && next == '/') {
          state = State::Line;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          state = State::Block;
          out[i] = out[i + 1] = ' ';
          ++i;
        } else if (c == '"') {
          state = State::String;
        } else if (c == '\'') {
          state = State::Char;
        }
        break;
      case State::Line:
        if (c == '\n') {
          state = State::Code;
        } else {
          out[i] = ' ';
        }
        break;
      case State::Block:
        if (c == '*' && next == '/') {
          state = State::Code;
          out[i] = out[i + 1] = ' ';
          ++i;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
      case State::String:
      case State::Char:
        if (c == '\\') {
          // An escaped character cannot end the literal, so the quote in \" is passed over.
          ++i;
        } else if (c == '\n' || (state == State::String && c == '"') || (state == State::Char && c == '\'')) {
          // A line break also ends a literal, which confines a lone quote, such as the digit
          // separator in 1'000, to its own line.
          state = State::Code;
        }
        break;
    }
  }
  return out;
}

enum class ThirdParty { None, Sdl, Sqlite, Curl, Json, Cli };

// Takes the bare path between the delimiters, so "nlohmann/json.hpp" and <nlohmann/json.hpp> are
// classed alike.
ThirdParty ThirdPartyOf(std::string_view included) {
  if (included.starts_with("SDL")) return ThirdParty::Sdl;  // SDL.h, SDL_mixer.h, SDL2/SDL.h
  if (included == "sqlite3.h" || included == "sqlite3ext.h") return ThirdParty::Sqlite;
  if (included.starts_with("curl/")) return ThirdParty::Curl;
  if (included.starts_with("nlohmann/")) return ThirdParty::Json;
  if (included.starts_with("CLI/")) return ThirdParty::Cli;
  return ThirdParty::None;
}

const char* ThirdPartyName(ThirdParty t) {
  switch (t) {
    case ThirdParty::Sdl: return "SDL";
    case ThirdParty::Sqlite: return "SQLite";
    case ThirdParty::Curl: return "libcurl";
    case ThirdParty::Json: return "JSON (nlohmann)";
    case ThirdParty::Cli: return "CLI11";
    case ThirdParty::None: break;
  }
  return "";
}

// The rule a third-party include breaks, or empty.
std::string ThirdPartyRule(const Place& from, ThirdParty t) {
  if (t == ThirdParty::None) return {};
  if (t == ThirdParty::Sdl) {
    if (from.top == "platform" && from.platform == "sdl") return {};
    return "SDL headers belong to the SDL backend (platform/sdl) alone";
  }
  if (t == ThirdParty::Cli) {
    if (from.top == "app") return {};
    return "CLI11 headers belong to the app's command line alone";
  }
  // Only SQLite, libcurl and JSON get this far. Any platform folder may use them, while app may
  // not, although it has the highest rank.
  if (from.top == "platform") return {};
  return std::string(ThirdPartyName(t)) + " headers belong to the platform layer; " + RankName(from.rank) +
         " reaches them through its interfaces";
}

// The rule an include of a file of the tree breaks, or empty.
std::string ProjectRule(const Place& from, const Place& to) {
  // For example core (2) including scenes (3) is refused, while core including level (2 against 2)
  // passes.
  if (to.rank > from.rank) {
    return std::string(RankName(from.rank)) + " may not include " + RankName(to.rank) + " (" + to.top +
           "/), which sits above it";
  }
  if (from.top == "platform" && from.platform == "engine" && to.top == "platform" && to.platform != "engine") {
    return "the engine (platform/engine) is the bottom of the platform layer and includes no other platform folder";
  }
  // The rank test alone would let scenes or game code include platform/sdl, since it lies below
  // them. from.platform is empty outside platform, so only the backend itself and app are exempt.
  if (to.top == "platform" && to.platform == "sdl" && from.platform != "sdl" && from.top != "app") {
    return "the optional SDL backend (platform/sdl) is included only by the app";
  }
  return {};
}

// Where a quoted include points, relative to the root: next to the including file if such a
// file exists there, else from the root.
fs::path Resolve(const fs::path& root, const fs::path& file, const std::string& included) {
  // Pure text work: "../scenes/SceneCatalog.h" in core/Wallet.cpp becomes "scenes/SceneCatalog.h",
  // which PlaceOf can then read from its first folder.
  const fs::path beside = (file.parent_path() / included).lexically_normal();
  std::error_code ec;
  if (fs::exists(root / beside, ec)) return beside;
  return fs::path(included).lexically_normal();
}

}  // namespace

std::string LayerViolation::Describe() const {
  std::string s = file;
  if (line > 0) s += ":" + std::to_string(line);
  if (!included.empty()) s += ": includes " + included;
  return s + ": " + rule;
}

std::vector<LayerViolation> LayerChecker::CheckText(const fs::path& root, const std::string& file, const std::string& text) {
  std::vector<LayerViolation> out;
  const Place from = PlaceOf(fs::path(file));
  if (!from.known) {
    const std::string folder = fs::path(file).has_parent_path() ? from.top : "(the root)";
    out.push_back({file, 0, "", "folder '" + folder +
                                    "' is not in the layer picture: place it in tests/layers/LayerChecker.cpp"});
    // Without a rank the includes cannot be judged, so an unplaced file yields just this one
    // violation.
    return out;
  }
  // Group 1 is the opening delimiter and group 2 the path. Spaces may stand before and after the
  // #, but nothing else may come before it on the line.
  static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^">]+)[">])");
  std::istringstream lines(WithoutComments(text));
  std::string line;
  int number = 0;
  while (std::getline(lines, line)) {
    ++number;
    std::smatch m;
    if (!std::regex_search(line, m, kInclude)) continue;
    const bool quoted = m[1] == "\"";
    const std::string included = m[2];
    const std::string written = quoted ? "\"" + included + "\"" : "<" + included + ">";
    if (std::string rule = ThirdPartyRule(from, ThirdPartyOf(included)); !rule.empty()) {
      out.push_back({file, number, written, std::move(rule)});
      // An include is reported at most once; a broken third-party rule ends its examination.
      continue;
    }
    if (!quoted) continue;
    const Place to = PlaceOf(Resolve(root, fs::path(file), included));
    if (!to.known) continue;  // not a file of the tree (a quoted third-party header)
    if (std::string rule = ProjectRule(from, to); !rule.empty()) out.push_back({file, number, written, std::move(rule)});
  }
  return out;
}

std::vector<LayerViolation> LayerChecker::Check(const fs::path& root) {
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return {{root.string(), 0, "", "not a folder"}};
  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    // Paths are made relative because PlaceOf takes the first part as the layer folder.
    if (it->is_regular_file() && IsSourceFile(it->path())) files.push_back(fs::relative(it->path(), root));
  }
  // Directory iteration has no specified order; sorting makes the report the same from run to run.
  std::sort(files.begin(), files.end());
  std::vector<LayerViolation> out;
  for (const fs::path& file : files) {
    std::ifstream in(root / file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();  // an empty file leaves the stream failed, not bad
    if (!in.is_open() || in.bad()) {
      out.push_back({file.generic_string(), 0, "", "cannot be read"});
      continue;
    }
    auto found = CheckText(root, file.generic_string(), text.str());
    out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return out;
}

}  // namespace fp::test
