#pragma once
// LocalHttpServer: a real HTTP server on 127.0.0.1 (cpp-httplib) on a free port, for tests
// and benchmarks of the network code; with Tls::SelfSigned it speaks https with a freshly
// made self-signed certificate (which a verifying client must refuse). Add routes on server() before Start(); handlers run on
// the server's threads. Stalling handlers wait on stalled() until the server goes away.
//
//   LocalHttpServer s;
//   s.server().Get("/a", [](const httplib::Request&, httplib::Response& r) { r.set_content("x", "text/plain"); });
//   s.Start();  HttpClient::current().Get(s.Url("/a"));
#include <httplib.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace fp::test {

class Harness;

class LocalHttpServer {
 public:
  enum class Tls { None, SelfSigned };
  explicit LocalHttpServer(Tls tls = Tls::None);
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  httplib::Server& server() { return *server_; }
  // Binds and serves; false if no port could be bound.
  bool Start();
  int port() const { return port_; }
  std::string Url(const std::string& path) const {
    return std::string(tls_ ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  // Number of requests served so far (any path).
  int requests() const { return requests_; }
  // Sleeps in small steps until the server shuts down or `seconds` pass; for stalling routes.
  void Stall(double seconds) const;

 private:
  bool tls_;
  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<int> requests_{0};
  std::atomic<bool> closing_{false};
};

// Steps the harness a frame at a time, letting real time pass for the network, until `done`
// holds; false if it did not within `maxSeconds` of real time.
bool StepUntilNetworkDone(Harness& h, const std::function<bool()>& done, double maxSeconds = 10);

}  // namespace fp::test
