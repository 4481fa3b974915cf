#pragma once
// GuideHands: the actions on the tutorial hands that every step of a level uses.
//   HideAll()      hides every hand of both levels
//   ShowStep(k)    on level 1 shows Hands0[k], on level 2 Hands1[k], elsewhere nothing; a
//                  shown hand taps (scales down to kTapScale and back, over and over)
//   AskAhead(k)    has the pictures of the hand ShowStep(k) would show made ahead (it shows in
//                  a few seconds)
// Steps: 0 fruit bar, 1 glass bar, 2 decoration bar, 3 cream bar.
namespace fp {

class GameObject;

class GuideHands {
 public:
  enum Step { FruitBar = 0, GlassBar = 1, DecorationBar = 2, CreamBar = 3 };
  static constexpr float kTapScale = 0.84f;
  static constexpr float kTapSeconds = 0.45f;  // one way: about one tap a second
  static void HideAll();
  static void ShowStep(int step);
  static void AskAhead(int step);

 private:
  // The hand of a step on the level being played; null where it has none.
  static GameObject* Hand(int step);
};

}  // namespace fp
