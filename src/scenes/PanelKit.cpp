/*
 * Supplies the basic pieces that panels are put together from: pictures, labels, headings,
 * buttons, full-screen rectangles, tiles and lock overlays. The larger makers are built on Picture
 * and Label, so a change to either shows up in them too. Each returns the component or rectangle
 * it made, so that the caller can go on adjusting it.
 */
#include "scenes/PanelKit.h"

#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/SceneKit.h"

namespace fp {

Image& PanelKit::Picture(RectTransform& rt, const std::string& sprite, bool catches) {
  Image& image = rt.gameObject().AddComponent<Image>();
  // An empty name leaves the image without a sprite, for a plain coloured area.
  if (!sprite.empty()) image.sprite = Sprite::Named(sprite);
  image.raycastTarget = catches;
  return image;
}

Text& PanelKit::Label(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                      int fontSize, const std::string& text) {
  Text& label = kit.Ui(name, &parent, size, pos).gameObject().AddComponent<Text>();
  label.fontSize = fontSize;
  label.outline = true;
  label.text = text;
  return label;
}

Text& PanelKit::Heading(SceneKit& kit, RectTransform& panel, const std::string& name, const std::string& text, float y) {
  // A 600-wide box centred at -170 starts at -470, and the left alignment lines up all headings
  // there.
  Text& t = Label(kit, name, panel, {600, 70}, {-170, y}, 50, text);
  t.alignment = TextAnchor::MiddleLeft;
  t.outline = false;
  t.color = kInk;
  return t;
}

Button& PanelKit::TextButton(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                             const std::string& sprite, const std::string& caption, std::function<void()> onClick) {
  RectTransform& rt = kit.Ui(name, &parent, size, pos);
  Image& face = Picture(rt, sprite, true);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  // An empty function is skipped, since calling it on a press would throw; the caller can still
  // add a listener to the returned button.
  if (onClick) button.onClick.AddListener(std::move(onClick));
  if (!caption.empty()) {
    // The caption keeps 15 pixels free on each side and its font follows the height: a 120-high
    // button gets size 48.
    Label(kit, "Label", rt, {size.x - 30, size.y - 30}, {0, 6}, static_cast<int>(size.y * 0.4f), caption);
  }
  return button;
}

RectTransform& PanelKit::FullScreen(SceneKit& kit, const std::string& name, RectTransform& parent) {
  RectTransform& rt = kit.Ui(name, &parent, {0, 0}, {0, 0});
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  // Written after the anchors, so that the rectangle has no extra size or offset against its
  // parent.
  rt.sizeDelta = {0, 0};
  rt.set_anchoredPosition({0, 0});
  return rt;
}

// Attaches no listener; the caller adds one to the returned button.
Button& PanelKit::Tile(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 pos, float size,
                       const std::string& picture, Vector2 pictureSize) {
  RectTransform& rt = kit.Ui(name, &parent, {size, size}, pos);
  Image& face = Picture(rt, "ui/tile", true);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  Picture(kit.Ui("Picture", &rt, pictureSize, {0, 0}), picture);
  return button;
}

Image& PanelKit::LockOverlay(SceneKit& kit, Button& tile) {
  // The tile's sizeDelta is its real size only while its anchors coincide, as on those from Tile;
  // a stretched tile would give a wrong overlay size.
  RectTransform& tileRect = *tile.gameObject().rectTransform();
  // Drawn in its own colours, so white is its normal tint and grey darkens it.
  return Picture(kit.Ui("Lock", &tileRect, tileRect.sizeDelta, {0, 0}), "ui/tile/locked");
}

}  // namespace fp
