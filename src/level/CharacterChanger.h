#pragma once
// CharacterChanger: dresses a customer figure (built from UI images) as one customer of the
// catalogue.
//
//   ListOfCharacters      the customer catalogue, one CharacterStruct each (at least 15:
//                         customer numbers run 0 to 14)
//   CharacterReferences   the figure's 43 image slots
//   ChangeCharacter(n)    every slot takes its picture from customer n (see kSlotTable);
//                         a number outside the catalogue is logged and changes nothing
#include <array>
#include <vector>

#include "level/CharacterSprites.h"
#include "level/CharacterStruct.h"
#include "platform/engine/MonoBehaviour.h"

namespace fp {

class CharacterChanger : public MonoBehaviour {
 public:
  struct Slot {
    Ref<Image> CharacterSprites::*image;
    Sprite CharacterStruct::*sprite;
  };
  // Which of the 25 pictures each of the 43 slots shows, in slot order.
  static const std::array<Slot, 43> kSlotTable;

  std::vector<CharacterStruct> ListOfCharacters;
  CharacterSprites CharacterReferences;

  void ChangeCharacter(int number);

  // The figure's image slots, as kSlotTable names them.
  std::span<const RefField> RefFields() const override;
  std::string TypeName() const override { return "CharacterChanger"; }
};

}  // namespace fp
