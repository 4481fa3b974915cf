/*
 * Checks the text format of play scripts: parsing, the error messages, writing back and reading
 * from files. Parsing turns relative lines into steps with absolute times by keeping a running
 * clock, which wait and hold push forward and at sets. Waits and end produce no steps of their
 * own; a trailing wait becomes finalWait and end is kept apart. The tests feed in short texts and
 * compare the resulting steps, or look for a fragment of the error.
 */
#include <gtest/gtest.h>

#include "app/PlayScript.h"

#include <filesystem>
#include <fstream>

#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

// A failed parse is reported as a test failure with the parser's message and yields an empty
// script, so the caller goes on without reading an empty optional.
PlayScript MustParse(std::string_view text) {
  std::string error;
  auto s = PlayScript::Parse(text, error);
  EXPECT_TRUE(s) << error;
  return s ? *s : PlayScript{};
}

TEST(PlayScriptTest, StepsResolveToAbsoluteTimes) {
  const PlayScript s = MustParse(
      "# fruitpress play script v1\n"
      "\n"
      "at 0.50 down 540 400        # finger on the press\n"
      "at 1.20 up\n"
      "move 600 420\n"
      "at 2 click Canvas/Down Btns/FruitBtn1   # a name with a space\n"
      "wait 1.5\n"
      "hold 0.8\n"
      "at 4.5 hold 0.25 10 20\n"
      "key back\n"
      "background\n"
      "wait 1\n"
      "foreground\n"
      "   \t\n"
      "wait 0.5\n"
      "end 12\n");
  using K = PlayStep::Kind;
  // Sixteen lines give nine steps: the header, the two blank lines, the three waits and end add
  // none.
  ASSERT_EQ(s.steps.size(), 9u);
  // The clock traced: the click at 2 plus wait 1.5 puts the first hold at 3.5. The second hold
  // starts at 4.5 and lasts 0.25, so the key and the background step fall at 4.75, and wait 1
  // moves the foreground step to 5.75.
  const struct {
    K kind;
    double time;
  } expected[] = {{K::Down, 0.5},  {K::Up, 1.2},    {K::Move, 1.2},         {K::Click, 2},          {K::Hold, 3.5},
                  {K::Hold, 4.5}, {K::Key, 4.75}, {K::Background, 4.75}, {K::Foreground, 5.75}};
  for (std::size_t i = 0; i < s.steps.size(); ++i) {
    EXPECT_EQ(s.steps[i].kind, expected[i].kind) << i;
    EXPECT_DOUBLE_EQ(s.steps[i].time, expected[i].time) << i;
  }
  EXPECT_EQ(s.steps[0].position, (Vector2{540, 400}));
  EXPECT_EQ(s.steps[0].note, "finger on the press");
  // Lines count from 1 and include the header and the blank line, so error messages match what an
  // editor shows.
  EXPECT_EQ(s.steps[0].line, 3);
  // A step written without coordinates keeps its position unset, which differs from a position of
  // 0 0.
  EXPECT_FALSE(s.steps[1].position);
  EXPECT_EQ(s.steps[3].path, "Canvas/Down Btns/FruitBtn1");
  EXPECT_DOUBLE_EQ(s.steps[4].duration, 0.8);
  EXPECT_FALSE(s.steps[4].position);
  EXPECT_EQ(s.steps[5].position, (Vector2{10, 20}));
  EXPECT_EQ(s.steps[6].key, KeyCode::Escape);
  // Just the wait after the last step counts here; the earlier ones are already part of the step
  // times.
  EXPECT_DOUBLE_EQ(s.finalWait, 0.5);
  EXPECT_EQ(s.end, 12.0);
}

