#pragma once
// RemoteSettings: the game's remote key/value settings, read with typed defaults. A key that
// is absent, or holds a value of another type, reads as the default given at the read.
//
//   auto& remote = RemoteSettings::current();
//   if (remote.GetBool("showAds", false)) ...
//   remote.GetString("Internet", "true");  remote.GetInt("updateCounter", 0);
//
// The document is one JSON object of keys. Locally it comes from the file given on the command
// line, or "remote-settings.json" in the data folder, or the last downloaded copy kept in the
// data folder ("remote-settings.cache.json"), or the document the game ships with. A document
// that cannot be read (malformed, too big, too deep, not an object) is logged as an error and
// leaves every key at its default.
//
// Download: Fetch(url, cacheFile) asks a configured http or https address for the document
// through the engine's HttpClient (polled once a frame; time-outs, the 256 KiB cap, at most 3
// redirects). A good answer replaces the keys and is written to the cache; a failed download
// or a document that cannot be used is logged and leaves the keys as they were (the defaults,
// the shipped document or the last good copy).
//
// Booleans: JSON true/false, or the texts "true"/"false" in any case ("True" reads true).
// Integers: JSON integers in the int range, or a text of a plain decimal integer.
// Strings: JSON strings only, exactly as written ("True" stays "True").
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/engine/EngineSystem.h"
#include "platform/net/JsonValue.h"

namespace fp {

class RemoteSettings : public EngineSystem {
 public:
  static constexpr const char* kFileName = "remote-settings.json";
  static constexpr std::size_t kMaxBytes = 256 * 1024;
  static constexpr int kMaxDepth = 16;

  explicit RemoteSettings(Engine&) {}
  static RemoteSettings& current();

  int GetInt(std::string_view key, int defaultValue = 0) const;
  bool GetBool(std::string_view key, bool defaultValue = false) const;
  std::string GetString(std::string_view key, std::string defaultValue = {}) const;
  bool HasKey(std::string_view key) const { return settings_.Has(key); }
  std::size_t Count() const { return settings_.Count(); }

  // Replaces every key with the document's; false (every key at its default, error logged
  // naming `origin`) when the document cannot be read.
  bool LoadText(std::string_view json, std::string_view origin);
  // The same from a file; a missing or unreadable file is an error too.
  bool LoadFile(const std::filesystem::path& file);
  // The data folder's document when there is one, else `shippedDocument` (the game's own).
  bool LoadLocal(const std::filesystem::path& dataFolder, std::string_view shippedDocument);
  void Clear();

  static constexpr const char* kCacheFileName = "remote-settings.cache.json";
  // The data folder's own document, else the cached download, else `shippedDocument`.
  bool LoadLocalOrCache(const std::filesystem::path& dataFolder, std::string_view shippedDocument);
  // Starts the download; an address that is not http or https is refused with an error.
  bool Fetch(const std::string& url, std::filesystem::path cacheFile);
  bool fetching() const { return request_ != nullptr; }
  // Downloads that replaced the keys so far.
  int downloadsApplied() const { return downloadsApplied_; }
  void AfterInput(Engine&) override;

 private:
  // Parses a document without touching the current keys; nothing (error logged) when unusable.
  static std::optional<JsonValue> Parse(std::string_view json, std::string_view origin);
  void FinishDownload();
  const JsonValue* Find(std::string_view key, JsonValue::Type wanted) const;
  void WarnType(std::string_view key, const JsonValue& v, const char* wanted) const;

  JsonValue settings_;
  mutable std::set<std::string, std::less<>> warned_;  // keys already warned about
  std::shared_ptr<class WebRequest> request_;
  std::filesystem::path cacheFile_;
  int downloadsApplied_ = 0;
};

}  // namespace fp
