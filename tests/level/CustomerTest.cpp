// The customer: the catalogue, dressing the 43 slots from a customer's 25 pictures, the draw
// of the served customer at the menu's start and the figure's animations with their sounds.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "art/ArtCatalog.h"
#include "core/GameManager.h"
#include "level/CharacterChanger.h"
#include "level/CustomerAnimation.h"
#include "menu/MainmenuObj.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Scene.h"
#include "platform/ui/Canvas.h"
#include "scenes/CustomerFigure.h"
#include "support/Harness.h"

namespace fp::test {
namespace {

using S = CharacterSprites;
using C = CharacterStruct;

// Every slot with the picture it must show, written out from the figure's design.
const struct {
  // A pointer to member, so that a row can be applied to the CharacterSprites of whichever figure
  // is loaded. slotName only labels failures, and picture is the CharacterStruct field the slot is
  // dressed from; left and right parts often share one.
  Ref<Image> S::*slot;
  const char* slotName;
  const char* picture;
} kExpectedSlots[] = {
    {&S::head, "head", "head"},
    {&S::body, "body", "body"},
    {&S::neck, "neck", "neck"},
    {&S::upperArmLeft, "upperArmLeft", "upperArm"},
    {&S::upperArmRight, "upperArmRight", "upperArm"},
    {&S::lowerArmLeft, "lowerArmLeft", "lowerArm"},
    {&S::lowerArmRight, "lowerArmRight", "lowerArm"},
    {&S::handLeft, "handLeft", "fist1"},
    {&S::handLeft2, "handLeft2", "fist2"},
    {&S::handRight, "handRight", "fist1"},
    {&S::handRight2, "handRight2", "fist2"},
    {&S::legRight, "legRight", "leg"},
    {&S::legLeft, "legLeft", "leg"},
    {&S::EyeRightWhiteNormal, "EyeRightWhiteNormal", "eyeWhiteNormal"},
    {&S::EyeBallRightNormal, "EyeBallRightNormal", "eyeBall"},
    {&S::EyeRightOutlineNormal, "EyeRightOutlineNormal", "eyeOutlineNormal"},
    {&S::EyeClosedRight1Normal, "EyeClosedRight1Normal", "eyeLidOpen"},
    {&S::EyeClosedRight2Normal, "EyeClosedRight2Normal", "eyeLidClosed"},
    {&S::EyeRightWhiteMad, "EyeRightWhiteMad", "eyeWhiteMad"},
    {&S::EyeBallRightMad, "EyeBallRightMad", "eyeBall"},
    {&S::EyeRightOutlineMad, "EyeRightOutlineMad", "eyeOutlineMad"},
    {&S::EyeBrowRightMad, "EyeBrowRightMad", "eyeBrown"},
    {&S::EyeBagRightMad, "EyeBagRightMad", "eyeBag"},
    {&S::EyeLeftWhiteNormal, "EyeLeftWhiteNormal", "eyeWhiteNormal"},
    {&S::EyeBallLeftNormal, "EyeBallLeftNormal", "eyeBall"},
    {&S::EyeLeftOutlineNormal, "EyeLeftOutlineNormal", "eyeOutlineNormal"},
    {&S::EyeClosedLeft1Normal, "EyeClosedLeft1Normal", "eyeLidOpen"},
    {&S::EyeClosedLeft2Normal, "EyeClosedLeft2Normal", "eyeLidClosed"},
    {&S::EyeLeftWhiteMad, "EyeLeftWhiteMad", "eyeWhiteMad"},
    {&S::EyeBallLeftMad, "EyeBallLeftMad", "eyeBall"},
    {&S::EyeLeftOutlineMad, "EyeLeftOutlineMad", "eyeOutlineMad"},
    {&S::EyeBrowLeftMad, "EyeBrowLeftMad", "eyeBrown"},
    {&S::EyeBagLeftMad, "EyeBagLeftMad", "eyeBag"},
    {&S::mouthSad, "mouthSad", "mouthSad"},
    {&S::mouthNormal, "mouthNormal", "mouthNormal"},
    {&S::mouthMad, "mouthMad", "mouthMad"},
    {&S::mouthHappy, "mouthHappy", "mouthHappy"},
    {&S::nose, "nose", "nose"},
    {&S::shadowBig, "shadowBig", "whiteCircle"},
    {&S::shadowSmallLeft, "shadowSmallLeft", "whiteCircle"},
    {&S::shadowSmallRight, "shadowSmallRight", "whiteCircle"},
    {&S::downAccessory, "downAccessory", "downAccessory"},
    {&S::upAccessory, "upAccessory", "upAccessory"},
};

// The menu with the real customer figure, under a canvas.
class CustomerTest : public ::testing::Test {
 protected:
  // Only registers how the scene is built. Tests that use the figure must call h.Load("Menu")
  // before any of the helpers below, which find it by its path.
  void SetUp() override {
    h.Register("Menu", [](Scene& s) {
      Canvas& canvas = Canvas::Create(s, "Canvas");
      CharacterChanger& figure = CustomerFigure::Build(s, canvas.transform(), "Customer", {0, 0}, 1);
      // Gives the menu the same figure the tests look at, so that the customer it draws can be
      // read back from the images.
      s.CreateObject("MainMenu").AddComponent<MainmenuObj>()._CharacterChanger = &figure;
    });
  }
  // Looked up anew on each call, because loading the menu again builds another figure and a kept
  // reference would point at the old one.
  CharacterChanger& Figure() { return *h.Get<CharacterChanger>("Canvas/Customer"); }
  // Reads the active flag of the image's own object, which is how the tests tell the displayed
  // face parts from the hidden ones.
  bool Shown(Ref<Image> S::*slot) { return (Figure().CharacterReferences.*slot)->gameObject().activeSelf(); }
  Animator& Moods() { return *h.Get<Animator>("Canvas/Customer"); }
  float FigureX() { return h.Find("Canvas/Customer")->rectTransform()->anchoredPosition().x; }

