/*
 * Runs HttpClient against a real server on the loopback address and checks how requests end: with
 * an answer, an HTTP error, a network error or a cancellation. The fixture registers one route for
 * each kind of behaviour; Fetch starts a request and steps the engine until it is done, since the
 * client makes progress while frames run. Other tests cover addresses refused before any
 * connection, unverified certificates and a routine that awaits a request.
 */
#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Scene.h"
#include "platform/net/HttpClient.h"
#include "platform/net/LocalHttpServer.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

using httplib::Request;
using httplib::Response;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.server();
    s.Get("/hello", [](const Request&, Response& r) { r.set_content("hello", "text/plain"); });
    s.Get("/missing", [](const Request&, Response& r) {
      r.status = 404;
      r.set_content("no such page", "text/plain");
    });
    s.Get("/broken", [](const Request&, Response& r) { r.status = 503; });
    s.Get("/stall", [this](const Request&, Response& r) {
      // Far longer than the 0.3 s limit used below, so the client gives up first; the wait ends
      // early when the server is destroyed.
      server_.Stall(20);
      r.set_content("late", "text/plain");
    });
    s.Get("/loop", [](const Request&, Response& r) { r.set_redirect("/loop"); });
    s.Get("/hop1", [](const Request&, Response& r) { r.set_redirect("/hop2"); });
    s.Get("/hop2", [](const Request&, Response& r) { r.set_redirect("/hello"); });
    // The first address is plain http, so the scheme has to be checked again at each redirect and
    // not just on the address passed to Get.
    s.Get("/to-ftp", [](const Request&, Response& r) { r.set_redirect("ftp://127.0.0.1/secret"); });
    s.Get("/to-file", [](const Request&, Response& r) { r.set_redirect("file:///etc/passwd"); });
    s.Get("/big", [](const Request&, Response& r) { r.set_content(std::string(5000, 'x'), "text/plain"); });
    s.Get("/big-chunked", [](const Request&, Response& r) {
      // A chunked answer states no length in advance, so the client can apply its cap only by
      // counting bytes as they arrive: the second chunk of 1000 takes the total past 1024.
      r.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        const std::string chunk(1000, 'y');
        for (int i = 0; i < 5; ++i) sink.write(chunk.data(), chunk.size());
        sink.done();
        return true;
      });
    });
    s.Get("/exact", [](const Request&, Response& r) { r.set_content(std::string(1024, 'z'), "text/plain"); });
    ASSERT_TRUE(server_.Start());
  }

  std::shared_ptr<WebRequest> Fetch(const std::string& path, HttpLimits limits = {}) {
    // Text containing "://" is taken as a full address; anything else is a path on the fixture's
    // server.
    auto r = HttpClient::current().Get(path.find("://") == std::string::npos ? server_.Url(path) : path, limits);
    // A failed wait does not stop the test, so the request returned may still be unfinished.
    EXPECT_TRUE(StepUntilNetworkDone(h_, [&] { return r->isDone(); })) << path;
    return r;
  }

  LocalHttpServer server_;
  Harness h_;  // goes first: its engine closes the client's kept-alive connections
};

TEST_F(HttpClientTest, EveryEndOfARequest) {
  HttpLimits small;
  small.totalTimeoutSeconds = 0.3;
  small.maxBodyBytes = 1024;
  // A network error goes with status 0 and an empty body, even where part of the body had arrived,
  // while an HTTP error keeps its status and text. Some error parts lack their first letter so
  // that they match with either capital or small letter.
  const struct {
    const char* path;
    long status;
    bool networkError;
    bool httpError;
    const char* body;   // expected body, or null to skip
    const char* error;  // part of the error text, or null for none
  } cases[] = {
      {"/hello", 200, false, false, "hello", nullptr},
      {"/hop1", 200, false, false, "hello", nullptr},  // two redirects are within the limit
      {"/exact", 200, false, false, nullptr, nullptr},  // a body of exactly the cap is fine
      {"/missing", 404, false, true, "no such page", "404"},
      {"/broken", 503, false, true, nullptr, "503"},
      {"/stall", 0, true, false, "", "imed out"},
      {"/loop", 0, true, false, "", "edirects"},
      {"/to-ftp", 0, true, false, "", "ftp"},
      {"/to-file", 0, true, false, "", "file"},
      {"/big", 0, true, false, "", "body larger than 1024 bytes"},
      {"/big-chunked", 0, true, false, "", "body larger than 1024 bytes"},
  };
  for (const auto& c : cases) {
    auto r = Fetch(c.path, small);
    EXPECT_EQ(r->responseCode(), c.status) << c.path;
    EXPECT_EQ(r->isNetworkError(), c.networkError) << c.path;
    EXPECT_EQ(r->isHttpError(), c.httpError) << c.path;
    EXPECT_EQ(r->failed(), c.networkError || c.httpError) << c.path;
    if (c.body) {
      EXPECT_EQ(r->text(), c.body) << c.path;
    }
    if (c.error) {
      EXPECT_NE(r->error().find(c.error), std::string::npos) << c.path << ": " << r->error();
    } else {
      EXPECT_EQ(r->error(), "") << c.path;
    }
  }
  // Requests that were cut off by a limit must be closed too, not just those that were answered.
  EXPECT_EQ(HttpClient::current().openRequests(), 0u);
}

