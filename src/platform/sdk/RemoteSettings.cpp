/*
 * Holds one JSON object of settings and reads typed values from it, with a default for a missing
 * or unusable key. The object comes from text, a local file, a cached download or a fresh one. The
 * Load methods clear the old settings first, so a failure leaves defaults, whereas a download
 * replaces them only after it has parsed. Fetch starts the request, AfterInput polls it, and
 * FinishDownload applies the result and writes the cache that LoadLocalOrCache can read later.
 */
#include "platform/sdk/RemoteSettings.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>
#include <strings.h>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/JsonReader.h"
#include "platform/net/WebRequest.h"

namespace fp {
namespace {

// Strips spaces and tabs only, so a value ending in a newline still fails the number and boolean
// checks.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, const char* b) {
  // The lengths are compared first because strncasecmp looks at a.size() characters only, and "tr"
  // would otherwise match "true".
  return a.size() == std::char_traits<char>::length(b) && strncasecmp(a.data(), b, a.size()) == 0;
}

}  // namespace

RemoteSettings& RemoteSettings::current() { return Engine::Current().System<RemoteSettings>(); }

// Warns once per key, whichever getter asks, until Clear or an applied download empties the list.
void RemoteSettings::WarnType(std::string_view key, const JsonValue& v, const char* wanted) const {
  if (warned_.contains(key)) return;
  warned_.emplace(key);
  Log::Warning("remote settings: \"" + std::string(key) + "\" holds a " + JsonValue::TypeName(v.type()) +
               ", not a " + wanted + "; the default is used");
}

int RemoteSettings::GetInt(std::string_view key, int defaultValue) const {
  if (!settings_.Has(key)) return defaultValue;
  const JsonValue& v = settings_.Member(key);
  // The range check comes before the cast: 3000000000 does not fit an int, so it ends in the
  // warning and the default.
  if (auto n = v.Int(); n && *n >= INT_MIN && *n <= INT_MAX) return static_cast<int>(*n);
  if (const std::string* text = v.Text()) {
    const std::string_view t = Trim(*text);
    int n = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), n);
    // The whole text must be used up: " 42 " gives 42, but "42px" stops early and is refused.
    // from_chars also refuses a leading plus sign and numbers outside the int range.
    if (ec == std::errc() && end == t.data() + t.size() && !t.empty()) return n;
  }
  WarnType(key, v, "whole number in the int range");
  return defaultValue;
}

// Text counts if it is "true" or "false" in any letter case; text such as "1" or "yes" gets the
// default.
bool RemoteSettings::GetBool(std::string_view key, bool defaultValue) const {
  if (!settings_.Has(key)) return defaultValue;
  const JsonValue& v = settings_.Member(key);
  if (auto b = v.Bool()) return *b;
  if (const std::string* text = v.Text()) {
    const std::string_view t = Trim(*text);
    if (EqualsNoCase(t, "true")) return true;
    if (EqualsNoCase(t, "false")) return false;
  }
  WarnType(key, v, "boolean");
  return defaultValue;
}

std::string RemoteSettings::GetString(std::string_view key, std::string defaultValue) const {
  if (!settings_.Has(key)) return defaultValue;
  const JsonValue& v = settings_.Member(key);
  if (const std::string* text = v.Text()) return *text;
  WarnType(key, v, "string");
  return defaultValue;
}

// Logs the reason and returns nullopt for text that does not parse, breaks the size or depth
// limit, or holds something other than an object, such as an array.
std::optional<JsonValue> RemoteSettings::Parse(std::string_view json, std::string_view origin) {
  std::string error;
  auto doc = JsonReader::Parse(json, error, {.maxBytes = kMaxBytes, .maxDepth = kMaxDepth});
  if (doc && !doc->IsObject()) error = std::string("the document is a ") + JsonValue::TypeName(doc->type()) + ", not an object";
  if (!doc || !doc->IsObject()) {
    Log::Error("remote settings: " + std::string(origin) + " not used: " + error);
    return std::nullopt;
  }
  return doc;
}

bool RemoteSettings::LoadText(std::string_view json, std::string_view origin) {
  Clear();
  auto doc = Parse(json, origin);
  if (!doc) {
    Log::Error("remote settings: every key reads its default");
    return false;
  }
  settings_ = std::move(*doc);
  return true;
}

