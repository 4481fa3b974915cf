#pragma once
// The choice bars on the canvas: the three fruit buttons at the bottom, then the glass,
// decoration and cream bars, which wait below the screen until they slide in, and the
// pictures those choices dress the glasses with.
namespace fp {

class MainController;
class SceneKit;
class Transform;

void BuildChoiceBars(SceneKit& kit, MainController& mc, Transform& ui);
// Reference pixels between two items of a bar (each 200 wide).
constexpr float kChoiceBarSpacing = 30.0f;

}  // namespace fp
