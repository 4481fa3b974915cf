/*
 * Writes analytics events through file sinks and reads the files back as JSON, one object per
 * line. Each test works in its own folder under the system temp folder. Sinks that write are
 * closed by an inner scope before their files are read, and the checks then cover content, key
 * order, file size and what happens when the folder cannot be made.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/sdk/FileAnalytics.h"

namespace fp {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class FileAnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetConsole(false);
    // The test name keeps the tests of one run apart. Clearing the folder first matters because
    // the sinks append, and leftover lines would upset the counts.
    dir = fs::temp_directory_path() / ("fp-analytics-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                       "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  // Reads in file order. A line that is not whole JSON makes parse throw and fails the test; a
  // file that does not exist gives an empty list.
  std::vector<Json> Lines(const char* file) const {
    std::vector<Json> out;
    std::ifstream in(dir / file);
    for (std::string line; std::getline(in, line);) out.push_back(Json::parse(line));
    return out;
  }
  fs::path dir;
};

TEST_F(FileAnalyticsTest, EachSinkAppendsJsonLinesThatParseBack) {
  {
    FileAnalytics sinks(dir);
    sinks.ReportEvent("Mixora Data1", {{"Level 1", "Start"}});
    sinks.ReportEvent("Ads", {{"MaxAdsThroughRemote", AnalyticsValue::Map({{"Interstitial", "MaxRequested"}})}});
    sinks.CustomEvent("Self Retention", {{"AssignAdIds", "2.25"}});
    sinks.Initialize();
    sinks.AdEvent(5, 4, "null", "null");
    sinks.DesignEvent("UI: JuiceMaking: SettingsPanel: Opens", 0);
    sinks.LogEvent("ad_impression", {{"ad_platform", "admob"}, {"ad_source", "admob"}, {"ad_unit_name", ""},
                                     {"ad_format", "banner"}, {"value", 0.0125}, {"currency", "USD"}});
  }
  {
    FileAnalytics reopened(dir);  // a later run appends
    reopened.ReportEvent("Mixora Data1", {{"Level 1", " Fail"}});
  }

  std::vector<Json> report = Lines(FileAnalytics::kEventReportFile);
  // Two events from the first run and one from the reopened sinks: opening must not truncate.
  ASSERT_EQ(report.size(), 3u);
  EXPECT_EQ(report[0]["kind"], "event");
  EXPECT_EQ(report[0]["name"], "Mixora Data1");
  EXPECT_EQ(report[0]["params"], Json({{"Level 1", "Start"}}));
  EXPECT_EQ(report[1]["params"]["MaxAdsThroughRemote"]["Interstitial"], "MaxRequested");
  // The leading space has to survive, as texts are stored untrimmed.
  EXPECT_EQ(report[2]["params"]["Level 1"], " Fail");
  EXPECT_TRUE(report[0]["time"].is_string());
  EXPECT_EQ(report[0]["time"].get<std::string>().back(), 'Z');

  std::vector<Json> engine = Lines(FileAnalytics::kEngineFile);
  ASSERT_EQ(engine.size(), 1u);
  EXPECT_EQ(engine[0]["params"]["AssignAdIds"], "2.25");

  std::vector<Json> design = Lines(FileAnalytics::kDesignFile);
  ASSERT_EQ(design.size(), 3u);
  EXPECT_EQ(design[0]["kind"], "initialize");
  EXPECT_EQ(design[1]["kind"], "ad");
  EXPECT_EQ(design[1]["action"], 5);
  EXPECT_EQ(design[1]["type"], 4);
  EXPECT_EQ(design[1]["sdk"], "null");
  EXPECT_EQ(design[2]["id"], "UI: JuiceMaking: SettingsPanel: Opens");

  std::vector<Json> revenue = Lines(FileAnalytics::kRevenueFile);
  ASSERT_EQ(revenue.size(), 1u);
  std::vector<std::string> order;
  // Json is the ordered variant, so the items come in the order they stand in the file. The plain
  // nlohmann type would sort the keys and hide a wrong order.
  for (const auto& [k, v] : revenue[0]["params"].items()) order.push_back(k);
  EXPECT_EQ(order, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value", "currency"}));
  EXPECT_DOUBLE_EQ(revenue[0]["params"]["value"].get<double>(), 0.0125);
}

// The old file starts at 901 bytes against a cap of 1000, so rotation comes early. The 200 events
// amount to far more than two capped files can hold, so the rotated file is replaced again and
// again while no ".2" appears.
TEST_F(FileAnalyticsTest, AFileReachingItsCapRotatesOnceAndStaysBounded) {
  constexpr std::uintmax_t kCap = 1000;
  const fs::path file = dir / FileAnalytics::kEventReportFile;
  fs::create_directories(dir);
  { std::ofstream(file) << std::string(900, 'x') << '\n'; }  // left by an earlier run
  int written = 0;
  {
    FileAnalytics sinks(dir, kCap);
    for (; written < 200; ++written) sinks.ReportEvent("Mixora Data1", {{"Level", written}});
  }
  fs::path older = file;
  older += ".1";
  ASSERT_TRUE(fs::exists(older));
  EXPECT_LE(fs::file_size(file), kCap);
  EXPECT_LE(fs::file_size(older), kCap);
  EXPECT_FALSE(fs::exists(dir / "event-report.jsonl.2"));
  // The newest lines are in the file, in order, the ones before them in the rotated one.
  const std::vector<Json> lines = Lines(FileAnalytics::kEventReportFile);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back()["params"]["Level"], written - 1);
  std::ifstream in(older);
  std::string last;
  for (std::string line; std::getline(in, line);) last = line;
  // Checks the seam between the two files: if the current file begins with level 190, the rotated
  // one has to end with 189. A gap would mean that an event was lost in the rotation.
  EXPECT_EQ(Json::parse(last)["params"]["Level"], lines.front()["params"]["Level"].get<int>() - 1);
}

TEST_F(FileAnalyticsTest, AnUnwritableFolderLogsOneErrorAndDropsEvents) {
  fs::create_directories(dir.parent_path());
  { std::ofstream(dir) << "a file where the folder should be"; }
  LogCapture log;
  FileAnalytics sinks(dir / "analytics");
  sinks.ReportEvent("Mixora Data1", {{"Level 1", "Start"}});
  sinks.ReportEvent("Mixora Data1", {{"Level 2", "Start"}});
  // Two events were dropped but one error is logged, so a long session does not flood the log.
  EXPECT_EQ(log.Count(LogLevel::Error, "analytics"), 1);
  fs::remove(dir);
}

}  // namespace
}  // namespace fp
