#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <type_traits>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/SharedLibrary.h"

namespace fp {
namespace {

// The libcurl functions the client calls. libcurl is loaded with the first request that goes
// on line: a game that never fetches anything never maps it, nor the TLS, name and directory
// libraries behind it (several megabytes of resident memory).
struct Curl {
  CURLcode (*global_init)(long flags);
  CURLM* (*multi_init)();
  CURLMcode (*multi_cleanup)(CURLM*);
  CURLMcode (*multi_add_handle)(CURLM*, CURL*);
  CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
  CURLMcode (*multi_perform)(CURLM*, int*);
  CURLMsg* (*multi_info_read)(CURLM*, int*);
  CURL* (*easy_init)();
  void (*easy_cleanup)(CURL*);
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
  const char* (*easy_strerror)(CURLcode);
};

// libcurl, loaded and started once; null (with the reason logged) if it cannot be.
const Curl* LoadCurl() {
  static const Curl* loaded = [] () -> const Curl* {
    SharedLibrary lib;
    std::string why;
    if (!lib.Open({"libcurl.so.4", "libcurl.so"}, &why)) {
      Log::Error("http: libcurl could not be loaded (" + why + ")");
      return nullptr;
    }
    static Curl c;
    lib.Find(c.global_init, "curl_global_init");
    lib.Find(c.multi_init, "curl_multi_init");
    lib.Find(c.multi_cleanup, "curl_multi_cleanup");
    lib.Find(c.multi_add_handle, "curl_multi_add_handle");
    lib.Find(c.multi_remove_handle, "curl_multi_remove_handle");
    lib.Find(c.multi_perform, "curl_multi_perform");
    lib.Find(c.multi_info_read, "curl_multi_info_read");
    lib.Find(c.easy_init, "curl_easy_init");
    lib.Find(c.easy_cleanup, "curl_easy_cleanup");
    lib.Find(c.easy_setopt, "curl_easy_setopt");
    lib.Find(c.easy_getinfo, "curl_easy_getinfo");
    lib.Find(c.easy_strerror, "curl_easy_strerror");
    if (!lib.complete()) {
      Log::Error("http: the libcurl found lacks functions the client needs");
      return nullptr;
    }
    c.global_init(CURL_GLOBAL_DEFAULT);
    return &c;
  }();
  return loaded;
}

// libcurl once the client has started it (it has a multi handle).
const Curl& Api() { return *LoadCurl(); }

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

// The host of a web address as written, lower case, its escapes decoded; empty for an IPv6
// literal (never a name).
std::string HostOf(const std::string& url) {
  const std::size_t start = url.find("://") + 3;
  std::string host = url.substr(start, url.find_first_of("/?#", start) - start);
  if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  if (host.starts_with('[')) return {};
  host.erase(std::min(host.find(':'), host.size()));
  std::string decoded;
  for (std::size_t i = 0; i < host.size(); ++i) {
    if (host[i] == '%' && i + 2 < host.size() && std::isxdigit(static_cast<unsigned char>(host[i + 1])) &&
        std::isxdigit(static_cast<unsigned char>(host[i + 2]))) {
      decoded += static_cast<char>(std::stoi(host.substr(i + 1, 2), nullptr, 16));
      i += 2;
    } else {
      decoded += host[i];
    }
  }
  std::transform(decoded.begin(), decoded.end(), decoded.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return decoded;
}

// Names reserved for examples and tests never resolve, so they fail here without a DNS
// look-up (the game's placeholder addresses live under .example).
bool IsReservedHost(const std::string& url) {
  std::string host = HostOf(url);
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
  return Api().easy_getinfo(easy, CURLINFO_PRIMARY_IP, &ip) == CURLE_OK && (!ip || !*ip);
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

HttpClient::HttpClient(Engine&) {}

bool HttpClient::Start() {
  if (multi_ || startTried_) return multi_ != nullptr;
  startTried_ = true;
  if (LoadCurl()) multi_ = Api().multi_init();
  if (!multi_) Log::Error("http: libcurl could not start; every request will fail");
  return multi_ != nullptr;
}

HttpClient::~HttpClient() {
  for (auto& t : open_) {
    Api().multi_remove_handle(multi_, t->easy);
    Api().easy_cleanup(t->easy);
  }
  if (multi_) Api().multi_cleanup(multi_);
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
  if (!Start()) {
    request->FinishWithNetworkError("http: libcurl could not start a transfer");
    return request;
  }
  auto t = std::make_unique<Transfer>();
  t->request = request;
  t->easy = Api().easy_init();
  if (!t->easy) {
    request->FinishWithNetworkError("http: libcurl could not start a transfer");
    return request;
  }
  CURL* e = t->easy;
  const Curl& curl = Api();
  curl.easy_setopt(e, CURLOPT_URL, url.c_str());
  curl.easy_setopt(e, CURLOPT_HTTPGET, 1L);
  curl.easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl.easy_setopt(e, CURLOPT_FOLLOWLOCATION, requestLimits.maxRedirects > 0 ? 1L : 0L);
  curl.easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(0, requestLimits.maxRedirects)));
  curl.easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, Milliseconds(requestLimits.connectTimeoutSeconds));
  curl.easy_setopt(e, CURLOPT_TIMEOUT_MS, Milliseconds(requestLimits.totalTimeoutSeconds));
  curl.easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(requestLimits.maxBodyBytes));
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl.easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl.easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl.easy_setopt(e, CURLOPT_USERAGENT, "fruitpress/0.1");
  curl.easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorText);
  curl.easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::Write);
  curl.easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl.easy_setopt(e, CURLOPT_PRIVATE, t.get());
  if (Api().multi_add_handle(multi_, e) != CURLM_OK) {
    Api().easy_cleanup(e);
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
  Api().multi_perform(multi_, &running);
  for (auto& t : open_) t->started = true;
  int left = 0;
  while (CURLMsg* msg = Api().multi_info_read(multi_, &left)) {
    if (msg->msg != CURLMSG_DONE) continue;
    Transfer* t = nullptr;
    Api().easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &t);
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
    Api().easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    r.FinishWithStatus(status);
    return;
  }
  std::string why;
  if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
    why = "body larger than " + std::to_string(r.limits().maxBodyBytes) + " bytes";
  } else {
    why = t.errorText[0] ? t.errorText : Api().easy_strerror(code);
  }
  r.FinishWithNetworkError(why + " (" + r.url() + ")");
}

void HttpClient::Remove(Transfer& t) {
  Api().multi_remove_handle(multi_, t.easy);
  Api().easy_cleanup(t.easy);
  std::erase_if(open_, [&](const auto& p) { return p.get() == &t; });
}

}  // namespace fp