TEST(PlayScriptTest, BadLinesNameTheLineAndTheFault) {
  // Each text breaks one rule, and the error column may hold just a part of the message. The day
  // limit applies to the running clock as well as to single numbers: 86000 plus a hold of 500 is
  // refused as 86500. With two waits of 1e308 the first is already refused, before a sum could
  // overflow. 1e30 fits a float and fails the coordinate limit, while 1e39 does not fit and is no
  // coordinate at all. In the keydown case, "key up" presses a different key and so does not
  // release space.
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"jump 3", "line 1: unknown step 'jump'"},
      {"# ok\nat", "line 2: at needs a time and a step"},
      {"at 1 wait 2", "line 1: at goes with a step"},
      {"at soon down", "line 1: 'soon' is not a number of seconds"},
      {"at -1 down", "line 1: a time must be >= 0"},
      {"at nan down", "not a number"},
      {"at 1 down 5", "line 1: down takes a position as two numbers X Y"},
      {"at 1 down 5 6 7", "takes a position"},
      {"at 1 down x 6", "'x' is not a screen coordinate"},
      {"at 1 down -5 6", "screen coordinates are >= 0"},
      {"move", "move needs a position"},
      {"hold", "hold needs a duration"},
      {"hold 1 2", "hold takes a position"},
      {"click   # nothing", "click needs an object path"},
      {"key f1", "unknown key 'f1'"},
      {"key", "key takes one key name"},
      {"background now", "line 1: background takes nothing more"},
      {"at 2 foreground 1 2", "foreground takes nothing more"},
      {"wait", "wait takes one duration"},
      {"wait -2", "a time must be >= 0"},
      {"end", "end takes one game time"},
      {"at 2 down\nat 1 up", "line 2: at 1 is before the previous step ends (2 s)"},
      {"at 1 hold 2\nat 2.5 key space", "line 2: at 2.5 is before the previous step ends (3 s)"},
      {"at 3 key space\nend 2", "line 2: end 2 comes before the steps are over"},
      {"end 5\n\n# fine\nkey space", "line 4: nothing may follow end (line 1)"},
      {"down\ndown", "line 2: the pointer is already down (since line 1)"},
      {"down\nclick Canvas/B", "line 2: the pointer is already down"},
      {"down\nhold 1", "line 2: the pointer is already down"},
      {"up", "line 1: up while the pointer is not down"},
      {"at inf down", "'inf' is not a number of seconds"},
      {"at 1e308 down", "line 1: times go up to 86400 s (one day), not 1e+308"},
      {"wait 1e308\nwait 1e308", "line 1: times go up to 86400 s"},
      {"wait 50000\nwait 50000", "line 2: times go up to 86400 s (one day), not 100000"},
      {"at 86000 hold 500", "line 1: times go up to 86400 s (one day), not 86500"},
      {"end 86401", "times go up to 86400 s"},
      {"hold 1e300", "times go up to 86400 s"},
      {"at 1 down 1e30 5", "screen coordinates go up to 100000, not 1e30"},
      {"move 5 3e38", "screen coordinates go up to 100000"},
      {"move 5 1e39", "'1e39' is not a screen coordinate"},
      {"keyup space", "line 1: keyup space while the key is not down"},
      {"keydown space\nkey up\nkeydown space", "line 3: key space is already down (since line 1)"},
      {"keydown space\nkey space", "line 2: key space is already down"},
      {"keydown", "keydown takes one key name"},
      {"keyup shift", "unknown key 'shift'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(PlayScript::Parse(c.text, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

TEST(PlayScriptTest, FormatThenParseGivesTheSameScript) {
  // Built by hand to hold values that a short decimal would change; Format has to write enough
  // digits for the exact double or float to come back.
  PlayScript awkward;
  PlayStep down;
  down.kind = PlayStep::Kind::Down;
  down.time = 1.0 / 3.0;  // no short decimal
  down.position = Vector2{540.37f, 1919.999f};
  // The copy brings the position along, hence the reset below; the up step must come back without
  // one.
  PlayStep up = down;
  up.kind = PlayStep::Kind::Up;
  up.time = 1 + 0.1 + 0.2;  // 1.3000000000000003
  up.position.reset();
  up.note = "click Canvas/Menu/Play";
  PlayStep key;
  key.kind = PlayStep::Kind::Key;
  key.key = KeyCode::Return;
  // A trillionth of a second after the up step: dropping digits would merge the two times or even
  // reverse their order.
  key.time = up.time + 1e-12;
  awkward.steps = {down, up, key};
  awkward.finalWait = 0.1 + 0.7;
  awkward.end = 99.125;

  // This one has waits between steps, a key held across a wait and no end, so the unset end must
  // survive as well.
  const PlayScript parsed = MustParse(
      "at 0.5 down 540 400\nat 1.2 up\nmove 600 420\nat 2 click Canvas/A B/C\nwait 1.5\nhold 0.8\n"
      "key space\nbackground\nwait 2\nforeground\nkeydown space\nwait 1\nkeyup space\nwait 1\n");
  for (const PlayScript& s : {awkward, parsed}) {
    const std::string text = s.Format();
    EXPECT_EQ(text.rfind("# fruitpress play script v1\n", 0), 0u);
    // The steps built by hand carry no real line numbers while the parsed ones do, so the
    // comparison holds only because equality leaves the line out.
    EXPECT_EQ(MustParse(text), s) << text;
    // Writing the parsed script again must give the same bytes, so a script does not drift when
    // saved repeatedly.
    EXPECT_EQ(MustParse(text).Format(), text);
  }
}

TEST(PlayScriptTest, AnEmptyScriptIsAnEmptyPlay) {
  // The last text mixes spaces, a tab and a carriage return, so a blank line with a Windows line
  // ending counts as empty too.
  for (const char* text : {"", "\n\n", "# fruitpress play script v1\n", "  \t\r\n# nothing\n"}) {
    const PlayScript s = MustParse(text);
    EXPECT_TRUE(s.steps.empty()) << text;
    EXPECT_EQ(s.finalWait, 0);
    // Without an end line the field stays unset, which is not the same as an end at 0.
    EXPECT_FALSE(s.end);
  }
  // Waits alone are a play that only lets time pass.
  EXPECT_EQ(MustParse("wait 2\nwait 0.5").finalWait, 2.5);
}

TEST(PlayScriptTest, FilesAreReadUpToTheirCap) {
  test::TempDir dir;
  const auto write = [&](const char* name, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the contents are on disk before
    // the path is returned and read.
    std::ofstream(dir / name, std::ios::binary) << text;
    return dir / name;
  };
  std::string error;
  auto s = PlayScript::ReadFile(write("empty.txt", ""), error);
  ASSERT_TRUE(s) << error;
  EXPECT_TRUE(s->steps.empty());

  s = PlayScript::ReadFile(write("one.txt", "at 1 key space\n"), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->steps.size(), 1U);

  // Exactly at the cap is read; a byte more is refused without parsing.
  std::string atCap(PlayScript::kMaxBytes, '\n');
  // The replaced text is 15 characters long, so the size stays exactly at the cap and the rest is
  // blank lines.
  atCap.replace(0, 15, "at 1 key space\n");
  s = PlayScript::ReadFile(write("cap.txt", atCap), error);
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->steps.size(), 1U);
  EXPECT_FALSE(PlayScript::ReadFile(write("over.txt", atCap + "\n"), error));
  EXPECT_NE(error.find("larger than 16 MiB"), std::string::npos) << error;

  // An endless device stops at the cap too.
  EXPECT_FALSE(PlayScript::ReadFile("/dev/zero", error));
  EXPECT_NE(error.find("larger than"), std::string::npos) << error;

  EXPECT_FALSE(PlayScript::ReadFile(dir / "missing.txt", error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
  // Linux lets a folder be opened for reading and fails at the read itself, so a successful open
  // is not enough.
  EXPECT_FALSE(PlayScript::ReadFile(dir.Path(), error)) << "a folder is not a script";
}

}  // namespace
}  // namespace fp
