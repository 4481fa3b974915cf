// Every component of the game and the engine lists each of its Ref fields in its RefFields
// table, so that Instantiate remaps them all: a field left out would keep pointing at the
// original after a copy. The sources are read as text; a small fixture shows what is caught.
#include "platform/engine/RefFields.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fp::test {
namespace {

namespace fs = std::filesystem;

// What the reader keeps of one class. Bases are bare names without namespace or template
// arguments, and the file path later leads to the matching .h or .cpp.
struct ClassText {
  std::string name, file;
  std::vector<std::string> bases;
  std::vector<std::string> refFields;
};

// The text without comments and string literals (so that braces inside them do not count).
std::string StripComments(const std::string& in) {
  // One pass over the text. Each branch leaves i on the last character it used up, and the loop's
  // own increment steps past it.
  std::string out;
  out.reserve(in.size());
  for (std::size_t i = 0; i < in.size(); ++i) {
    if (in.compare(i, 2, "//") == 0) {
      while (i < in.size() && in[i] != '\n') ++i;
      // The newline goes back in so that words on neighbouring lines don't run together.
      out += '\n';
    } else if (in.compare(i, 2, "/*") == 0) {
      const std::size_t end = in.find("*/", i + 2);
      // Lands on the closing slash; a comment without an end swallows the rest of the text.
      i = end == std::string::npos ? in.size() : end + 1;
      out += ' ';
    } else if (in[i] == '"' || in[i] == '\'') {
      const char quote = in[i];
      out += quote;
      for (++i; i < in.size() && in[i] != quote; ++i) {
        // Skips the escaped character, so that \" doesn't end the string.
        if (in[i] == '\\') ++i;
      }
      out += quote;
    } else {
      out += in[i];
    }
  }
  return out;
}

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold.
bool IsWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The body's statements at its own level (nested braces left out).
std::vector<std::string> TopLevelStatements(const std::string& body) {
  // Starts with one empty statement so that out.back() is valid from the first character on.
  std::vector<std::string> out(1);
  int depth = 0;
  for (char c : body) {
    if (c == '{') {
      ++depth;
    } else if (c == '}') {
      // The same rule turns "Ref<X> a{};" into "Ref<X> a" followed by an empty statement, which
      // matches no field.
      if (--depth == 0) out.emplace_back();  // a function body ends its statement
    } else if (depth == 0) {
      if (c == ';') {
        out.emplace_back();
      } else {
        out.back() += c;
      }
    }
  }
  return out;
}

std::vector<std::string> RefFieldsOf(const std::string& body) {
  static const std::regex access(R"(^\s*(public|private|protected)\s*:)");
  // The whole statement must match: an optional vector or array around Ref<...>, then declarators
  // without parentheses. That last condition keeps out functions that return a Ref, such as
  // Find(...).
  static const std::regex member(R"(^\s*((std::vector|std::array)\s*<\s*)?(fp::)?Ref\s*<[^;]*?>(\s*,\s*\w+)?\s*>?\s+([^()]+)$)");
  std::vector<std::string> names;
  for (std::string s : TopLevelStatements(body)) {
    // A colon ends no statement, so an access label sticks to the member after it, as in "public:
    // Ref<GameObject> close, title".
    s = std::regex_replace(s, access, "");
    std::smatch m;
    if (s.find("static") != std::string::npos || !std::regex_match(s, m, member)) continue;
    // Group 5 holds the declarators, here "close, title", which are split at the commas.
    std::stringstream declarators(m[5].str());
    for (std::string d; std::getline(declarators, d, ',');) {
      // Cuts off an initialiser: "caption = nullptr" becomes "caption" once trimmed.
      d = d.substr(0, d.find_first_of("={"));
      // A blank piece ends up empty: npos as the length clears it here, and npos + 1 wraps to 0 in
      // the next line. The test after that drops it.
      d.erase(0, d.find_first_not_of(" \t\n"));
      d.erase(d.find_last_not_of(" \t\n") + 1);
      if (!d.empty() && std::all_of(d.begin(), d.end(), IsWordChar)) names.push_back(d);
    }
  }
  return names;
}

// Every class or struct defined in the text, with its bases and Ref fields.
std::vector<ClassText> ClassesIn(const std::string& raw, const std::string& file) {
  const std::string text = StripComments(raw);
  std::vector<ClassText> out;
  for (const char* keyword : {"class", "struct"}) {
    const std::size_t len = std::string(keyword).size();
    // The search resumes right behind the keyword rather than behind the class body, so nested
    // classes are found too.
    for (std::size_t at = text.find(keyword); at != std::string::npos; at = text.find(keyword, at + len)) {
      // Accepts the keyword as a whole word followed by a space. At the very end of the text, the
      // character read is the string's terminating null, which fails the test.
      if ((at > 0 && IsWordChar(text[at - 1])) || !std::isspace(static_cast<unsigned char>(text[at + len]))) continue;
      std::size_t i = at + len;
      while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
      const std::size_t nameStart = i;
      while (i < text.size() && IsWordChar(text[i])) ++i;
      ClassText c{text.substr(nameStart, i - nameStart), file, {}, {}};
      // The first of these characters after the name decides: "{" opens a definition, while ";" or
      // a parenthesis means a declaration or some other use.
      const std::size_t head = text.find_first_of("{;()", i);
      if (c.name.empty() || head == std::string::npos || text[head] != '{') continue;
      const std::string between = text.substr(i, head - i);
      if (const std::size_t colon = between.find(':'); colon != std::string::npos) {
        // Takes the word before each comma or the end, so "public fp::Panel, Other" gives Panel
        // and Other. Access words and namespaces are followed by neither and fall away.
        static const std::regex base(R"((\w+)\s*(<[^>]*>)?\s*(,|$))");
        const std::string list = between.substr(colon + 1);
        for (std::sregex_iterator it(list.begin(), list.end(), base), end; it != end; ++it) c.bases.push_back((*it)[1]);
      } else if (between.find_first_not_of(" \t\nfinal") != std::string::npos) {
        // The argument above is a set of characters, not a word. Other characters mean that this
        // is no plain definition: in "template <class T> struct X {" the text after T starts with
        // ">".
        continue;
      }
      // Counting braces works because comments and literals were removed first. j stops at the
      // matching brace, and the body passed on excludes both.
      int depth = 0;
      std::size_t j = head;
      for (; j < text.size(); ++j) {
        if (text[j] == '{') ++depth;
        if (text[j] == '}' && --depth == 0) break;
      }
      c.refFields = RefFieldsOf(text.substr(head + 1, j - head - 1));
      out.push_back(std::move(c));
    }
  }
  return out;
}

// "Class::field (file)" for every Ref field of a component that no `&...Class::field` names in
// the texts of its file pair.
std::vector<std::string> Unlisted(const std::vector<ClassText>& classes, const std::map<std::string, std::string>& texts) {
  // Grows outwards from Component until a pass adds nothing. Repeated passes are needed because a
  // class may be listed before its base. Matching is by bare name, so classes that share a name
  // count as one.
  std::set<std::string> components{"Component"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const ClassText& c : classes) {
      if (components.count(c.name)) continue;
      for (const std::string& b : c.bases) {
        if (components.count(b)) {
          components.insert(c.name);
          grew = true;
          break;
        }
      }
    }
  }
  std::vector<std::string> missing;
  for (const ClassText& c : classes) {
    if (!components.count(c.name)) continue;
    // "game/Panel.h" becomes "game/Panel", from which both halves of the pair are looked up; a
    // half that doesn't exist is skipped. The table may therefore stand in either.
    const fs::path stem = fs::path(c.file).replace_extension();
    std::string pair;
    for (const char* ext : {".h", ".cpp"}) {
      if (auto it = texts.find(stem.string() + ext); it != texts.end()) pair += StripComments(it->second);
    }
    for (const std::string& f : c.refFields) {
      // The final \b keeps a longer name from passing for a shorter one: "&Panel::closeButton"
      // doesn't list "close".
      const std::regex listed("&\\s*(\\w+::)*" + c.name + "::" + f + "\\b");
      if (!std::regex_search(pair, listed)) missing.push_back(c.name + "::" + f + " (" + c.file + ")");
    }
  }
  return missing;
}

