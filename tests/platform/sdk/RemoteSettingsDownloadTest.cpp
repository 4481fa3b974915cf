// The remote settings downloaded from a real HTTP server on 127.0.0.1, cached in the data
// folder, and kept as they were when the download or its document cannot be used.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/HttpClient.h"
#include "platform/net/LocalHttpServer.h"
#include "platform/sdk/RemoteSettings.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

using httplib::Request;
using httplib::Response;

// Pairs a harness with a local server that offers one good document, a redirect to it, and several
// ways to go wrong. Each test begins with updateCounter 1 and showAds true already loaded, values
// that differ from the good document's 4 and false, so it is plain which of the two is in force.
class RemoteSettingsDownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep runs in parallel from sharing a folder.
    dir = std::filesystem::temp_directory_path() / ("fp-remote-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    auto& s = server.server();
    s.Get("/good.json", [](const Request&, Response& r) {
      r.set_content(R"({"updateCounter": 4, "LovinID": "remote-key", "showAds": false})", "application/json");
    });
    s.Get("/moved.json", [](const Request&, Response& r) { r.set_redirect("/good.json"); });
    s.Get("/to-file", [](const Request&, Response& r) { r.set_redirect("file:///etc/passwd"); });
    s.Get("/broken.json", [](const Request&, Response& r) { r.set_content(R"({"updateCounter": )", "application/json"); });
    s.Get("/list.json", [](const Request&, Response& r) { r.set_content("[1, 2]", "application/json"); });
    // The payload alone is as long as the limit, and the wrapping {"k": ""} puts the body 9 bytes
    // over it.
    s.Get("/huge.json", [](const Request&, Response& r) {
      r.set_content("{\"k\": \"" + std::string(RemoteSettings::kMaxBytes, 'x') + "\"}", "application/json");
    });
    // Valid JSON of small size, 40 arrays inside an object, so that depth is the one reason to
    // refuse it.
    s.Get("/deep.json", [](const Request&, Response& r) {
      r.set_content("{\"k\": " + std::string(40, '[') + std::string(40, ']') + "}", "application/json");
    });
    s.Get("/gone.json", [](const Request&, Response& r) { r.status = 500; });
    ASSERT_TRUE(server.Start());
    remote().LoadText(R"({"updateCounter": 1, "showAds": true})", "the shipped settings");
  }
  void TearDown() override { std::filesystem::remove_all(dir); }

  RemoteSettings& remote() { return h.engine().System<RemoteSettings>(); }
  std::filesystem::path cache() const { return dir / RemoteSettings::kCacheFileName; }
  // Starts a fetch and steps frames until it is over. True means that the download finished, not
  // that its document was used, so callers check the keys themselves.
  bool Download(const std::string& path) {
    if (!remote().Fetch(server.Url(path), cache())) return false;
    return StepUntilNetworkDone(h, [&] { return !remote().fetching(); });
  }

  Harness h;
  LocalHttpServer server;
  std::filesystem::path dir;
};

TEST_F(RemoteSettingsDownloadTest, AGoodDocumentReplacesTheKeysAndIsCachedForTheNextLaunch) {
  // Goes through the redirect, which shows that one between web addresses is followed.
  ASSERT_TRUE(Download("/moved.json"));
  EXPECT_EQ(remote().GetInt("updateCounter", 0), 4);
  EXPECT_EQ(remote().GetString("LovinID"), "remote-key");
  EXPECT_FALSE(remote().GetBool("showAds", true));
  EXPECT_EQ(remote().downloadsApplied(), 1);

  // Offline next time: the cache is read, the shipped document only without it.
  Harness next;
  // A fresh engine has none of the downloaded keys in memory, so the 4 can come from the cache
  // file alone.
  RemoteSettings& later = next.engine().System<RemoteSettings>();
  ASSERT_TRUE(later.LoadLocalOrCache(dir, R"({"updateCounter": 1})"));
  EXPECT_EQ(later.GetInt("updateCounter", 0), 4);
  std::filesystem::remove(cache());
  ASSERT_TRUE(later.LoadLocalOrCache(dir, R"({"updateCounter": 1})"));
  EXPECT_EQ(later.GetInt("updateCounter", 0), 1);
}

TEST_F(RemoteSettingsDownloadTest, AFailedOrHostileDownloadLeavesTheKeysAndTheCacheAsTheyWere) {
  ASSERT_TRUE(Download("/good.json"));
  // Takes the cache's exact text after a good download, to compare it with the file after each bad
  // one.
  std::ifstream in(cache());
  std::stringstream kept;
  kept << in.rdbuf();
  for (const char* path : {"/broken.json", "/list.json", "/huge.json", "/deep.json", "/gone.json", "/to-file"}) {
    // Cleared on each turn, so that an error from the path before cannot satisfy this one's check.
    h.log().Clear();
    ASSERT_TRUE(Download(path)) << path;
    // Unlike LoadText, which drops the earlier keys when a document is bad, a failed download
    // leaves the 4 in place.
    EXPECT_EQ(remote().GetInt("updateCounter", 0), 4) << path;
    EXPECT_GE(h.log().Count(LogLevel::Error, "remote settings"), 1) << path;
    std::ifstream again(cache());
    std::stringstream now;
    now << again.rdbuf();
    EXPECT_EQ(now.str(), kept.str()) << path;
  }
  // Still the one from /good.json; none of the six counts as applied.
  EXPECT_EQ(remote().downloadsApplied(), 1);
}

// Bad addresses are refused inside Fetch, before any frame runs. The last one lacks a scheme, and
// none is assumed for it.
TEST_F(RemoteSettingsDownloadTest, OnlyWebAddressesAreAsked) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x.json", "", "127.0.0.1/x.json"}) {
    h.log().Clear();
    EXPECT_FALSE(remote().Fetch(url, cache())) << url;
    EXPECT_FALSE(remote().fetching());
    EXPECT_EQ(h.log().Count(LogLevel::Error, "only http and https"), 1) << url;
  }
  // No request reached the server, and the settings from SetUp are still in force.
  EXPECT_EQ(server.requests(), 0);
  EXPECT_EQ(remote().GetInt("updateCounter", 0), 1);
}

}  // namespace
}  // namespace fp::test
