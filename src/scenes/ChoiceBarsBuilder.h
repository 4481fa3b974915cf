#pragma once
// The choice bars on the canvas: the three fruit buttons at the bottom, then the glass,
// decoration and cream bars, which wait below the screen until they slide in, and the
// pictures those choices dress the glasses with.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildChoiceBars(SceneKit& kit, MainController& mc, Transform& ui);
// The x of item `i` along a bar, reference pixels (the guide hands point at items).
constexpr float ChoiceBarItemX(int i) { return -345.0f + 230.0f * static_cast<float>(i); }

}  // namespace fp
