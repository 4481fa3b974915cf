#pragma once
// The choice bars on the canvas: the three fruit buttons above the banner strip, then the glass,
// decoration and cream bars, which wait below the screen until they slide in, and the
// pictures those choices dress the glasses with.
#include "platform/engine/Math.h"
#include "platform/ui/Canvas.h"

namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildChoiceBars(SceneKit& kit, MainController& mc, Transform& ui);
// Reference pixels between two items of a bar (each 200 wide).
constexpr float kChoiceBarSpacing = 30.0f;
// The strip along the bottom of the screen kept for a banner ad (the tallest, an adaptive
// banner, is 170 reference pixels): the fruit buttons and the bars are anchored on its top
// edge, so a banner never covers what the player has to press.
constexpr float kBannerRoom = 170.0f;
constexpr Vector2 kAboveBanner{0.5f, kBannerRoom / Canvas::kReferenceHeight};

}  // namespace fp