TEST(RefFieldsTest, AFieldLeftOutOfTheListIsFound) {
  const std::map<std::string, std::string> texts = {
      {"engine/MonoBehaviour.h", "class MonoBehaviour : public Component {};"},
      {"game/Panel.h", R"(
        class Panel : public MonoBehaviour {
         public:
          Ref<GameObject> close, title;  // two at once
          std::vector<Ref<Image>> stars;
          static inline Ref<Panel> instance;   // a static is no field of a copy
          Ref<GameObject> Find(std::string_view name) const;
          std::span<const RefField> RefFields() const override { return RefFieldList<&Panel::close, &Panel::stars>(); }
        };
        struct Cell { Ref<Image> picture; };  // not a component
        class WidePanel final : public Panel {
          Ref<Text> caption = nullptr;
          void Open() { Ref<Text> local; }
        };)"},
  };
  std::vector<ClassText> classes;
  for (const auto& [file, text] : texts) {
    for (ClassText& c : ClassesIn(text, file)) classes.push_back(std::move(c));
  }
  // title shares a declaration with close but is not in the table, and WidePanel has no table for
  // caption. The static, the function, the local and the Ref in Cell must not be reported.
  EXPECT_EQ(Unlisted(classes, texts),
            (std::vector<std::string>{"Panel::title (game/Panel.h)", "WidePanel::caption (game/Panel.h)"}));
}

TEST(RefFieldsTest, EveryComponentListsEveryRefField) {
  std::map<std::string, std::string> texts;
  for (const auto& entry : fs::recursive_directory_iterator(FP_SOURCE_DIR)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Relative paths keep the report short and serve as the keys by which Unlisted finds a file's
    // other half.
    texts[fs::relative(entry.path(), FP_SOURCE_DIR).string()] = text.str();
  }
  // Guards against a wrong folder: with no sources read, nothing would be missing and the final
  // check would mean nothing.
  ASSERT_GT(texts.size(), 50u);
  std::vector<ClassText> classes;
  for (const auto& [file, text] : texts) {
    for (ClassText& c : ClassesIn(text, file)) classes.push_back(std::move(c));
  }
  // A second guard, on a class known to have many references: if the patterns stopped matching, no
  // field would be found and none reported.
  const auto main = std::find_if(classes.begin(), classes.end(), [](const ClassText& c) { return c.name == "MainController"; });
  ASSERT_NE(main, classes.end());
  EXPECT_GT(main->refFields.size(), 40u);  // the reader sees the fields at all
  const std::vector<std::string> missing = Unlisted(classes, texts);
  // Gathers the gaps into one message, so a single run shows them together.
  std::string report;
  for (const std::string& m : missing) report += "  " + m + "\n";
  EXPECT_TRUE(missing.empty()) << "Ref fields missing from their class's RefFields list:\n" << report;
}

}  // namespace
}  // namespace fp::test
