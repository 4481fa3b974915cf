#pragma once
// JsonValue: one value of a parsed JSON document, read-only. The reads never throw: a member
// that is absent, an element past the end, or a read of the wrong type gives the null value
// or nothing, so a reader can walk a hostile document without checks at every step.
//
//   const JsonValue& v = doc.Member("AppsList-Android");
//   for (std::size_t i = 0; i < v.Count(); ++i) v.At(i).Member("Id").Text();  // null if not text
//   doc.Member("Version").Int();                                             // optional<int64_t>
//
// Documents come from JsonReader::Parse (depth and size limits).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fp {

class JsonValue {
 public:
  enum class Type { Null, Bool, Integer, Real, String, Array, Object };
  using Array = std::vector<JsonValue>;
  using NamedValue = std::pair<std::string, JsonValue>;
  using Object = std::vector<NamedValue>;

  JsonValue() = default;
  explicit JsonValue(bool b) : value_(b) {}
  explicit JsonValue(int64_t i) : value_(i) {}
  explicit JsonValue(double d) : value_(d) {}
  explicit JsonValue(std::string s) : value_(std::move(s)) {}
  explicit JsonValue(Array a) : value_(std::move(a)) {}
  explicit JsonValue(Object o) : value_(std::move(o)) {}

  Type type() const { return static_cast<Type>(value_.index()); }
  bool IsNull() const { return type() == Type::Null; }
  bool IsObject() const { return type() == Type::Object; }
  bool IsArray() const { return type() == Type::Array; }
  bool IsString() const { return type() == Type::String; }

  // The member of that name (the last one when a name repeats); the null value if absent or
  // if this is not an object.
  const JsonValue& Member(std::string_view name) const;
  // Whether this is an object with a member of that name.
  bool Has(std::string_view name) const { return FindMember(name) != nullptr; }
  // Elements of an array, members of an object; 0 for anything else.
  std::size_t Count() const;
  // The array element at `index`; the null value past the end or if this is not an array.
  const JsonValue& At(std::size_t index) const;

  // An integer (a real with no fraction in range counts); nothing for any other value.
  std::optional<int64_t> Int() const;
  std::optional<double> Number() const;
  std::optional<bool> Bool() const;
  // The text of a string value (always valid UTF-8); null for any other value.
  const std::string* Text() const { return std::get_if<std::string>(&value_); }

  // Members in document order (empty unless an object).
  const Object& members() const;
  Array* array() { return std::get_if<Array>(&value_); }
  Object* object() { return std::get_if<Object>(&value_); }

  // A short name of the type ("object", "string", ...) for log messages.
  static const char* TypeName(Type t);

 private:
  const JsonValue* FindMember(std::string_view name) const;
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Object> value_;
};

}  // namespace fp
