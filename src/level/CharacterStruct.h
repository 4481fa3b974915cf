#pragma once
// CharacterStruct: one customer's art, the 25 pictures a customer figure is dressed from.
#include "platform/engine/Sprite.h"

namespace fp {

struct CharacterStruct {
  Sprite head, body, upperArm, lowerArm, neck, fist1, fist2, leg;
  Sprite eyeOutlineNormal, eyeWhiteNormal, eyeOutlineMad, eyeWhiteMad, eyeLidOpen, eyeLidClosed;
  Sprite mouthSad, mouthNormal, mouthMad, mouthHappy;
  Sprite eyeBall, eyeBag, eyeBrown, nose, whiteCircle, downAccessory, upAccessory;
};

}  // namespace fp
