/*
 * Makes the menu's buttons from two private helpers: one builds the pressable face, the other lays
 * an icon on it. The public makers differ in size, sprite and what they add on top. None of them
 * attaches a click listener: the caller fetches the Button from the returned object and adds its
 * own.
 */
#include "scenes/MenuButtons.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Puts the Image and the Button on the same object and returns that object. Callers rely on this
// when they use GetComponent to recolour the face or add a listener.
GameObject& Face(SceneKit& kit, Transform& parent, const std::string& name, Vector2 size, Vector2 pos,
                 const std::string& sprite) {
  RectTransform& rt = kit.Ui(name, &parent, size, pos);
  Image& face = rt.gameObject().AddComponent<Image>();
  face.sprite = Sprite::Named(sprite);
  rt.gameObject().AddComponent<Button>().targetGraphic = &face;
  return rt.gameObject();
}

void Icon(SceneKit& kit, GameObject& button, const std::string& icon, float size) {
  RectTransform& rt = kit.Ui("Icon", &button.transform(), {size, size}, {0, 4});
  Image& picture = rt.gameObject().AddComponent<Image>();
  picture.sprite = Sprite::Named(icon);
  // The icon lies over the face, so it must not take presses meant for the button.
  picture.raycastTarget = false;
}

}  // namespace

GameObject& MenuButtons::Round(SceneKit& kit, Transform& parent, const std::string& name, Vector2 pos,
                               const std::string& icon, const std::string& caption) {
  GameObject& button = Face(kit, parent, name, {150, 150}, pos, "ui/button/round");
  Icon(kit, button, icon, 104);
  // With font size 40 the caption box is 64 high and centred 100 below the button's centre, so it
  // spans 68 to 132 below, right at the button's lower edge (75).
  if (!caption.empty()) Caption(kit, button.transform(), caption, {0, -100}, 40);
  return button;
}

GameObject& MenuButtons::Wide(SceneKit& kit, Transform& parent, const std::string& name, Vector2 pos,
                              const std::string& sprite, const std::string& label) {
  GameObject& button = Face(kit, parent, name, {420, 150}, pos, sprite);
  Caption(kit, button.transform(), label, {0, 8}, 56);
  return button;
}

Text& MenuButtons::Caption(SceneKit& kit, Transform& parent, const std::string& text, Vector2 pos, int fontSize) {
  // The box is 640 wide whatever the text, and its height follows the font: size 56 gives 89.6.
  RectTransform& rt = kit.Ui("Label", &parent, {640, static_cast<float>(fontSize) * 1.6f}, pos);
  Text& label = rt.gameObject().AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.outline = true;
  return label;
}

GameObject& MenuButtons::Cross(SceneKit& kit, Transform& parent, Vector2 pos) {
  GameObject& cross = Face(kit, parent, "CrossBtn", {120, 120}, pos, "ui/button/round");
  cross.GetComponent<Image>()->color = {1.0f, 0.45f, 0.45f, 1};
  Icon(kit, cross, "ui/icon/close", 90);
  cross.transform().localScale = {0, 0, 0};
  return cross;
}

}  // namespace fp