// A local file wins outright: if it exists but cannot be used, its failure is returned and neither
// the cache nor the shipped document is tried. A cache that fails to load does fall through to the
// shipped document.
bool RemoteSettings::LoadLocalOrCache(const std::filesystem::path& dataFolder, std::string_view shippedDocument) {
  std::error_code ec;
  if (std::filesystem::exists(dataFolder / kFileName, ec)) return LoadFile(dataFolder / kFileName);
  if (std::filesystem::exists(dataFolder / kCacheFileName, ec) && LoadFile(dataFolder / kCacheFileName)) return true;
  return LoadText(shippedDocument, "the shipped settings");
}

bool RemoteSettings::Fetch(const std::string& url, std::filesystem::path cacheFile) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
    Log::Error("remote settings: not downloading from \"" + url + "\": only http and https addresses are used");
    return false;
  }
  HttpLimits limits = HttpClient::current().limits;
  limits.maxBodyBytes = kMaxBytes;
  limits.maxRedirects = 3;
  limits.connectTimeoutSeconds = 10;
  limits.totalTimeoutSeconds = 20;
  cacheFile_ = std::move(cacheFile);
  // Replaces a request still pending from an earlier Fetch, whose result is then not applied.
  request_ = HttpClient::current().Get(url, limits);
  // A request can be finished already when Get returns; it is then applied within this call.
  if (request_->isDone()) FinishDownload();
  return true;
}

void RemoteSettings::AfterInput(Engine&) {
  if (request_ && request_->isDone()) FinishDownload();
}

void RemoteSettings::FinishDownload() {
  // Taking the request out of the member stops AfterInput from handling it again, while req keeps
  // it alive for the rest of the method.
  const std::shared_ptr<WebRequest> req = std::move(request_);
  request_ = nullptr;
  if (req->isNetworkError() || req->isHttpError()) {
    Log::Error("remote settings: the download from " + req->url() + " failed (" + req->error() +
               "); the settings stay as they were");
    return;
  }
  auto doc = Parse(req->text(), "the download from " + req->url());
  if (!doc) {
    Log::Error("remote settings: the settings stay as they were");
    return;
  }
  settings_ = std::move(*doc);
  // A key that was wrong in the old document may be wrong in the new one too, and should warn
  // again.
  warned_.clear();
  ++downloadsApplied_;
  if (cacheFile_.empty()) return;
  // Written aside and renamed, so a crash never leaves half a cache.
  std::error_code ec;
  const auto temp = cacheFile_.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << req->text();
    // Flushing brings out write errors before the rename. On failure the previous cache file stays
    // and the new settings remain in use.
    if (!out.flush()) {
      Log::Error("remote settings: cannot write the cache " + temp);
      return;
    }
  }
  std::filesystem::rename(temp, cacheFile_, ec);
  if (ec) Log::Error("remote settings: cannot keep the cache " + cacheFile_.string() + ": " + ec.message());
}

bool RemoteSettings::LoadFile(const std::filesystem::path& file) {
  // Needed here as well as in LoadText, because the read failures below return before LoadText is
  // reached.
  Clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    Log::Error("remote settings: cannot read " + file.string() + "; every key reads its default");
    return false;
  }
  // Read one byte past the cap so an oversized file is refused by the reader's size check.
  std::string text(kMaxBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // A file shorter than the buffer sets the stream's fail and end flags, which is normal here;
  // gcount gives the real length, and only bad() marks a read error.
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (in.bad()) {
    Log::Error("remote settings: cannot read " + file.string() + "; every key reads its default");
    return false;
  }
  return LoadText(text, file.string());
}

// Unlike LoadLocalOrCache, this leaves a cached download out of account.
bool RemoteSettings::LoadLocal(const std::filesystem::path& dataFolder, std::string_view shippedDocument) {
  const auto file = dataFolder / kFileName;
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) return LoadFile(file);
  return LoadText(shippedDocument, "the shipped settings");
}

void RemoteSettings::Clear() {
  settings_ = JsonValue();
  warned_.clear();
}

}  // namespace fp
