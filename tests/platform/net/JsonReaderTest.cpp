/*
 * Checks what JsonReader accepts, how its values are read and which documents it refuses. Reading
 * is forgiving: a missing member, an index past the end or a wrong type gives null, an empty
 * optional or a zero count, so lookups can be chained. Parsing is strict and reports its reason
 * through the error string, which the tests match in part.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/net/JsonReader.h"

namespace fp::test {
namespace {

JsonValue MustParse(std::string_view text) {
  std::string error;
  auto doc = JsonReader::Parse(text, error);
  EXPECT_TRUE(doc) << text << ": " << error;
  // The failure is already recorded; a null value lets the caller's later reads run instead of
  // dereferencing an empty result.
  return doc ? std::move(*doc) : JsonValue();
}

TEST(JsonReaderTest, ReadsMembersElementsAndValues) {
  // big is 2^64 - 1, about twice the largest int64. real and half show that a number with a
  // fraction part reads as an integer only if its value is whole.
  const JsonValue doc = MustParse(R"({"Version": 3, "List": [{"Id": "a.b"}, {"Id": 7}], "on": true,
                                      "real": 2.0, "half": 1.5, "big": 18446744073709551615, "x": 1, "x": 2})");
  EXPECT_EQ(doc.Member("Version").Int(), 3);
  EXPECT_EQ(doc.Member("List").Count(), 2u);
  ASSERT_NE(doc.Member("List").At(0).Member("Id").Text(), nullptr);
  EXPECT_EQ(*doc.Member("List").At(0).Member("Id").Text(), "a.b");
  EXPECT_EQ(doc.Member("List").At(1).Member("Id").Text(), nullptr) << "a number is not text";
  EXPECT_TRUE(doc.Member("List").At(2).IsNull()) << "past the end reads null";
  EXPECT_TRUE(doc.Member("missing").Member("deeper").At(4).IsNull()) << "reads chain through absent values";
  EXPECT_EQ(doc.Member("on").Bool(), true);
  EXPECT_EQ(doc.Member("on").Int(), std::nullopt);
  EXPECT_EQ(doc.Member("real").Int(), 2);
  EXPECT_EQ(doc.Member("half").Int(), std::nullopt);
  EXPECT_EQ(doc.Member("big").Int(), std::nullopt) << "past the int64 range";
  EXPECT_EQ(doc.Member("x").Int(), 2) << "a repeated name: the last one wins";
  EXPECT_EQ(doc.Member("Version").Count(), 0u);
  EXPECT_EQ(doc.Member("List").members().size(), 0u);
  EXPECT_EQ(doc.members().front().first, "Version") << "document order";
}

TEST(JsonReaderTest, RefusesWhatIsNotASafeDocument) {
  const std::string deep = std::string(40, '[') + std::string(40, ']');
  // Has no closing brackets, yet the expected error is the depth one: the reader must stop at the
  // limit and not descend through all 200000 levels to find the end missing.
  const std::string veryDeep(200000, '[');
  const struct {
    const char* what;
    std::string text;
    JsonLimits limits;
    const char* error;  // part of the error text
  } cases[] = {
      {"over the size cap", R"({"a": "0123456789"})", {.maxBytes = 10, .maxDepth = 32}, "over the limit"},
      {"nested past the depth limit", deep, {}, "nested deeper than 32"},
      {"an endless opening", veryDeep, {}, "nested deeper than 32"},
      {"bad syntax", R"({"a": })", {}, "syntax error"},
      {"trailing text", R"({} {})", {}, "syntax error"},
      {"not UTF-8 in a string", "{\"a\": \"caf\xe9\"}", {}, "UTF-8"},
      {"a lone surrogate escape", R"({"a": "\ud800"})", {}, "surrogate"},
      {"empty", "", {}, "unexpected end"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(JsonReader::Parse(c.text, error, c.limits)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

TEST(JsonReaderTest, TheDepthLimitCountsTheOuterValue) {
  std::string error;
  // Three arrays fill the limit of 3; the number inside adds nothing. Objects and arrays count
  // alike, so the object in the third check also has depth 3.
  EXPECT_TRUE(JsonReader::Parse("[[[1]]]", error, {.maxDepth = 3})) << error;
  EXPECT_FALSE(JsonReader::Parse("[[[[1]]]]", error, {.maxDepth = 3}));
  EXPECT_TRUE(JsonReader::Parse(R"({"a": {"b": [] }})", error, {.maxDepth = 3})) << error;
  EXPECT_TRUE(JsonReader::Parse("\"just text\"", error, {.maxDepth = 0})) << "a scalar has no depth";
}

}  // namespace
}  // namespace fp::test
