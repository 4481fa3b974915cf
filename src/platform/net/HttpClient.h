#pragma once
// HttpClient: the engine's HTTP GET service (libcurl's multi interface; libcurl is loaded with
// the first request that goes on line). Requests run while the frame loop goes on: once a
// frame (after input) the client moves every open transfer along without waiting and
// completes the finished ones, so the frame never blocks on the network. No thread is visible to callers; everything is delivered on the main thread.
//
//   auto req = HttpClient::current().Get(url);   // limits: HttpClient::current().limits
//   co_await req;                                // in a routine; see WebRequest.h
//
// Every request is held to its HttpLimits: connect and total time-outs, a body-size cap, at
// most a few redirects. Only http and https addresses are fetched, also after a redirect, and
// TLS peers are verified. Hosts under the names reserved for examples and tests (.example,
// .invalid, .test, example.com/.net/.org) fail at once without a look-up. A request nobody
// holds any more is cancelled without freezing the frame (one still looking up its host ends
// once the look-up is over).
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/net/WebRequest.h"

namespace fp {

class HttpClient : public EngineSystem {
 public:
  explicit HttpClient(Engine& engine);
  ~HttpClient() override;
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;
  static HttpClient& current();

  // The limits of requests made without their own.
  HttpLimits limits;

  // Starts a GET. An address that is not http or https, or names a reserved host, fails at
  // once (a network error).
  std::shared_ptr<WebRequest> Get(const std::string& url);
  std::shared_ptr<WebRequest> Get(const std::string& url, const HttpLimits& requestLimits);

  // Moves the open transfers along without blocking; the engine calls it once a frame.
  void Poll();
  std::size_t openRequests() const { return open_.size(); }

  void AfterInput(Engine&) override { Poll(); }

 private:
  struct Transfer;
  // Loads and starts libcurl on the first request that needs it; false if it cannot.
  bool Start();
  void Finish(Transfer& t, int curlCode);
  void Remove(Transfer& t);

  void* multi_ = nullptr;  // CURLM*
  bool startTried_ = false;
  std::vector<std::unique_ptr<Transfer>> open_;
};

}  // namespace fp
