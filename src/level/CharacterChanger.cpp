/*
 * Dresses a figure by walking one table of member-pointer pairs and copying each picture into its
 * image. The same table drives the reference bookkeeping, so a slot listed there is both dressed
 * and reported, and one left out gets neither.
 */
#include "level/CharacterChanger.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace fp {

using S = CharacterSprites;
using C = CharacterStruct;

// Several slots may share a picture: both upper arms read upperArm, and all three shadows read
// whiteCircle. Keep the row count equal to the array size: an extra row does not compile, but a
// missing one leaves null member pointers, which the loops below would dereference.
const std::array<CharacterChanger::Slot, 43> CharacterChanger::kSlotTable = {{
    {&S::head, &C::head},
    {&S::body, &C::body},
    {&S::neck, &C::neck},
    {&S::upperArmLeft, &C::upperArm},
    {&S::upperArmRight, &C::upperArm},
    {&S::lowerArmLeft, &C::lowerArm},
    {&S::lowerArmRight, &C::lowerArm},
    {&S::handLeft, &C::fist1},
    {&S::handLeft2, &C::fist2},
    {&S::handRight, &C::fist1},
    {&S::handRight2, &C::fist2},
    {&S::legRight, &C::leg},
    {&S::legLeft, &C::leg},
    {&S::EyeRightWhiteNormal, &C::eyeWhiteNormal},
    {&S::EyeBallRightNormal, &C::eyeBall},
    {&S::EyeRightOutlineNormal, &C::eyeOutlineNormal},
    {&S::EyeClosedRight1Normal, &C::eyeLidOpen},
    {&S::EyeClosedRight2Normal, &C::eyeLidClosed},
    {&S::EyeRightWhiteMad, &C::eyeWhiteMad},
    {&S::EyeBallRightMad, &C::eyeBall},
    {&S::EyeRightOutlineMad, &C::eyeOutlineMad},
    {&S::EyeBrowRightMad, &C::eyeBrown},
    {&S::EyeBagRightMad, &C::eyeBag},
    {&S::EyeLeftWhiteNormal, &C::eyeWhiteNormal},
    {&S::EyeBallLeftNormal, &C::eyeBall},
    {&S::EyeLeftOutlineNormal, &C::eyeOutlineNormal},
    {&S::EyeClosedLeft1Normal, &C::eyeLidOpen},
    {&S::EyeClosedLeft2Normal, &C::eyeLidClosed},
    {&S::EyeLeftWhiteMad, &C::eyeWhiteMad},
    {&S::EyeBallLeftMad, &C::eyeBall},
    {&S::EyeLeftOutlineMad, &C::eyeOutlineMad},
    {&S::EyeBrowLeftMad, &C::eyeBrown},
    {&S::EyeBagLeftMad, &C::eyeBag},
    {&S::mouthSad, &C::mouthSad},
    {&S::mouthNormal, &C::mouthNormal},
    {&S::mouthMad, &C::mouthMad},
    {&S::mouthHappy, &C::mouthHappy},
    {&S::nose, &C::nose},
    {&S::shadowBig, &C::whiteCircle},
    {&S::shadowSmallLeft, &C::whiteCircle},
    {&S::shadowSmallRight, &C::whiteCircle},
    {&S::downAccessory, &C::downAccessory},
    {&S::upAccessory, &C::upAccessory},
}};

void CharacterChanger::ChangeCharacter(int number) {
  // With 15 entries, 14 passes and 15 is refused. Negative numbers must be caught before the cast
  // below, which would turn -1 into a huge index.
  if (number < 0 || number >= static_cast<int>(ListOfCharacters.size())) {
    Log::Error("CharacterChanger on " + gameObject().name + ": no customer " + std::to_string(number) + " among " +
               std::to_string(ListOfCharacters.size()) + "; the figure keeps its dress");
    return;
  }
  const CharacterStruct& who = ListOfCharacters[static_cast<std::size_t>(number)];
  for (const Slot& slot : kSlotTable) {
    // An unset slot is skipped, so a figure may lack parts. Only the picture changes, not whether
    // the part is shown.
    if (Image* image = (CharacterReferences.*slot.image).get()) image->sprite = who.*slot.sprite;
  }
}

std::span<const RefField> CharacterChanger::RefFields() const {
  // One entry serves all the slots: the first function remaps each reference for a clone, the
  // second appends their ids in table order. The array is static because the returned span points
  // into it.
  static constexpr RefField slots[] = {{
      [](Component& c, const CloneMap& map) {
        auto& self = static_cast<CharacterChanger&>(c);
        for (const Slot& slot : kSlotTable) map.Remap(self.CharacterReferences.*slot.image);
      },
      [](const Component& c, std::vector<ObjectId>& out) {
        const auto& self = static_cast<const CharacterChanger&>(c);
        for (const Slot& slot : kSlotTable) out.push_back((self.CharacterReferences.*slot.image).id());
      },
  }};
  return slots;
}

}  // namespace fp
