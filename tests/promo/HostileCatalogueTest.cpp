// The catalogue is outside input: whatever the endpoint sends, nothing crashes, a document
// that cannot be used leaves the cache as it was, a bad entry is dropped and the rest kept.
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/ui/Button.h"
#include "promo/PromoFixture.h"

namespace fp::test {
namespace {

constexpr const char* kCache = "Plinth_SelfCrossPromo.json";

class HostileCatalogueTest : public PromoFixture {
 protected:
  void SetUp() override {
    PromoFixture::SetUp();
    auto& s = server_.server();
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& r) {
      server_.Stall(20);
      r.set_content("{}", "application/json");
    });
    s.Get("/loop", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("/loop"); });
    s.Get("/to-ftp", [](const httplib::Request&, httplib::Response& r) { r.set_redirect("ftp://127.0.0.1/x.png"); });
    s.Get("/missing", [](const httplib::Request&, httplib::Response& r) { r.status = 404; });
    s.Get("/not-a-picture", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("<html>not a picture</html>", "image/png");
    });
    // Encoded once here, not per request: encoding it takes long enough on a loaded machine to
    // run past the fixture's one-second request time-out.
    const auto huge = PngOf(1100, 1000);  // over the pixel cap, within the byte cap
    s.Get("/huge.png", [body = std::string(huge.begin(), huge.end())](const httplib::Request&, httplib::Response& r) {
      r.set_content(body, "image/png");
    });
    s.Get("/big.json", [](const httplib::Request&, httplib::Response& r) {
      r.set_content("{\"Version\": 9, \"pad\": \"" + std::string(300 * 1024, 'x') + "\"}", "application/json");
    });
  }
};

