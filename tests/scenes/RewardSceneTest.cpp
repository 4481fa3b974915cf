// The game scene's customer, belts and reward screen: wired as their components expect, with
// pictures that exist, and the reward screen played through by clicks.
#include <gtest/gtest.h>

#include <string>

#include "art/ArtCatalog.h"
#include "core/NameKey.h"
#include "level/AnimShadeObj.h"
#include "level/CharacterChanger.h"
#include "level/MainController.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "result/LevelCalculations.h"
#include "result/LevelCompObj.h"
#include "scenes/SceneCatalog.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

// Every test starts from the state SetUp leaves: all catalogue scenes registered and JuiceMaking
// loaded, so MainController::_Instance can be dereferenced at once. Each test gets its own
// harness, so prefs and scene changes in one don't come from the other.
class RewardSceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneCatalog::RegisterAll(h.engine().scenes());
    // A negative index means the build list has no scene of that name; the one-object scene then
    // gives the claim step of the wheel test somewhere to go.
    if (h.engine().scenes().BuildIndexOf("Loading") < 0) h.Register("Loading", [](Scene& s) { s.CreateObject("Stand-in"); });
    ASSERT_TRUE(h.Load("JuiceMaking"));
  }
  // Every picture under `root` is an item of the art catalogue.
  void ExpectPicturesExist(GameObject& root) {
    const art::ArtCatalog& art = art::ArtCatalog::Instance();
    for (Image* image : root.GetComponentsInChildren<Image>(true)) {
      // An image with no sprite is passed over. EXPECT rather than ASSERT lets one run report
      // every bad picture.
      if (image->sprite) {
        EXPECT_NE(art.Find(image->sprite.name()), nullptr) << image->gameObject().Path();
      }
    }
    for (SpriteRenderer* sprite : root.GetComponentsInChildren<SpriteRenderer>(true)) {
      if (sprite->sprite) {
        EXPECT_NE(art.Find(sprite->sprite.name()), nullptr) << sprite->gameObject().Path();
      }
    }
  }

  Harness h;
};

TEST_F(RewardSceneTest, TheCustomerBeltsAndRewardScreenAreWiredWithRealPictures) {
  MainController& mc = *MainController::_Instance;
  CharacterChanger* customer = mc._MainmenuObj->_CharacterChanger.get();
  ASSERT_NE(customer, nullptr);
  EXPECT_GE(customer->ListOfCharacters.size(), 15u);
  ExpectPicturesExist(customer->gameObject());

  for (const Ref<GameObject>& machine : mc.AllMachines) {
    AnimShadeObj* belt = machine->GetComponentInChildren<AnimShadeObj>(true);
    ASSERT_NE(belt, nullptr) << machine->name;
    ASSERT_TRUE(belt->Animsheet1 && belt->Animsheet2) << machine->name;
    // Wherever the slide has them, the sheets cover the whole belt (widths in world units).
    auto width = [](GameObject& go) {
      // A picture missing from the catalogue counts as 0 wide. For the belt itself that slackens
      // the comparison below, but ExpectPicturesExist on the machine still reports the name.
      const art::ArtItem* item = art::ArtCatalog::Instance().Find(go.GetComponent<SpriteRenderer>()->sprite.name());
      return item ? item->width / art::kReferencePixelsPerUnit : 0.0f;
    };
    const float band = width(belt->gameObject());
    for (const Ref<GameObject>* sheet : {&belt->Animsheet1, &belt->Animsheet2}) {
      // A centred sheet moved by kEndX has its right edge at half its width plus kEndX, which must
      // reach the belt's right edge. For example, a sheet 10 wide with an offset of -2 reaches 3,
      // enough for a belt up to 6 wide.
      EXPECT_GE(width(**sheet) / 2 + AnimShadeObj::kEndX, band / 2) << machine->name;
    }
    ExpectPicturesExist(*machine);
  }

  LevelCompObj* completion = mc.LevelCompObj->GetComponent<LevelCompObj>();
  ASSERT_NE(completion, nullptr);
  ASSERT_TRUE(completion->LevelCal);
  LevelCalculations* reward = completion->LevelCal->GetComponent<LevelCalculations>();
  ASSERT_NE(reward, nullptr);
  // The reward screen has to start switched off, since the other test starts it by activating it.
  EXPECT_FALSE(completion->LevelCal->activeSelf());
  ASSERT_EQ(reward->AllGlasses.size(), 5u);
  for (const Ref<Image>& glass : reward->AllGlasses) {
    ASSERT_TRUE(glass);
    EXPECT_EQ(glass->type, Image::Type::Filled);
    EXPECT_EQ(glass->fillAmount, 0);
  }
  // The reward pictures name the same saved flags as the gameplay fruits, in the same order.
  ASSERT_EQ(reward->AllFruits.size(), mc.HandFruits.size());
  // Keys are compared, not objects, because the two lists hold different things that share one
  // saved flag; the size check above keeps the index valid for both.
  for (std::size_t i = 0; i < reward->AllFruits.size(); ++i) {
    EXPECT_EQ(NameKey::Of(reward->AllFruits[i]), NameKey::Of(*mc.HandFruits[i]));
  }
  for (const Ref<GameObject>* part : {&reward->NextBtn, &reward->RewardBtn, &reward->RewardObj, &reward->ShineObj,
                                      &reward->ShadeObj, &reward->SpinPop, &reward->FruitShowTxt,
                                      &reward->AdsCallerObj, &reward->BlackPanel}) {
    EXPECT_TRUE(*part);
  }
  EXPECT_TRUE(reward->RewardImg && reward->SpinpopSOund);
  ExpectPicturesExist(*completion->LevelCal);
}

TEST_F(RewardSceneTest, TheThirdGlassOffersTheWheelWhosePrizeLeavesThroughLoading) {
  // The count has to be saved before LevelCal is activated: from 2 it ends at 3, the third glass.
  h.prefs().SetInt("DumCount", 2);
  h.prefs().SetInt("OnetimeCal", 1);
  h.Step();
  h.Find("Canvas/LevelCal")->SetActive(true);
  h.StepSeconds(0.7);
  ASSERT_TRUE(h.Find("Canvas/SpinnerPop")->activeSelf());
  h.StepSeconds(0.6);  // slid in over the reward screen
  // The wheel now covers the reward card, so the click on the button beneath must be refused.
  EXPECT_FALSE(h.Click("Canvas/LevelCal/Card/NextBtn"));
  EXPECT_TRUE(h.Click("Canvas/SpinnerPop/SpinBtn"));
  // The wait is on the award panel itself, not a fixed time, and gives up at the limit of 900.
  ASSERT_TRUE(h.StepUntil([this] { return h.Find("Canvas/SpinnerPop/AwardPanel")->activeSelf(); }, 900));
  EXPECT_TRUE(h.Click("Canvas/SpinnerPop/AwardPanel/ClaimBtn"));
  h.StepSeconds(0.2);
  EXPECT_EQ(SceneManager::GetActiveScene().name(), "Loading");
  EXPECT_EQ(h.prefs().GetInt("DumCount"), 3);
}

}  // namespace
}  // namespace fp::test
