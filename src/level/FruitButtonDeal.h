#pragma once
// FruitButtonDeal: deals the three fruit buttons for the layer being made. The correct fruit
// goes on the button at a given position; each other button gets an independently drawn
// unlocked fruit (a decoy may repeat the ordered fruit or the other decoy; only the positions
// differ). Used by the juice order at level start and by the next-fruit routine between
// layers.
namespace fp {

class MainController;

class FruitButtonDeal {
 public:
  // Deals with the correct fruit `fruit` on button `position`. Expects `RandBtnL` empty and
  // `Cou` 0; fills them. With fewer than three buttons or an invalid position or fruit the
  // scene is broken: the deal is skipped with a logged error instead of drawing for ever.
  static bool Deal(MainController& mc, int position, int fruit);
};

}  // namespace fp
