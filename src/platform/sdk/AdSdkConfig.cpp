/*
 * Turns the text of an ads configuration into behaviour settings. LoadFile reads the file within a
 * size limit and hands the text to Parse, which walks down through ReadNetwork and ReadFormat to
 * ReadNumber. Each step writes into the caller's config only after its value has passed its
 * checks, so a bad field costs that field alone. The lookups by format at the end are how the
 * simulator reaches the settings.
 */
#include "platform/sdk/AdSdkConfig.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/net/JsonReader.h"

namespace fp {
namespace {

// Applied twice: LoadFile stops reading just past it, and Parse passes it to the reader for text
// that came from elsewhere.
constexpr std::size_t kMaxConfigBytes = 64 * 1024;

void Warn(std::string_view origin, const std::string& where, const char* what) {
  Log::Warning("ads config " + std::string(origin) + ": " + where + " " + what + "; the default is kept");
}

// A missing key is silent, while a wrong type or a value outside lo..hi is logged; in both cases
// `out` keeps what it held before the call.
void ReadNumber(const JsonValue& obj, const char* key, double lo, double hi, double& out, std::string_view origin,
                const std::string& where) {
  if (!obj.Has(key)) return;
  const std::optional<double> n = obj.Member(key).Number();
  // Written as a negated "in range" test so that a NaN, which fails every comparison, is rejected
  // too.
  if (!n || !(*n >= lo && *n <= hi)) {
    Warn(origin, where + "." + key, "is not a number in range");
    return;
  }
  out = *n;
}

// Lists are gathered in a local vector and moved in only when every element is good. With
// "errorCodes": [204, "x"] the second element fails, so the earlier list stays whole instead of
// becoming just 204. An empty array is valid and clears the list.
void ReadFormat(const JsonValue& net, const char* key, AdFormatBehaviour& f, std::string_view origin,
                const std::string& netName) {
  if (!net.Has(key)) return;
  const JsonValue& obj = net.Member(key);
  const std::string where = netName + "." + key;
  if (!obj.IsObject()) {
    Warn(origin, where, "is not an object");
    return;
  }
  ReadNumber(obj, "fillRate", 0, 1, f.fillRate, origin, where);
  ReadNumber(obj, "loadLatency", 0, 3600, f.loadLatency, origin, where);
  ReadNumber(obj, "revenue", 0, 1000, f.revenue, origin, where);
  ReadNumber(obj, "adLength", 0, 3600, f.adLength, origin, where);
  ReadNumber(obj, "showFailRate", 0, 1, f.showFailRate, origin, where);
  ReadNumber(obj, "closeDelay", 0, 3600, f.closeDelay, origin, where);
  if (obj.Has("errorCodes")) {
    const JsonValue& codes = obj.Member("errorCodes");
    std::vector<int> read;
    bool ok = codes.IsArray();
    for (std::size_t i = 0; ok && i < codes.Count(); ++i) {
      const auto n = codes.At(i).Int();
      // The range check comes before the cast, so the narrowing to int cannot lose digits.
      ok = n && *n >= -1000000 && *n <= 1000000;
      if (ok) read.push_back(static_cast<int>(*n));
    }
    if (ok) f.errorCodes = std::move(read);
    else Warn(origin, where + ".errorCodes", "is not an array of whole numbers");
  }
  if (obj.Has("failingUnits")) {
    const JsonValue& units = obj.Member("failingUnits");
    std::vector<std::string> read;
    bool ok = units.IsArray();
    for (std::size_t i = 0; ok && i < units.Count(); ++i) {
      const std::string* t = units.At(i).Text();
      ok = t != nullptr;
      if (ok) read.push_back(*t);
    }
    if (ok) f.failingUnits = std::move(read);
    else Warn(origin, where + ".failingUnits", "is not an array of texts");
  }
}

// The key doubles as the path in warnings, which grows on the way down: a bad fill rate is
// reported as "mediation.banner.fillRate".
void ReadNetwork(const JsonValue& doc, const char* key, AdNetworkBehaviour& n, std::string_view origin) {
  if (!doc.Has(key)) return;
  const JsonValue& obj = doc.Member(key);
  if (!obj.IsObject()) {
    Warn(origin, key, "is not an object");
    return;
  }
  ReadNumber(obj, "initLatency", 0, 3600, n.initLatency, origin, key);
  ReadFormat(obj, "banner", n.banner, origin, key);
  ReadFormat(obj, "interstitial", n.interstitial, origin, key);
  ReadFormat(obj, "rewarded", n.rewarded, origin, key);
  ReadFormat(obj, "appOpen", n.appOpen, origin, key);
}

}  // namespace

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
    case AdFormat::AppOpen: return "appopen";
  }
  return "?";
}

bool AdFormatBehaviour::Fails(std::string_view unit) const {
  return std::find(failingUnits.begin(), failingUnits.end(), unit) != failingUnits.end();
}

AdFormatBehaviour& AdNetworkBehaviour::For(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return banner;
    case AdFormat::Interstitial: return interstitial;
    case AdFormat::Rewarded: return rewarded;
    case AdFormat::AppOpen: return appOpen;
  }
  // Reached only by a value outside the enumerators; it still gives the caller a valid reference.
  return interstitial;
}

const AdFormatBehaviour& AdNetworkBehaviour::For(AdFormat format) const {
  // Casting const away is sound here because the other overload only picks a member and writes
  // nothing.
  return const_cast<AdNetworkBehaviour&>(*this).For(format);
}

// On false `out` is untouched, since both checks come before the first write. Keys that are not
// looked up are ignored without a warning.
bool AdSdkConfig::Parse(std::string_view json, std::string_view origin, AdSdkConfig& out, std::string& error) {
  std::string parseError;
  const auto doc = JsonReader::Parse(json, parseError, {.maxBytes = kMaxConfigBytes, .maxDepth = 8});
  if (!doc) {
    error = "ads config " + std::string(origin) + ": " + parseError;
    return false;
  }
  if (!doc->IsObject()) {
    error = "ads config " + std::string(origin) + ": not a JSON object";
    return false;
  }
  ReadNetwork(*doc, "mediation", out.mediation, origin);
  ReadNetwork(*doc, "secondNetwork", out.secondNetwork, origin);
  return true;
}

bool AdSdkConfig::LoadFile(const std::filesystem::path& file, AdSdkConfig& out, std::string& error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "ads config " + file.string() + ": cannot be read";
    return false;
  }
  // One byte more than the limit tells a full file from one too large: 65536 bytes pass, while
  // anything longer fills all 65537 and is refused.
  std::string text(kMaxConfigBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<std::size_t>(in.gcount()));
  if (text.size() > kMaxConfigBytes) {
    error = "ads config " + file.string() + ": larger than " + std::to_string(kMaxConfigBytes) + " bytes";
    return false;
  }
  return Parse(text, file.string(), out, error);
}

}  // namespace fp
