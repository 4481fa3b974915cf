/*
 * Reads one parsed value by asking its variant for the matching alternative, and answers a
 * mismatch or a miss with a shared null value, an empty member list, zero or nothing. Member and
 * At return references into the tree or to that shared null, so chained reads need no checks
 * between them.
 */
#include "platform/net/JsonValue.h"

#include <cmath>

namespace fp {
namespace {
// Handed out by reference for misses, so it needs static storage to outlive the call.
const JsonValue kNull;
const JsonValue::Object kNoMembers;
}  // namespace

const JsonValue* JsonValue::FindMember(std::string_view name) const {
  const auto* o = std::get_if<Object>(&value_);
  if (!o) return nullptr;
  // The last one wins, as most readers do with a repeated name.
  for (auto it = o->rbegin(); it != o->rend(); ++it) {
    if (it->first == name) return &it->second;
  }
  return nullptr;
}

const JsonValue& JsonValue::Member(std::string_view name) const {
  const JsonValue* v = FindMember(name);
  return v ? *v : kNull;
}

std::size_t JsonValue::Count() const {
  if (const auto* a = std::get_if<Array>(&value_)) return a->size();
  if (const auto* o = std::get_if<Object>(&value_)) return o->size();
  return 0;
}

const JsonValue& JsonValue::At(std::size_t index) const {
  const auto* a = std::get_if<Array>(&value_);
  return a && index < a->size() ? (*a)[index] : kNull;
}

// A real of 3.0 gives 3, while 3.5, NaN and 1e19 give nothing. The range test must come before the
// cast, which is undefined for a double that does not fit.
std::optional<int64_t> JsonValue::Int() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return *i;
  if (const auto* d = std::get_if<double>(&value_)) {
    // 2^63 is exact as a double; anything at or past it does not fit.
    if (std::isfinite(*d) && std::trunc(*d) == *d && *d >= -9223372036854775808.0 && *d < 9223372036854775808.0) {
      return static_cast<int64_t>(*d);
    }
  }
  return std::nullopt;
}

// An integer beyond 2^53 may be rounded here; Int() returns it exactly.
std::optional<double> JsonValue::Number() const {
  if (const auto* i = std::get_if<int64_t>(&value_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

std::optional<bool> JsonValue::Bool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

const JsonValue::Object& JsonValue::members() const {
  const auto* o = std::get_if<Object>(&value_);
  return o ? *o : kNoMembers;
}

const char* JsonValue::TypeName(Type t) {
  switch (t) {
    case Type::Null: return "null";
    case Type::Bool: return "boolean";
    case Type::Integer: return "integer";
    case Type::Real: return "number";
    case Type::String: return "string";
    case Type::Array: return "array";
    case Type::Object: return "object";
  }
  return "?";
}

}  // namespace fp
