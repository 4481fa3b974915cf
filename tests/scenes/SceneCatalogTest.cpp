/*
 * Loads the registered scenes in a harness and checks them as built. One test starts the first
 * scene in the build list and steps until play has moved on to JuiceMaking; the other loads
 * JuiceMaking directly and compares its arrays and object names. Each test creates its own harness
 * and must register the catalogue in it before loading anything.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "ads/AssignAdIds_Tq.h"
#include "core/PrefKeys.h"
#include "level/MainController.h"
#include "menu/InventoryObj.h"
#include "platform/sdk/RecordingAnalytics.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

TEST(SceneCatalog, TheSplashKeepsTheFacadeAndMovesOnToJuiceMaking) {
  Harness h;
  SceneCatalog::RegisterAll(h.engine().scenes());
  EXPECT_EQ(h.engine().scenes().BuildIndexOf("Splash"), 0);
  EXPECT_EQ(h.engine().scenes().BuildIndexOf("JuiceMaking"), 1);
  EXPECT_EQ(h.engine().scenes().BuildIndexOf("Loading"), 2);
  EXPECT_EQ(h.engine().scenes().BuildIndexOf("SampleScene"), 3);
  // Loading by build index 0 starts the way the game does, so the move to JuiceMaking has to come
  // from the splash scene itself.
  ASSERT_TRUE(h.engine().scenes().LoadSceneNow(h.engine().scenes().buildList()[0]));
  EXPECT_TRUE(h.StepUntil([] { return SceneManager::GetActiveScene().name() == "JuiceMaking"; }));
  GameObject* ads = h.Find("AdsManager");
  ASSERT_NE(ads, nullptr);
  // Being in the persistent scene is what lets the object outlive the change from Splash to
  // JuiceMaking.
  EXPECT_EQ(&ads->scene(), &h.engine().scenes().persistent());
  EXPECT_EQ(AssignAdIds_Tq::instance.get(), ads->GetComponent<AssignAdIds_Tq>());
  EXPECT_EQ(h.log().Count(LogLevel::Error), 0);
}

// The saved unlock flags are named after scene objects: those names must be unique in the
// scene and must never be a fixed key, and every per-fruit array must cover every fruit.
TEST(SceneCatalog, JuiceMakingDataIsConsistent) {
  Harness h;
  SceneCatalog::RegisterAll(h.engine().scenes());
  ASSERT_TRUE(h.Load("JuiceMaking"));
  MainController& mc = *MainController::_Instance;
  std::multiset<std::string> names;
  // The inventory's fruit entries bear their fruit's name on purpose, so that one flag serves
  // both; every other name is counted.
  const InventoryObj* inventory = h.Get<InventoryObj>("Canvas/InventroyPop");
  ASSERT_NE(inventory, nullptr);
  // Entries are left out by address, not by name. Leaving out names would drop the matching hand
  // fruits too, and their count below would be 0.
  std::set<const GameObject*> shared;
  for (const Ref<GameObject>& entry : inventory->_AllFruits) shared.insert(entry.get());
  for (GameObject* go : SceneManager::GetActiveScene().AllObjects()) {
    if (!shared.contains(go)) names.insert(go->name);
  }
  // Sizes are asserted first because the next loop indexes both lists.
  ASSERT_EQ(inventory->_AllFruits.size(), mc.HandFruits.size());
  for (std::size_t i = 0; i < mc.HandFruits.size(); ++i) EXPECT_EQ(inventory->_AllFruits[i]->name, mc.HandFruits[i]->name);
  ASSERT_EQ(mc.HandFruits.size(), 12u);
  for (const Ref<GameObject>& fruit : mc.HandFruits) {
    // A count of 2 means some other object bears the fruit's name and could share its flag; 0
    // means the fruit isn't among the active scene's objects.
    EXPECT_EQ(names.count(fruit->name), 1u) << fruit->name;
    EXPECT_FALSE(PrefKeys::IsFixedKey(fruit->name)) << fruit->name;
  }
  // These eight arrays run parallel to HandFruits, so a thirteenth fruit needs a new entry in
  // each, and the expected counts here raised with them. A failure prints only the size, not which
  // array is short.
  for (std::size_t n : {mc.All_GlassJuices.size(), mc.GlassFill_Val.size(), mc.juiceColors.size(),
                        mc.BtnsSprites.size(), mc.AllLimitLineFruits.size(), mc.All_ReferGlassJuices.size(),
                        mc.SpinFruitImgs.size(), mc._MainmenuObj->Mainmenu_All_ReferGlassJuices.size()}) {
    EXPECT_EQ(n, 12u);
  }
  for (std::size_t n : {mc.GlassFront.size(), mc.GlassBack.size(), mc.GlassMask.size(), mc.DecoPosi.size(),
                        mc.GlassGrids.size()}) {
    EXPECT_EQ(n, 8u);
  }
  EXPECT_EQ(mc.DecorItems.size(), 8u);
  EXPECT_EQ(mc.DecoItemGrids.size(), 8u);
  for (std::size_t n : {mc.Ref_AllGlassCreams.size(), mc.AllGlassCreams.size(), mc.CreamColor.size(),
                        mc._MainmenuObj->Mainmenu_Ref_AllGlassCreams.size()}) {
    EXPECT_EQ(n, 4u);
  }
  EXPECT_EQ(mc.AllMachines.size(), 6u);
  EXPECT_EQ(mc.HandSps1.size(), 8u);
  EXPECT_EQ(mc.AllBtns.size(), 3u);
  for (const Ref<GameObject>& body : mc.All_ReferGlassJuices) {
    EXPECT_GE(body->transform().childCount(), 1) << "a juice body's first child is its top surface";
  }
}

}  // namespace
}  // namespace fp::test
