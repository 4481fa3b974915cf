#pragma once
// The cross-promotion: a round game-pad button in the top bar opens a window that promotes one
// of the maker's other apps (its icon in a frame, "Get it!" and the icon itself open its store
// page, the round close button hides it). The window draws on a canvas of its own above every
// other layer, with a backdrop that takes the clicks beneath it. The catalogue handler runs on
// an object of its own, so it starts with the scene whether the window is open or not.
namespace fp {

class SceneKit;

// The catalogue address the scene is set up with (the --promo-url option replaces it).
inline constexpr const char* kCrossPromoUrl = "https://promo.fruitpress.example/SelfCrossPromo.json";

void BuildCrossPromotion(SceneKit& kit);

}  // namespace fp