  Harness h;
};

// Names each picture after its field, dresses the figure and compares the sprite name in every
// slot with the table above. A slot fed from the wrong field then shows the wrong name.
TEST_F(CustomerTest, ChangeCharacterDressesEverySlotFromItsPictureOfThatCustomer) {
  h.Load("Menu");
  CharacterChanger& changer = Figure();
  // Customer 1 of a small catalogue whose pictures are named after their fields.
  C named;
  const std::pair<Sprite C::*, const char*> pictures[] = {
      {&C::head, "head"}, {&C::body, "body"}, {&C::upperArm, "upperArm"}, {&C::lowerArm, "lowerArm"},
      {&C::neck, "neck"}, {&C::fist1, "fist1"}, {&C::fist2, "fist2"}, {&C::leg, "leg"},
      {&C::eyeOutlineNormal, "eyeOutlineNormal"}, {&C::eyeWhiteNormal, "eyeWhiteNormal"},
      {&C::eyeOutlineMad, "eyeOutlineMad"}, {&C::eyeWhiteMad, "eyeWhiteMad"}, {&C::eyeLidOpen, "eyeLidOpen"},
      {&C::eyeLidClosed, "eyeLidClosed"}, {&C::mouthSad, "mouthSad"}, {&C::mouthNormal, "mouthNormal"},
      {&C::mouthMad, "mouthMad"}, {&C::mouthHappy, "mouthHappy"}, {&C::eyeBall, "eyeBall"}, {&C::eyeBag, "eyeBag"},
      {&C::eyeBrown, "eyeBrown"}, {&C::nose, "nose"}, {&C::whiteCircle, "whiteCircle"},
      {&C::downAccessory, "downAccessory"}, {&C::upAccessory, "upAccessory"}};
  for (const auto& [field, name] : pictures) named.*field = Sprite::Named(name);
  // The blank customer at index 0 makes dressing from the wrong entry visible, since only entry 1
  // carries the expected names.
  changer.ListOfCharacters = {C{}, named};
  changer.ChangeCharacter(1);
  std::set<const Image*> distinct;
  for (const auto& e : kExpectedSlots) {
    const Image* image = (changer.CharacterReferences.*e.slot).get();
    // Stops the test on an unassigned slot, because the image is dereferenced below.
    ASSERT_NE(image, nullptr) << e.slotName;
    distinct.insert(image);
    EXPECT_EQ(image->sprite.name(), e.picture) << e.slotName;
  }
  // The set holds addresses, so two slots wired to one image would bring its size below 43.
  EXPECT_EQ(distinct.size(), 43u);  // no two slots share an image
  // A slot added to kSlotTable without a row in this test's table fails here.
  EXPECT_EQ(CharacterChanger::kSlotTable.size(), std::size(kExpectedSlots));
}

TEST_F(CustomerTest, ANumberOutsideTheCatalogueIsLoggedAndChangesNothing) {
  h.Load("Menu");
  // Dresses a known customer first, so that "nothing changed" has a definite look to compare with.
  Figure().ChangeCharacter(7);
  // -1 and 15 lie just outside the valid 0 to 14, and 1000 lies far beyond.
  for (int bad : {-1, 15, 1000}) {
    Figure().ChangeCharacter(bad);
    EXPECT_EQ(Figure().CharacterReferences.head->sprite.name(), "customer/7/head") << bad;
  }
  // One error for each of the three bad numbers; the count would also reveal an error logged by
  // the valid call.
  EXPECT_EQ(h.log().Count(LogLevel::Error), 3);
}

TEST_F(CustomerTest, TheCatalogueHoldsFifteenCustomersWhosePicturesAllExist) {
  const std::vector<CharacterStruct> all = CustomerFigure::Catalogue();
  ASSERT_EQ(all.size(), 15u);
  const art::ArtCatalog& art = art::ArtCatalog::Instance();
  std::set<std::string> heads;
  for (const CharacterStruct& c : all) {
    // The 25 pictures are listed by hand, so a field added to CharacterStruct must be added here
    // to be checked.
    for (const Sprite* s : {&c.head, &c.body, &c.upperArm, &c.lowerArm, &c.neck, &c.fist1, &c.fist2, &c.leg,
                            &c.eyeOutlineNormal, &c.eyeWhiteNormal, &c.eyeOutlineMad, &c.eyeWhiteMad, &c.eyeLidOpen,
                            &c.eyeLidClosed, &c.mouthSad, &c.mouthNormal, &c.mouthMad, &c.mouthHappy, &c.eyeBall,
                            &c.eyeBag, &c.eyeBrown, &c.nose, &c.whiteCircle, &c.downAccessory, &c.upAccessory}) {
      EXPECT_NE(art.Find(s->name()), nullptr) << s->name();
    }
    heads.insert(c.head.name());
  }
  // Fifteen different head names show that no catalogue entry repeats another's head.
  EXPECT_EQ(heads.size(), 15u);
}

TEST_F(CustomerTest, TheMenuDrawsTheServedCustomerFromZeroToFourteenAndDressesTheFigure) {
  std::set<int> drawn;
  // If the draws are even and independent, the chance that 200 of them miss some customer is about
  // 15 × (14/15)^200, roughly 1 in 65,000. Far fewer rounds would make the last check fail now and
  // then.
  for (int i = 0; i < 200; ++i) {
    h.Load("Menu");
    h.Step();
    const int n = GameManager::Instance().CustNmbr;
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 15);
    // Ties the number held by GameManager to the picture on the figure, so a draw that is stored
    // but not worn is caught.
    ASSERT_EQ(Figure().CharacterReferences.head->sprite.name(), "customer/" + std::to_string(n) + "/head");
    drawn.insert(n);
  }
  EXPECT_EQ(drawn.size(), 15u);  // every customer comes, 15 never does
}

TEST_F(CustomerTest, TheIdleFigureShowsTheNormalFaceGreetsAndBlinks) {
  h.Load("Menu");
  h.Step();
  // EyeBrowLeftMad belongs to the idle face in spite of its name, while the other Mad parts
  // checked below are hidden.
  for (auto slot : {&S::mouthNormal, &S::EyeRightWhiteNormal, &S::EyeClosedLeft1Normal, &S::handLeft, &S::EyeBrowLeftMad}) {
    EXPECT_TRUE(Shown(slot));
  }
  for (auto slot : {&S::mouthHappy, &S::mouthMad, &S::mouthSad, &S::EyeRightWhiteMad, &S::EyeBagLeftMad,
                    &S::EyeClosedRight2Normal, &S::handLeft2}) {
    EXPECT_FALSE(Shown(slot));
  }
  h.StepSeconds(0.5);
  EXPECT_EQ(h.audio().CountOf("voice"), 1);  // the greeting
  // A blink closes both lids for a moment, with its sound.
  ASSERT_TRUE(h.StepUntil([&] { return Shown(&S::EyeClosedRight2Normal); }, 6 * 60));
  // The wait ends on the first frame with the right lid closed, so this also checks that the left
  // lid closes on that same frame.
  EXPECT_TRUE(Shown(&S::EyeClosedLeft2Normal));
  EXPECT_FALSE(Shown(&S::EyeClosedRight1Normal));
  EXPECT_EQ(h.audio().CountOf("blink"), 1);
  h.StepSeconds(0.2);
  EXPECT_FALSE(Shown(&S::EyeClosedRight2Normal));
  EXPECT_TRUE(Shown(&S::EyeClosedRight1Normal));
  h.StepSeconds(10);
  // Only a lower bound: the blink counted above and at least two more in the ten seconds since,
  // which leaves the exact interval free.
  EXPECT_GE(h.audio().CountOf("blink"), 3);
}

TEST_F(CustomerTest, TheDepartureBoolsShowTheirFaceAndSoundAndTheCustomerWalksOff) {
  // One row for each departure: the animator bool that starts it, the mouth and eyes that must
  // appear, the sound, and the sign of the movement along x.
  const struct {
    const char* parameter;
    Ref<Image> S::*face;
    Ref<Image> S::*eyes;
    const char* sound;
    float direction;
  } cases[] = {
      {"HappyDepart", &S::mouthHappy, &S::EyeRightWhiteNormal, "laugh", 1},
      {"MadDepart", &S::mouthMad, &S::EyeRightWhiteMad, "voice", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.parameter);
    h.Load("Menu");
    h.Step();
    // The greeting plays "voice" too, the same sound as the mad departure. Clearing the record
    // here keeps sounds from before the departure out of the count.
    h.audio().Clear();
    // Taken before the bool is set, so the distance below is measured from the resting place.
    const float home = FigureX();
    Moods().SetBool(c.parameter, true);
    h.Step();
    EXPECT_TRUE(Shown(c.face));
    EXPECT_TRUE(Shown(c.eyes));
    EXPECT_FALSE(Shown(&S::mouthNormal));
    EXPECT_NE(h.Get<CustomerAnimation>("Canvas/Customer")->state(), CustomerAnimation::State::Idle);
    h.StepSeconds(3);
    EXPECT_EQ(h.audio().CountOf(c.sound), 1);
    // Multiplying by the direction lets one comparison serve both ways: a move of -600 with
    // direction -1 gives 600, which passes, while walking off to the wrong side gives a negative
    // number.
    EXPECT_GT((FigureX() - home) * c.direction, 500);  // gone before the panel moves on
  }
  // The scene of the last row is still loaded, so these lines look at the mad face three seconds
  // into its departure. They depend on MadDepart staying last in the table.
  EXPECT_TRUE(Shown(&S::EyeBagRightMad));
  EXPECT_FALSE(Shown(&S::EyeRightWhiteNormal));
}

}  // namespace
}  // namespace fp::test
