#pragma once
// CustomerFigure: the customer as a UI figure of 43 images, ready to be dressed as any of the
// fifteen customers: a CharacterChanger with the whole catalogue, the Animator whose bools
// "HappyDepart" and "MadDepart" start the departures, the CustomerAnimation that plays them
// and a SoundController for the blink, the laugh and the voice.
//
//   CharacterChanger& c = CustomerFigure::Build(scene, canvasChild, "Customer", {0, -80}, 0.8f);
//   c.ChangeCharacter(GameManager::Instance().CustNmbr);
//
// The figure is 420 x 1000 reference pixels at scale 1, its anchored position the centre;
// its parts stand as art/CustomerPreview's rig places them.
#include <string>
#include <vector>

#include "level/CharacterStruct.h"
#include "platform/engine/Math.h"

namespace fp {

class CharacterChanger;
class Scene;
class Transform;

class CustomerFigure {
 public:
  static CharacterChanger& Build(Scene& scene, Transform& parent, const std::string& name, Vector2 anchoredPosition,
                                 float scale);
  // The fifteen customers of the game's art, customer number order.
  static std::vector<CharacterStruct> Catalogue();
};

}  // namespace fp
