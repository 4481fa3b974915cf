/*
 * Checks the rules for stored key names: the fixed keys are unique and matched exactly, and a
 * sprite name maps to the key it is stored under.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/NameKey.h"
#include "core/PrefKeys.h"

namespace fp {
namespace {

TEST(PrefKeys, EveryFixedKeyIsListedOnceAndKnown) {
  std::set<std::string_view> unique(PrefKeys::kAll.begin(), PrefKeys::kAll.end());
  // The set drops duplicates, so equal sizes mean no key is listed twice.
  EXPECT_EQ(unique.size(), PrefKeys::kAll.size());
  EXPECT_TRUE(PrefKeys::IsFixedKey("LevelNum"));
  EXPECT_TRUE(PrefKeys::IsFixedKey("FirstTime1"));
  EXPECT_TRUE(PrefKeys::IsFixedKey("StartDate"));
  EXPECT_FALSE(PrefKeys::IsFixedKey("levelnum"));  // keys are case-sensitive
  EXPECT_FALSE(PrefKeys::IsFixedKey("apple"));
}

TEST(NameKey, FruitPicturesShareTheFruitsKeyOtherSpritesUseTheirName) {
  struct Case {
    const char* sprite;
    const char* key;
  } cases[] = {
      {"fruit/apple/wheel", "apple"},
      {"fruit/dragonfruit/reward", "dragonfruit"},
      {"fruit/kiwi", "kiwi"},
      {"hand/3/icon", "hand/3/icon"},
      {"fruitbowl", "fruitbowl"},
  };
  for (const Case& c : cases) EXPECT_EQ(NameKey::OfSpriteName(c.sprite), c.key) << c.sprite;
}

}  // namespace
}  // namespace fp
