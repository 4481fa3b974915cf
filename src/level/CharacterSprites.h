#pragma once
// CharacterSprites: the 43 image slots of a customer figure. Each part that the figure shows
// twice (left and right, or the normal and the mad face) has a slot of its own; the normal,
// mad, happy and sad faces all exist at once and the figure's animation picks what shows.
#include "platform/engine/Ref.h"
#include "platform/ui/Image.h"

namespace fp {

struct CharacterSprites {
  Ref<Image> head, body, neck;
  Ref<Image> upperArmLeft, upperArmRight, lowerArmLeft, lowerArmRight;
  Ref<Image> handLeft, handLeft2, handRight, handRight2;
  Ref<Image> legRight, legLeft;
  Ref<Image> EyeRightWhiteNormal, EyeBallRightNormal, EyeRightOutlineNormal, EyeClosedRight1Normal, EyeClosedRight2Normal;
  Ref<Image> EyeRightWhiteMad, EyeBallRightMad, EyeRightOutlineMad, EyeBrowRightMad, EyeBagRightMad;
  Ref<Image> EyeLeftWhiteNormal, EyeBallLeftNormal, EyeLeftOutlineNormal, EyeClosedLeft1Normal, EyeClosedLeft2Normal;
  Ref<Image> EyeLeftWhiteMad, EyeBallLeftMad, EyeLeftOutlineMad, EyeBrowLeftMad, EyeBagLeftMad;
  Ref<Image> mouthSad, mouthNormal, mouthMad, mouthHappy;
  Ref<Image> nose;
  Ref<Image> shadowBig, shadowSmallLeft, shadowSmallRight;
  Ref<Image> downAccessory, upAccessory;
};

}  // namespace fp
