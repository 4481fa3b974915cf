#pragma once
// AnalyticsParams: the ordered parameters of an analytics event. A value is a text, a number
// or a nested parameter map (the ad-routing event nests one).
//
//   AnalyticsParams p;  p.Add("Level 1", "Start");  p.Add("value", 0.25);
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fp {

struct AnalyticsEntry;

struct AnalyticsValue {
  enum class Kind { Text, Number, Map };
  Kind kind = Kind::Text;
  std::string text;
  double number = 0;
  std::vector<AnalyticsEntry> map;

  // Defined below, where AnalyticsEntry is complete (clang needs it for `map`'s clean-up).
  AnalyticsValue() = default;
  AnalyticsValue(std::string t);  // NOLINT: reads like a literal
  AnalyticsValue(const char* t);  // NOLINT
  AnalyticsValue(double n);       // NOLINT
  static AnalyticsValue Map(std::vector<AnalyticsEntry> entries);
  bool operator==(const AnalyticsValue& o) const;
};

struct AnalyticsEntry {
  std::string key;
  AnalyticsValue value;
  bool operator==(const AnalyticsEntry& o) const { return key == o.key && value == o.value; }
};

inline AnalyticsValue::AnalyticsValue(std::string t) : text(std::move(t)) {}
inline AnalyticsValue::AnalyticsValue(const char* t) : text(t) {}
inline AnalyticsValue::AnalyticsValue(double n) : kind(Kind::Number), number(n) {}

class AnalyticsParams {
 public:
  AnalyticsParams() = default;
  AnalyticsParams(std::initializer_list<AnalyticsEntry> entries) : entries_(entries) {}

  AnalyticsParams& Add(std::string key, AnalyticsValue value) {
    entries_.push_back({std::move(key), std::move(value)});
    return *this;
  }
  const std::vector<AnalyticsEntry>& entries() const { return entries_; }
  std::size_t size() const { return entries_.size(); }
  // The value under `key`, or null.
  const AnalyticsValue* Find(std::string_view key) const;
  bool operator==(const AnalyticsParams& o) const { return entries_ == o.entries_; }

 private:
  std::vector<AnalyticsEntry> entries_;
};

}  // namespace fp
