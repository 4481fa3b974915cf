/*
 * Builds, compares and searches event parameters; nested maps compare recursively, entry by entry,
 * so order counts.
 */
#include "platform/sdk/AnalyticsParams.h"

namespace fp {

AnalyticsValue AnalyticsValue::Map(std::vector<AnalyticsEntry> entries) {
  AnalyticsValue v;
  v.kind = Kind::Map;
  v.map = std::move(entries);
  return v;
}

bool AnalyticsValue::operator==(const AnalyticsValue& o) const {
  if (kind != o.kind) return false;
  // Only the field selected by the kind is compared.
  switch (kind) {
    case Kind::Text: return text == o.text;
    case Kind::Number: return number == o.number;
    case Kind::Map: return map == o.map;
  }
  return false;
}

// With duplicate keys the first added wins, as Add appends without checking.
const AnalyticsValue* AnalyticsParams::Find(std::string_view key) const {
  for (const AnalyticsEntry& e : entries_) {
    if (e.key == key) return &e.value;
  }
  return nullptr;
}

}  // namespace fp
