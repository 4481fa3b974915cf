/*
 * Gathers a response body under its size cap and records how the request ended.
 */
#include "platform/net/WebRequest.h"

namespace fp {

bool WebRequest::Append(const char* bytes, std::size_t n) {
  // The body never exceeds the cap, so this subtraction cannot wrap; adding n to the size could.
  if (n > limits_.maxBodyBytes - body_.size()) return false;
  body_.append(bytes, n);
  return true;
}

void WebRequest::FinishWithStatus(long code) {
  responseCode_ = code;
  if (code >= 400) {
    httpError_ = true;
    Fail("HTTP error " + std::to_string(code) + " from " + url_);
  } else {
    Complete();
  }
}

void WebRequest::FinishWithNetworkError(std::string why) {
  networkError_ = true;
  body_.clear();
  Fail(std::move(why));
}

}  // namespace fp