TEST_F(HttpClientTest, OnlyWebAddressesAreFetched) {
  for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/x", "gopher://127.0.0.1/", "http://", "", "/relative",
                          "javascript:alert(1)"}) {
    auto r = HttpClient::current().Get(url);
    EXPECT_TRUE(r->isDone()) << url << ": refused at once";
    EXPECT_TRUE(r->isNetworkError()) << url;
    EXPECT_NE(r->error().find("only http and https"), std::string::npos) << r->error();
  }
  // The server saw none of these, and below it still has to count only the three real fetches.
  EXPECT_EQ(server_.requests(), 0);
  // Each address hides a reserved host in another way: capitals, a trailing dot, a port, a user
  // part, an escaped letter (%65 is e), or a query or fragment straight after the host. The host
  // must be cut out and normalised before it is compared.
  for (const char* url : {"https://promo.fruitpress.example/a.json", "http://EXAMPLE.COM/", "http://x.invalid./",
                          "https://a.test:8443/b", "http://user:pw@shop.example.org:80/x", "http://%65xample.net/",
                          "https://a.example?q=1", "http://a.test#top"}) {
    auto r = HttpClient::current().Get(url);
    EXPECT_TRUE(r->isDone() && r->isNetworkError()) << url << ": reserved names fail without a look-up";
    EXPECT_NE(r->error().find("reserved host"), std::string::npos) << r->error();
  }
  // Only the host counts: a reserved name in the user part, the path or the query is fetched.
  const std::string at = "127.0.0.1:" + std::to_string(server_.port());
  for (const std::string& url : {"http://me.example@" + at + "/hello", "http://" + at + "/hello?from=a.example",
                                 "http://" + at + "/hello#x.test"}) {
    EXPECT_EQ(Fetch(url)->text(), "hello") << url;
  }
  EXPECT_EQ(server_.requests(), 3);
  auto upper = Fetch(std::string("HTTP://127.0.0.1:") + std::to_string(server_.port()) + "/hello");
  EXPECT_EQ(upper->text(), "hello") << "the scheme is case-blind";
}

TEST_F(HttpClientTest, ARedirectChainPastTheLimitFails) {
  HttpLimits one;
  // From /hop1 the chain needs two redirects, to /hop2 and then /hello, so a limit of 1 breaks it
  // half way.
  one.maxRedirects = 1;
  EXPECT_TRUE(Fetch("/hop1", one)->isNetworkError());
  HttpLimits none;
  none.maxRedirects = 0;
  auto r = Fetch("/hop2", none);
  EXPECT_FALSE(r->failed()) << "not following a redirect is an answer, not a failure";
  EXPECT_EQ(r->responseCode(), 302);
}

TEST_F(HttpClientTest, AClosedPortIsANetworkError) {
  int port = 0;
  {
    // Lives only long enough to be given a free port; leaving the block stops it, so nothing
    // listens there when the request is made.
    LocalHttpServer gone;
    ASSERT_TRUE(gone.Start());
    port = gone.port();
  }
  auto r = Fetch("http://127.0.0.1:" + std::to_string(port) + "/hello");
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_FALSE(r->error().empty());
}

TEST_F(HttpClientTest, ARequestNobodyHoldsIsCancelled) {
  // The returned pointer is dropped at once. The request still counts as open until the next
  // frame, when the client finds that nobody holds it.
  HttpClient::current().Get(server_.Url("/stall"));
  EXPECT_EQ(HttpClient::current().openRequests(), 1u);
  h_.Step();
  EXPECT_EQ(HttpClient::current().openRequests(), 0u);
}

TEST(HttpsTest, APeerWhoseCertificateCannotBeVerifiedIsRefused) {
  LocalHttpServer server(LocalHttpServer::Tls::SelfSigned);
  server.server().Get("/hello", [](const Request&, Response& r) { r.set_content("hello", "text/plain"); });
  ASSERT_TRUE(server.Start());
  // Declared after the server, so the engine is destroyed first and its connections close before
  // the server stops.
  Harness h;
  auto r = HttpClient::current().Get(server.Url("/hello"));
  ASSERT_TRUE(StepUntilNetworkDone(h, [&] { return r->isDone(); }));
  EXPECT_TRUE(r->isNetworkError());
  EXPECT_NE(r->error().find("certificate"), std::string::npos) << r->error();
  EXPECT_EQ(r->text(), "");
}

class Downloader : public MonoBehaviour {
 public:
  std::string url;
  std::string got;
  bool finished = false;
  Routine Download() {
    // The local variable lives in the coroutine's frame and holds the request across the wait;
    // without a holder it would be cancelled.
    auto r = HttpClient::current().Get(url);
    co_await r;
    got = r->failed() ? "error: " + r->error() : r->text();
    finished = true;
  }
  void Start() override { StartCoroutine(Download()); }
};

TEST_F(HttpClientTest, ARoutineAwaitsTheRequestWhileFramesRun) {
  Downloader* d = nullptr;
  h_.Register("Net", [&](Scene& s) {
    d = &s.CreateObject("Downloader").AddComponent<Downloader>();
    // Must be set while the scene is built, because Start reads it when it launches the routine.
    d->url = server_.Url("/hop1");
  });
  ASSERT_TRUE(h_.Load("Net"));
  const uint64_t before = h_.engine().time().frameCount;
  ASSERT_TRUE(StepUntilNetworkDone(h_, [&] { return d->finished; }));
  EXPECT_EQ(d->got, "hello");
  EXPECT_GT(h_.engine().time().frameCount, before + 1) << "frames went on while the request ran";
}

}  // namespace
}  // namespace fp::test
