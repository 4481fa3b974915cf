#pragma once
// WebRequest: one HTTP GET into memory, an operation that completes over frames. The
// HttpClient of the engine starts it and moves it on once a frame; a routine awaits it:
//
//   auto req = HttpClient::current().Get("https://example.org/apps.json");
//   co_await req;
//   if (req->isNetworkError() || req->isHttpError()) Log::Error(req->error());
//   else Use(req->text());
//
// Done means one of three ends: success (a 1xx-3xx status with the body), an error status
// from the server (4xx or 5xx; the body is kept), or a network error (no connection, time-out,
// a refused address or redirect, a body over the size cap). Both failures set failed() and
// error().
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "platform/engine/AsyncOperation.h"

namespace fp {

// What every request is held to. The defaults suit small documents and icons.
struct HttpLimits {
  double connectTimeoutSeconds = 10;
  double totalTimeoutSeconds = 30;  // the whole transfer, redirects included
  std::size_t maxBodyBytes = std::size_t{4} << 20;
  int maxRedirects = 3;
};

class WebRequest : public AsyncOperation {
 public:
  WebRequest(std::string url, const HttpLimits& limits) : url_(std::move(url)), limits_(limits) {}

  const std::string& url() const { return url_; }
  const HttpLimits& limits() const { return limits_; }
  // The final status code (0 before an answer or after a network error).
  long responseCode() const { return responseCode_; }
  bool isNetworkError() const { return networkError_; }
  bool isHttpError() const { return httpError_; }
  // The body received so far (all of it once done), as text and as bytes.
  const std::string& text() const { return body_; }
  std::span<const uint8_t> data() const {
    return {reinterpret_cast<const uint8_t*>(body_.data()), body_.size()};
  }
  std::size_t downloadedBytes() const { return body_.size(); }

  // Called by the client while the transfer runs.
  // Adds received bytes; false (and nothing added) once the body would pass the cap.
  bool Append(const char* bytes, std::size_t n);
  void FinishWithStatus(long code);
  void FinishWithNetworkError(std::string why);

 private:
  std::string url_;
  HttpLimits limits_;
  std::string body_;
  long responseCode_ = 0;
  bool networkError_ = false;
  bool httpError_ = false;
};

}  // namespace fp
