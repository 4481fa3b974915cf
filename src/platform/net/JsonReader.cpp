#include "platform/net/JsonReader.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace fp {
namespace {

using Json = nlohmann::json;

// Builds our own tree straight from the parser's events, so no intermediate document is made
// and the depth limit stops the parse the moment it is passed.
class TreeBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit TreeBuilder(int maxDepth) : maxDepth_(maxDepth) {}

  bool null() override { return Put(JsonValue()); }
  bool boolean(bool b) override { return Put(JsonValue(b)); }
  bool number_integer(number_integer_t n) override { return Put(JsonValue(static_cast<int64_t>(n))); }
  bool number_unsigned(number_unsigned_t n) override {
    if (n <= static_cast<number_unsigned_t>(INT64_MAX)) return Put(JsonValue(static_cast<int64_t>(n)));
    return Put(JsonValue(static_cast<double>(n)));
  }
  bool number_float(number_float_t d, const string_t&) override { return Put(JsonValue(static_cast<double>(d))); }
  bool string(string_t& s) override { return Put(JsonValue(std::move(s))); }
  bool binary(binary_t&) override { return Fail("binary values are not JSON"); }
  bool start_object(std::size_t) override { return Open(JsonValue(JsonValue::Object{})); }
  bool key(string_t& k) override {
    key_ = std::move(k);
    return true;
  }
  bool end_object() override { return Close(); }
  bool start_array(std::size_t) override { return Open(JsonValue(JsonValue::Array{})); }
  bool end_array() override { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    return Fail(ex.what());
  }

  std::optional<JsonValue> Take() { return done_ ? std::optional<JsonValue>(std::move(root_)) : std::nullopt; }
  const std::string& error() const { return error_; }

 private:
  bool Fail(std::string why) {
    if (error_.empty()) error_ = std::move(why);
    return false;
  }
  // Places a value in the open container (or as the root) and returns where it now lives.
  JsonValue* Place(JsonValue v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    JsonValue& top = *stack_.back();
    if (auto* a = top.array()) {
      a->push_back(std::move(v));
      return &a->back();
    }
    auto* o = top.object();
    o->emplace_back(std::move(key_), std::move(v));
    return &o->back().second;
  }
  bool Put(JsonValue v) {
    Place(std::move(v));
    if (stack_.empty()) done_ = true;
    return true;
  }
  bool Open(JsonValue container) {
    if (static_cast<int>(stack_.size()) >= maxDepth_) {
      return Fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
    }
    stack_.push_back(Place(std::move(container)));
    return true;
  }
  bool Close() {
    stack_.pop_back();
    if (stack_.empty()) done_ = true;
    return true;
  }

  int maxDepth_;
  JsonValue root_;
  // Open containers, outermost first. A pointer stays valid while its container is open:
  // only the innermost container grows, and it is the last element of its parent.
  std::vector<JsonValue*> stack_;
  std::string key_;
  std::string error_;
  bool done_ = false;
};

}  // namespace

std::optional<JsonValue> JsonReader::Parse(std::string_view text, std::string& error, const JsonLimits& limits) {
  error.clear();
  if (text.size() > limits.maxBytes) {
    error = "document of " + std::to_string(text.size()) + " bytes is over the limit of " +
            std::to_string(limits.maxBytes);
    return std::nullopt;
  }
  TreeBuilder builder(limits.maxDepth);
  bool ok = false;
  try {
    ok = Json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) {  // the parser reports through the handler; this is a guard
    error = e.what();
    return std::nullopt;
  }
  auto doc = builder.Take();
  if (!ok || !doc) {
    error = builder.error().empty() ? "not a complete JSON document" : builder.error();
    return std::nullopt;
  }
  return doc;
}

}  // namespace fp
