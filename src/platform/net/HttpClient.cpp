#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace fp {
namespace {

void InitCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool IsWebAddress(const std::string& url) {
  auto starts = [&](std::string_view prefix) {
    if (url.size() <= prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
    }
    return true;
  };
  return starts("http://") || starts("https://");
}

// Names reserved for examples and tests never resolve, so they fail here without a DNS
// look-up (the game's placeholder addresses live under .example).
bool IsReservedHost(const std::string& url) {
  CURLU* u = curl_url();
  if (!u) return false;
  char* raw = nullptr;
  std::string host;
  if (curl_url_set(u, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
      curl_url_get(u, CURLUPART_HOST, &raw, 0) == CURLUE_OK && raw) {
    host = raw;
    curl_free(raw);
  }
  curl_url_cleanup(u);
  std::transform(host.begin(), host.end(), host.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  while (!host.empty() && host.back() == '.') host.pop_back();
  auto is = [&](std::string_view name) {
    return host == name || (host.size() > name.size() && host.ends_with(name) &&
                            host[host.size() - name.size() - 1] == '.');
  };
  return is("example") || is("invalid") || is("test") || is("example.com") || is("example.net") ||
         is("example.org");
}

// Whether libcurl is still looking up the transfer's host (no address chosen yet).
bool StillResolving(CURL* easy) {
  char* ip = nullptr;
  return curl_easy_getinfo(easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && (!ip || !*ip);
}

long Milliseconds(double seconds) { return std::max(1L, static_cast<long>(seconds * 1000.0)); }

}  // namespace

struct HttpClient::Transfer {
  std::shared_ptr<WebRequest> request;
  CURL* easy = nullptr;
  char errorText[CURL_ERROR_SIZE] = {};
  bool overCap = false;
  bool orphaned = false;  // nobody holds the request any more: end at the first chance
  bool started = false;   // libcurl has worked on it (a look-up may be under way)

  static size_t Write(char* data, size_t size, size_t count, void* self) {
    auto& t = *static_cast<Transfer*>(self);
    if (t.orphaned) return 0;
    const size_t n = size * count;
    if (!t.request->Append(data, n)) {
      t.overCap = true;
      return 0;  // ends the transfer with a write error
    }
    return n;
  }
};

HttpClient::HttpClient(Engine&) {
  InitCurlOnce();
  multi_ = curl_multi_init();
  if (!multi_) Log::Error("http: libcurl could not start; every request will fail");
}

HttpClient::~HttpClient() {
  for (auto& t : open_) {
    curl_multi_remove_handle(multi_, t->easy);
    curl_easy_cleanup(t->easy);
  }
  if (multi_) curl_multi_cleanup(multi_);
}

HttpClient& HttpClient::current() { return Engine::Current().System<HttpClient>(); }

std::shared_ptr<WebRequest> HttpClient::Get(const std::string& url) { return Get(url, limits); }

std::shared_ptr<WebRequest> HttpClient::Get(const std::string& url, const HttpLimits& requestLimits) {
  auto request = std::make_shared<WebRequest>(url, requestLimits);
  if (!IsWebAddress(url)) {
    request->FinishWithNetworkError("refused address (only http and https are fetched): " + url);
    return request;
  }
  if (IsReservedHost(url)) {
    request->FinishWithNetworkError("reserved host name (it never resolves): " + url);
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = curl_easy_init();
  if (!multi_ || !t->easy) {
    if (t->easy) curl_easy_cleanup(t->easy);
    request->FinishWithNetworkError("http: libcurl could not start a transfer");
    return request;
  }
  CURL* e = t->easy;
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, requestLimits.maxRedirects > 0 ? 1L : 0L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, requestLimits.maxRedirects)));
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(requestLimits.connectTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(requestLimits.totalTimeoutSeconds));
  curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(requestLimits.maxBodyBytes));
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "fruitpress/0.1");
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (curl_multi_add_handle(multi_, e) != CURLM_OK) {
    curl_easy_cleanup(e);
    request->FinishWithNetworkError("http: libcurl refused the transfer for " + url);
    return request;
  }
  open_.push_back(std::move(t));
  return request;
}

void HttpClient::Poll() {
  if (open_.empty()) return;
  // Nobody can read what these would bring: stop them. A transfer still looking up its host
  // is left to finish the look-up first (removing it would wait for the resolver, freezing the
  // frame); it ends at its first byte or as soon as the host is known.
  for (std::size_t i = 0; i < open_.size();) {
    Transfer& t = *open_[i];
    if (t.request.use_count() == 1) t.orphaned = true;
    if (t.orphaned && (!t.started || !StillResolving(t.easy))) {
      Remove(t);
    } else {
      ++i;
    }
  }
  int running = 0;
  curl_multi_perform(multi_, &running);
  for (auto& t : open_) t->started = true;
  int left = 0;
  while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
    if (!t) continue;
    if (!t->orphaned) Finish(*t, static_cast<int>(msg->data.result));
    Remove(*t);
  }
}

void HttpClient::Finish(Transfer& t, int curlCode) {
  WebRequest& r = *t.request;
  const auto code = static_cast<CURLcode>(curlCode);
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.FinishWithStatus(status);
    return;
  }
  std::string why;
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    why = "body larger than " + std::to_string(r.limits().maxBodyBytes) + " bytes";
  } else {
    why = t.errorText[0] ? t.errorText : curl_easy_strerror(code);
  }
  r.FinishWithNetworkError(why + " (" + r.url() + ")");
}

void HttpClient::Remove(Transfer& t) {
  curl_multi_remove_handle(multi_, t.easy);
  curl_easy_cleanup(t.easy);
  std::erase_if(open_, [&](const auto& p) { return p.get() == &t; });
}

}  // namespace fp
