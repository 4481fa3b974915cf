#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace fp {
namespace {

std::optional<CommandLine> Parse(std::vector<std::string> args, std::string* error = nullptr) {
  std::string e;
  auto c = CommandLine::Parse(args, e);
  if (error) *error = e;
  return c;
}

TEST(CommandLineTest, PlayOptions) {
  auto c = Parse({"--headless", "--data-dir", "/tmp/d", "--frames", "12", "--dump-scene", "--seed", "9"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, CommandLine::Mode::Play);
  EXPECT_TRUE(c->headless);
  EXPECT_TRUE(c->dumpScene);
  EXPECT_EQ(c->frames, 12);
  EXPECT_EQ(c->seed, 9u);
  EXPECT_EQ(c->dataDir, "/tmp/d");

  c = Parse({"--headless", "--screenshot", "a.png", "--at", "2.5"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->screenshotFile, "a.png");
  EXPECT_DOUBLE_EQ(*c->screenshotAt, 2.5);
  c = Parse({"--headless", "--screenshot", "a.png", "--at", "86400"});
  ASSERT_TRUE(c) << "one day of game time is the limit";

  c = Parse({"--headless", "--script", "play.txt", "--record", "out.txt"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->scriptFile, "play.txt");
  EXPECT_EQ(c->recordFile, "out.txt");
  EXPECT_FALSE(c->autoplay);
  c = Parse({"--autoplay", "--record", "out.txt"});
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->autoplay);
  EXPECT_EQ(c->autoplaySkill, 1);
  c = Parse({"--autoplay", "--autoplay-skill", "0.25"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->autoplaySkill, 0.25);
  c = Parse({"--remote-settings", "settings.json"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->remoteSettingsFile, "settings.json");
  c = Parse({"--promo-url", "http://127.0.0.1:8080/apps.json"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->promoUrl, "http://127.0.0.1:8080/apps.json");
}

TEST(CommandLineTest, PrefsCommands) {
  auto c = Parse({"prefs", "--data-dir", "d"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, CommandLine::Mode::PrefsList);
  c = Parse({"prefs", "--data-dir", "d", "set", "LevelNum", "-3"});
  ASSERT_TRUE(c);
  EXPECT_EQ(c->mode, CommandLine::Mode::PrefsSet);
  EXPECT_EQ(c->prefsKey, "LevelNum");
  EXPECT_EQ(c->prefsValue, "-3");
  c = Parse({"prefs", "set", "Name", "two words", "--text"});
  ASSERT_TRUE(c);
  EXPECT_TRUE(c->prefsText);
}

TEST(CommandLineTest, BadCommandLinesSayWhy) {
  const struct {
    std::vector<std::string> args;
    const char* error;
  } cases[] = {
      {{"--frames"}, "needs a value"},
      {{"--frames", "ten"}, "whole number"},
      {{"--frames", "-1"}, "whole number"},
      {{"--at", "1"}, "needs --screenshot"},
      {{"--screenshot", "a.png", "--at", "nan"}, "--at needs a time in seconds from 0 to 86400"},
      {{"--screenshot", "a.png", "--at", "inf"}, "--at needs a time"},
      {{"--screenshot", "a.png", "--at", "-inf"}, "--at needs a time"},
      {{"--screenshot", "a.png", "--at", "1e400"}, "--at needs a time"},
      {{"--screenshot", "a.png", "--at", "86400.5"}, "--at needs a time"},
      {{"--screenshot", "a.png", "--at", "0x10"}, "--at needs a time"},
      {{"--data-dir", ""}, "--data-dir needs a folder name"},
      {{"prefs", "--data-dir", ""}, "--data-dir needs a folder name"},
      {{"--wat"}, "unknown option"},
      {{"--script"}, "needs a value"},
      {{"--record", ""}, "needs a file name"},
      {{"--remote-settings", ""}, "needs a file name"},
      {{"--promo-url", "file:///etc/passwd"}, "http:// or https://"},
      {{"--script", "a.txt", "--autoplay"}, "pick one"},
      {{"--autoplay-skill", "1.5"}, "chance from 0 to 1"},
      {{"--autoplay-skill", "nan"}, "chance from 0 to 1"},
      {{"prefs", "set", "K", "x"}, "not an integer"},
      {{"prefs", "set", "K"}, "expected"},
      {{"prefs", "--frames"}, "unknown option"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Parse(c.args, &error)) << c.args[0];
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace fp
