/*
 * Loads remote settings from text and from files and checks the typed reads on them. The settings
 * belong to the current engine, so each test creates a Harness before asking for
 * RemoteSettings::current(). A read falls back to the caller's default when the key is absent or
 * of the wrong type. A document that cannot be used returns false, logs an error and leaves no
 * keys behind.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/prefs/TempDir.h"
#include "platform/sdk/RemoteSettings.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// The stream is a temporary, so the file is closed when the statement ends and the next load reads
// the full text. Binary mode keeps the bytes as given.
void WriteFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream(path, std::ios::binary) << text;
}

TEST(RemoteSettingsTest, TypedReadsWithDefaults) {
  Harness h;
  auto& remote = RemoteSettings::current();
  ASSERT_TRUE(remote.LoadText(R"({"showAds": true, "Internet": "True", "OpenAppads": "FALSE", "updateCounter": 4,
      "quoted": " 12 ", "half": 1.5, "huge": 3000000000, "LovinID": "key-1", "list": [1], "blank": ""})",
                              "test"));
  // Booleans: JSON booleans and the texts true/false in any case.
  EXPECT_TRUE(remote.GetBool("showAds", false));
  EXPECT_TRUE(remote.GetBool("Internet", false));
  EXPECT_FALSE(remote.GetBool("OpenAppads", true));
  EXPECT_TRUE(remote.GetBool("updateCounter", true)) << "a number is no boolean: default";
  EXPECT_FALSE(remote.GetBool("absent"));
  // Strings exactly as written; "True" stays capitalised for the exact comparisons of callers.
  EXPECT_EQ(remote.GetString("Internet", "true"), "True");
  EXPECT_EQ(remote.GetString("LovinID", "built-in"), "key-1");
  // Present but empty is a value: the default is for keys that are absent or of another type.
  EXPECT_EQ(remote.GetString("blank", "d"), "");
  EXPECT_EQ(remote.GetString("showAds", "d"), "d") << "a boolean is no string: default";
  EXPECT_EQ(remote.GetString("RamAvailability", "true"), "true");
  // Integers: in the int range, or a plain decimal text.
  EXPECT_EQ(remote.GetInt("updateCounter", 0), 4);
  // The text " 12 " is read as 12, so spaces around the number are allowed.
  EXPECT_EQ(remote.GetInt("quoted", 0), 12);
  EXPECT_EQ(remote.GetInt("half", 7), 7);
  // 3000000000 is above the int maximum of 2147483647, so the default is returned, not a wrapped
  // number.
  EXPECT_EQ(remote.GetInt("huge", 7), 7);
  EXPECT_EQ(remote.GetInt("list", 7), 7);
  EXPECT_EQ(remote.GetInt("Show_Tq"), 0);
  // HasKey asks about presence alone; "list" counts even though no typed read accepts it.
  EXPECT_TRUE(remote.HasKey("list"));
  EXPECT_FALSE(remote.HasKey("Show_Tq"));
  // One warning per key, however often it is read.
  remote.GetInt("half", 7);
  // "half" has been read twice by now, both times falling back to 7.
  EXPECT_EQ(h.log().Count(LogLevel::Warning, "\"half\""), 1);
}

TEST(RemoteSettingsTest, AnUnusableDocumentLeavesEveryDefault) {
  // The wrapping {"k": ""} brings this to 9 bytes over the limit. The deep text is short and
  // valid, so its nesting is what gets it refused.
  const std::string tooBig = "{\"k\": \"" + std::string(RemoteSettings::kMaxBytes, 'x') + "\"}";
  const std::string tooDeep = "{\"k\": " + std::string(40, '[') + std::string(40, ']') + "}";
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"malformed", R"({"showAds": tru)"},
      {"an array", R"([{"showAds": true}])"},
      {"a string", R"("showAds")"},
      {"too big", tooBig},
      {"too deep", tooDeep},
      {"not UTF-8", "{\"showAds\": true, \"k\": \"\xff\"}"},
  };
  for (const auto& c : cases) {
    Harness h;
    auto& remote = RemoteSettings::current();
    // A good document goes in first, so the checks below can tell cleared settings from settings
    // that were never loaded.
    ASSERT_TRUE(remote.LoadText(R"({"showAds": true})", "good"));
    EXPECT_FALSE(remote.LoadText(c.text, "bad.json")) << c.what;
    EXPECT_FALSE(remote.GetBool("showAds", false)) << c.what << ": the earlier document is gone too";
    EXPECT_EQ(remote.Count(), 0u) << c.what;
    EXPECT_EQ(h.log().Count(LogLevel::Error, "remote settings: bad.json not used"), 1) << c.what;
  }
}

TEST(RemoteSettingsTest, TheDataFolderDocumentWinsOverTheShippedOne) {
  Harness h;
  TempDir dir;
  auto& remote = RemoteSettings::current();
  // The folder is still empty, so the shipped text is used.
  ASSERT_TRUE(remote.LoadLocal(dir.Path(), R"({"showAds": true})"));
  EXPECT_TRUE(remote.GetBool("showAds"));

  WriteFile(dir / RemoteSettings::kFileName, R"({"showAds": false, "Internet": "false"})");
  ASSERT_TRUE(remote.LoadLocal(dir.Path(), R"({"showAds": true})"));
  EXPECT_FALSE(remote.GetBool("showAds", true));
  EXPECT_EQ(remote.GetString("Internet", "true"), "false");

  WriteFile(dir / RemoteSettings::kFileName, "not json");
  // Once the file exists its failure is final: the result is false and showAds reads false, though
  // the shipped text says true.
  EXPECT_FALSE(remote.LoadLocal(dir.Path(), R"({"showAds": true})"));
  EXPECT_FALSE(remote.GetBool("showAds")) << "a broken document of the player's is not replaced behind its back";

  EXPECT_FALSE(remote.LoadFile(dir / "missing.json"));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "cannot read"), 1);
  // 19 bytes over the limit: 10 extra in the value and 9 for the wrapping. The error differs from
  // that for a missing file.
  WriteFile(dir / "big.json", "{\"k\": \"" + std::string(RemoteSettings::kMaxBytes + 10, 'x') + "\"}");
  EXPECT_FALSE(remote.LoadFile(dir / "big.json"));
  EXPECT_EQ(h.log().Count(LogLevel::Error, "over the limit"), 1);
}

TEST(RemoteSettingsTest, EachEngineHasItsOwnSettings) {
  auto first = std::make_unique<Harness>();
  ASSERT_TRUE(RemoteSettings::current().LoadText(R"({"showAds": true})", "first"));
  // The first engine is gone before the second starts, so a value kept in process-wide state would
  // show up in the read below.
  first.reset();
  Harness second;
  EXPECT_FALSE(RemoteSettings::current().GetBool("showAds"));
}

}  // namespace
}  // namespace fp::test
