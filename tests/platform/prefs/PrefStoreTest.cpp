/*
 * Checks that a PrefStore holds exactly the entries written to it, whether it sits on memory or on
 * an SQLite file. Each row of a case table pairs a lambda that acts on a store with the map it
 * must leave; the suite runs each row on both backends, and ExpectHolds compares the store with
 * the map. The file variant repeats the comparison through a second store opened alongside and
 * again after reopening, so it also covers when changes are committed. Two further tests cover the
 * listing order and the entries a store takes over from its backend.
 */
#include "platform/prefs/PrefStore.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/prefs/MemoryPrefsBackend.h"
#include "platform/prefs/TempDir.h"

namespace fp {
namespace {

using Lines = std::vector<std::pair<std::string, std::string>>;

// Defaults that no case stores, so getting one back shows that the read fell through to its
// default and did not find a value.
constexpr int kIntProbe = -12345;
constexpr const char* kTextProbe = "<probe>";

// What a store must hold after a case's steps: exactly these entries, nothing else.
void ExpectHolds(const PrefStore& store, const PrefMap& expected, const std::string& where) {
  SCOPED_TRACE(where);
  // With the size equal and each expected key found, the store can hold no extra entry.
  EXPECT_EQ(store.Size(), expected.size());
  for (const auto& [key, value] : expected) {
    SCOPED_TRACE("key '" + key + "'");
    EXPECT_TRUE(store.HasKey(key));
    EXPECT_EQ(store.TypeOf(key), TypeOfValue(value));
    if (const int* number = std::get_if<int>(&value)) {
      EXPECT_EQ(store.GetInt(key, kIntProbe), *number);
      // A key of the other type reads as missing: the passed default comes back, or the empty text
      // when none is passed.
      EXPECT_EQ(store.GetString(key, kTextProbe), kTextProbe);
      EXPECT_EQ(store.GetString(key), "");
    } else {
      EXPECT_EQ(store.GetString(key, kTextProbe), std::get<std::string>(value));
      EXPECT_EQ(store.GetInt(key, kIntProbe), kIntProbe);
      EXPECT_EQ(store.GetInt(key), 0);
    }
  }
  // Near misses of "coins" catch a store that trims or folds case; a key that the case itself
  // stores is skipped.
  for (const std::string missing : {"absent", "coins ", "COINS"}) {
    if (expected.count(missing) != 0) continue;
    EXPECT_FALSE(store.HasKey(missing));
    EXPECT_EQ(store.TypeOf(missing), std::nullopt);
    EXPECT_EQ(store.GetInt(missing), 0);
    EXPECT_EQ(store.GetInt(missing, 42), 42);
    EXPECT_EQ(store.GetString(missing), "");
    EXPECT_EQ(store.GetString(missing, "fallback"), "fallback");
  }
}

// Takes the size explicitly so that the text keeps its embedded NUL; building from the pointer
// alone would stop there.
std::string Bytes(const char* data, std::size_t size) { return std::string(data, size); }

struct SemanticsCase {
  const char* name;
  // The lambdas capture nothing, which lets them convert to this plain function pointer.
  void (*act)(PrefStore&);
  PrefMap expected;
};

const SemanticsCase kSemanticsCases[] = {
    {"Empty", [](PrefStore&) {}, {}},
    {"IntAndText",
     [](PrefStore& s) {
       s.SetInt("coins", 250);
       s.SetString("name", "Kiwi");
     },
     {{"coins", 250}, {"name", std::string("Kiwi")}}},
    {"ExtremesZeroAndEmptyText",
     [](PrefStore& s) {
       s.SetInt("min", INT_MIN);
       s.SetInt("max", INT_MAX);
       s.SetInt("zero", 0);
       s.SetString("empty", "");
     },
     {{"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"empty", std::string()}}},
    {"OverwriteKeepsLast",
     [](PrefStore& s) {
       s.SetInt("level", 1);
       s.SetInt("level", 2);
       s.SetString("glass", "tall");
       s.SetString("glass", "round");
     },
     {{"level", 2}, {"glass", std::string("round")}}},
    {"SettingTheOtherTypeChangesType",
     [](PrefStore& s) {
       s.SetInt("a", 5);
       s.SetString("a", "five");
       s.SetString("b", "7");
       s.SetInt("b", 7);
     },
     {{"a", std::string("five")}, {"b", 7}}},
    {"DeleteKey",
     [](PrefStore& s) {
       s.SetInt("a", 1);
       s.SetString("b", "2");
       s.SetInt("c", 3);
       s.DeleteKey("b");
       s.DeleteKey("never-set");
     },
     {{"a", 1}, {"c", 3}}},
    {"DeleteThenSetAgain",
     [](PrefStore& s) {
       s.SetInt("a", 1);
       s.DeleteKey("a");
       s.SetString("a", "back");
     },
     {{"a", std::string("back")}}},
    {"DeleteAllThenWrite",
     [](PrefStore& s) {
       s.SetInt("a", 1);
       s.SetString("b", "two");
       s.DeleteAll();
       s.SetInt("c", 3);
     },
     {{"c", 3}}},
    {"KeysAndValuesAreData",
     [](PrefStore& s) {
       s.SetInt("it's", 1);
       s.SetInt("\"quoted\"", 2);
       s.SetString("'); DROP TABLE prefs; --", "still here");
       s.SetString("ключ", "значение");
       s.SetInt("🍓 strawberry", 4);
       s.SetInt("", 5);
       // Ten bytes are 3 before the NUL and 6 after it; a key cut at the NUL would come back as
       // "nul" and fail the comparison.
       s.SetString(Bytes("nul\0inside", 10), Bytes("v\0w", 3));
       s.SetInt("%_*?", 6);
       // "a", "A" and "a " must stay three entries, so key comparison may neither fold case nor
       // trim.
       s.SetInt("a", 7);
       s.SetInt("A", 8);
       s.SetInt("a ", 9);
       s.SetString(std::string(5000, 'k'), std::string(20000, 'v'));
     },
     {{"it's", 1},
      {"\"quoted\"", 2},
      {"'); DROP TABLE prefs; --", std::string("still here")},
      {"ключ", std::string("значение")},
      {"🍓 strawberry", 4},
      {"", 5},
      {Bytes("nul\0inside", 10), Bytes("v\0w", 3)},
      {"%_*?", 6},
      {"a", 7},
      {"A", 8},
      {"a ", 9},
      {std::string(5000, 'k'), std::string(20000, 'v')}}},
};

enum class Backend { Memory, File };

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// object's raw bytes.
void PrintTo(const SemanticsCase& c, std::ostream* out) { *out << c.name; }
void PrintTo(Backend b, std::ostream* out) { *out << (b == Backend::Memory ? "memory" : "file"); }

class PrefStoreSemantics
    : public ::testing::TestWithParam<std::tuple<SemanticsCase, Backend>> {
 protected:
  void SetUp() override { Log::SetConsole(false); }

  const SemanticsCase& Case() const { return std::get<0>(GetParam()); }
  test::TempDir dir_;
  LogCapture log_;
};

TEST_P(PrefStoreSemantics, HoldsExactlyWhatWasWritten) {
  const SemanticsCase& c = Case();
  if (std::get<1>(GetParam()) == Backend::Memory) {
    auto backend = std::make_unique<MemoryPrefsBackend>();
    // The store takes ownership of the backend, so this reference is taken before the move and
    // stays valid while the store lives.
    const MemoryPrefsBackend& stored = *backend;
    PrefStore store(std::move(backend));
    c.act(store);
    ExpectHolds(store, c.expected, "in memory");
    EXPECT_EQ(stored.Stored(), c.expected) << "every change reaches the backend";
    EXPECT_FALSE(store.Persistent());
  } else {
    const auto file = dir_ / "prefs.db";
    {
      auto store = PrefStore::OpenFile(file);
      EXPECT_TRUE(store->Persistent());
      c.act(*store);
      ExpectHolds(*store, c.expected, "the writing store");
      // Each change is committed when its call returns, not when the store closes.
      auto reader = PrefStore::OpenFile(file);
      ExpectHolds(*reader, c.expected, "a second store opened alongside");
    }
    auto reopened = PrefStore::OpenFile(file);
    ExpectHolds(*reopened, c.expected, "after reopening");
  }
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_EQ(log_.Count(LogLevel::Warning), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefStoreSemantics,
    ::testing::Combine(::testing::ValuesIn(kSemanticsCases),
                       ::testing::Values(Backend::Memory, Backend::File)),
    [](const auto& p) {
      return std::string(std::get<0>(p.param).name) +
             (std::get<1>(p.param) == Backend::Memory ? "_Memory" : "_File");
    });

TEST(PrefStoreEntries, ListsEveryKeyAsTextSortedByBytes) {
  auto store = PrefStore::InMemory();
  store->SetInt("b", -5);
  store->SetString("a", "x=y");
  store->SetInt("B", 1);
  store->SetString("ä", "");
  store->SetInt("a0", 2147483647);
  // Byte order puts "B" (0x42) before "a" (0x61), "a" before the longer "a0", and "ä" last, as its
  // UTF-8 starts with a byte above ASCII; ints are listed in decimal.
  EXPECT_EQ(store->Entries(),
            (Lines{{"B", "1"}, {"a", "x=y"}, {"a0", "2147483647"}, {"b", "-5"}, {"ä", ""}}));
}

TEST(PrefStoreBackend, StartsFromWhatTheBackendHolds) {
  PrefStore store(std::make_unique<MemoryPrefsBackend>(
      PrefMap{{"coins", 9}, {"name", std::string("Fig")}}));
  EXPECT_EQ(store.GetInt("coins"), 9);
  EXPECT_EQ(store.GetString("name"), "Fig");
  EXPECT_EQ(store.Size(), 2U);
}

}  // namespace
}  // namespace fp
