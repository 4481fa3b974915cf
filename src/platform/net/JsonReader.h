#pragma once
// JsonReader: JSON text into a JsonValue tree, within limits. Text over the size cap is
// refused before it is read; nesting deeper than the depth limit, bad syntax and text that is
// not valid UTF-8 end the parse with an error. Never throws.
//
//   std::string error;
//   auto doc = JsonReader::Parse(body, error);                  // default limits
//   auto doc = JsonReader::Parse(body, error, {.maxBytes = 64 * 1024, .maxDepth = 8});
//   if (!doc) Log::Error("settings: " + error);
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/net/JsonValue.h"

namespace fp {

struct JsonLimits {
  std::size_t maxBytes = std::size_t{1} << 20;
  // Arrays and objects inside each other; the document's own outer value is depth 1.
  int maxDepth = 32;
};

class JsonReader {
 public:
  JsonReader() = delete;
  // The document, or nothing with `error` saying why (and where).
  static std::optional<JsonValue> Parse(std::string_view text, std::string& error, const JsonLimits& limits = {});
};

}  // namespace fp