TEST_F(HostileCatalogueTest, ADocumentThatCannotBeUsedLeavesTheCacheAsItWas) {
  const std::string deep = "{\"Version\": 9, \"AppsList-Android\": [" + std::string(20, '[') + std::string(20, ']') + "]}";
  const struct {
    const char* what;
    std::string path;      // where the descriptor is fetched
    std::string body;      // served at /desc.json
    const char* logged;    // an error that names the cause
  } cases[] = {
      {"over the size cap", "/big.json", "", "body larger than"},
      {"nested past the depth limit", "/desc.json", deep, "nested deeper than"},
      {"not JSON", "/desc.json", "<html>hello</html>", "SelfCrossPromo: Error parsing downloaded descriptor file"},
      {"not UTF-8", "/desc.json", "{\"Version\": 9, \"AppsList-Android\": [{\"Id\": \"caf\xe9\"}]}", "UTF-8"},
      {"no version", "/desc.json", "{\"AppsList-Android\": []}", "\"Version\" is not a whole number"},
      {"a version that is text", "/desc.json", "{\"Version\": \"9\", \"AppsList-Android\": []}", "\"Version\""},
      {"no list", "/desc.json", "{\"Version\": 9, \"AppsList\": []}", "\"AppsList-Android\" is not a list"},
      {"a list of the wrong type", "/desc.json", "{\"Version\": 9, \"AppsList-Android\": {}}", "is not a list"},
      {"an array document", "/desc.json", "[1, 2]", "not an object"},
      {"a stalling server", "/stall", "", "imed out"},
      {"a redirect loop", "/loop", "", "edirects"},
      {"a redirect to another scheme", "/to-ftp", "", "ftp"},
      {"an error status", "/missing", "", "404"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string cached = Descriptor(1, {{"com.maker.kept", IconUrl(8)}});
    Write(kCache, cached);
    std::filesystem::remove(data_ / "SelfCrossPromo_0.png");
    SelfCrossPromotionHandler::_updatesChecked = true;  // the check below is the one under test
    Serve(c.body);
    h_.log().Clear();
    Run();
    // Shown from the cache first; the bad download then changes nothing.
    handler_->configFileUrl = server_.Url(c.path);
    SelfCrossPromotionHandler::_updatesChecked = false;
    handler_->checkForUpdates();
    Settle();
    EXPECT_EQ(Read(kCache), cached);
    EXPECT_EQ(handler_->id, "com.maker.kept");
    EXPECT_EQ(handler_->_currentDesc->Version, 1);
    EXPECT_GE(h_.log().Count(LogLevel::Error, c.logged), 1);
  }
}

TEST_F(HostileCatalogueTest, BadEntriesAreDroppedWithAWarningAndTheRestKept) {
  const std::string good = IconUrl(8);
  const auto entry = [](const std::string& title, const std::string& icon, const std::string& id) {
    return "{\"AppTitle\": " + title + ", \"IconUrl\": " + icon + ", \"Id\": " + id + "}";
  };
  const std::string q = "\"" + good + "\"";
  const std::vector<std::string> bad = {
      "\"just text\"",
      "[1, 2]",
      "{\"AppTitle\": \"t\", \"IconUrl\": " + q + "}",                // no Id
      "{\"AppTitle\": \"t\", \"Id\": \"com.a\"}",                     // no IconUrl
      "{\"IconUrl\": " + q + ", \"Id\": \"com.a\"}",                  // no AppTitle
      entry("\"t\"", q, "42"),                                        // Id of the wrong type
      entry("\"t\"", "[\"" + good + "\"]", "\"com.a\""),              // IconUrl of the wrong type
      entry("7", q, "\"com.a\""),                                     // AppTitle of the wrong type
      entry("\"t\"", q, "\"com.a b\""),                               // Ids that are not package names
      entry("\"t\"", q, "\"com.a\\\"b\""),
      entry("\"t\"", q, "\"com.a&referrer=x\""),
      entry("\"t\"", q, "\"com.a?x\""),
      entry("\"t\"", q, "\"../../etc\""),
      entry("\"t\"", q, "\"https://evil.example/app\""),
      entry("\"t\"", q, "\"\""),
      entry("\"t\"", q, "\"com.a\\nb\""),
      entry("\"t\"", "\"file:///etc/passwd\"", "\"com.a\""),         // icons that are not http(s)
      entry("\"t\"", "\"javascript:alert(1)\"", "\"com.a\""),
      entry("\"t\"", "\"ftp://127.0.0.1/i.png\"", "\"com.a\""),
      entry("\"t\"", "\"http://127.0.0.1/a b.png\"", "\"com.a\""),
      entry("\"t\"", "\"\"", "\"com.a\""),
  };
  std::string doc = "{\"Version\": 2, \"AppsList-Android\": [" + entry("\"First\"", q, "\"com.maker.first\"");
  for (const auto& b : bad) doc += ", " + b;
  doc += ", " + entry("\"Last\"", q, "\"com.maker.last_one\"") + "]}";
  Serve(doc);
  Run();
  ASSERT_TRUE(handler_->_currentDesc);
  ASSERT_EQ(handler_->_currentDesc->AppsCount, 2);
  EXPECT_EQ(handler_->_currentDesc->Items[0].Id, "com.maker.first");
  EXPECT_EQ(handler_->_currentDesc->Items[1].Id, "com.maker.last_one");
  EXPECT_EQ(h_.log().Count(LogLevel::Warning, "SelfCrossPromo: app entry"), static_cast<int>(bad.size()));
  EXPECT_EQ(Read(kCache), doc) << "the document itself was usable, so it is the cache";
}

TEST_F(HostileCatalogueTest, NoMoreThanFiftyAppsAreKept) {
  std::vector<std::pair<std::string, std::string>> apps;
  for (int i = 0; i < 80; ++i) apps.push_back({"com.maker.app" + std::to_string(i), IconUrl(4)});
  Serve(Descriptor(1, apps));
  Run();
  ASSERT_TRUE(handler_->_currentDesc);
  EXPECT_EQ(handler_->_currentDesc->AppsCount, 50);
  EXPECT_EQ(handler_->_currentDesc->Items.back().Id, "com.maker.app49");
  EXPECT_EQ(IconRequests(), 50);
  EXPECT_EQ(h_.log().Count(LogLevel::Warning, "more than 50 apps"), 1);
}

TEST_F(HostileCatalogueTest, AnIconIsCheckedBeforeItIsCached) {
  const std::vector<std::pair<std::string, std::string>> apps = {
      {"com.maker.notpicture", server_.Url("/not-a-picture")},
      {"com.maker.huge", server_.Url("/huge.png")},
      {"com.maker.missing", server_.Url("/missing")},
      {"com.maker.ftp", server_.Url("/to-ftp")},
      {"com.maker.loop", server_.Url("/loop")},
      {"com.maker.good", IconUrl(8)},
  };
  // Nothing here stalls, so a slow machine gets time: every failure must come from the check.
  HttpClient::current().limits.totalTimeoutSeconds = 10;
  Serve(Descriptor(1, apps));
  Run();
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(Exists("SelfCrossPromo_" + std::to_string(i) + ".png")) << apps[i].first;
  EXPECT_EQ(IconWidth(5), 8) << "the next icons are still tried";
  EXPECT_EQ(h_.log().Count(LogLevel::Error, "SelfCrossPromo: Failded to load image"), 5);
  EXPECT_EQ(h_.log().Count(LogLevel::Warning, "not kept"), 2);
  EXPECT_TRUE(h_.log().Contains("pixels")) << "the pixel cap is named";
  // Whichever app was picked, the panel is dressed and nothing was left half written.
  EXPECT_EQ(ok_->onClick.listenerCount(), 1u);
  for (const auto& e : std::filesystem::directory_iterator(data_.Path())) {
    EXPECT_EQ(e.path().extension(), e.path().filename() == kCache ? ".json" : ".png") << e.path();
  }
}

}  // namespace
}  // namespace fp::test
