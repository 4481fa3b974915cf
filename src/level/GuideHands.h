#pragma once
// GuideHands: the two actions on the tutorial hands that every step of a level uses.
//   HideAll()      hides every hand of both levels
//   ShowStep(k)    on level 1 shows Hands0[k], on level 2 Hands1[k], elsewhere nothing
// Steps: 0 fruit bar, 1 glass bar, 2 decoration bar, 3 cream bar.
namespace fp {

class GuideHands {
 public:
  enum Step { FruitBar = 0, GlassBar = 1, DecorationBar = 2, CreamBar = 3 };
  static void HideAll();
  static void ShowStep(int step);
};

}  // namespace fp
