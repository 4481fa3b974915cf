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

Button& PanelKit::TextButton(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                             const std::string& sprite, const std::string& caption, std::function<void()> onClick) {
  RectTransform& rt = kit.Ui(name, &parent, size, pos);
  Image& face = Picture(rt, sprite, true);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &face;
  if (onClick) button.onClick.AddListener(std::move(onClick));
  if (!caption.empty()) {
    Label(kit, "Label", rt, {size.x - 30, size.y - 30}, {0, 6}, static_cast<int>(size.y * 0.4f), caption);
  }
  return button;
}

RectTransform& PanelKit::FullScreen(SceneKit& kit, const std::string& name, RectTransform& parent) {
  RectTransform& rt = kit.Ui(name, &parent, {0, 0}, {0, 0});
  rt.anchorMin = {0, 0};
  rt.anchorMax = {1, 1};
  rt.sizeDelta = {0, 0};
  rt.set_anchoredPosition({0, 0});
  return rt;
}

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
  RectTransform& tileRect = *tile.gameObject().rectTransform();
  RectTransform& lock = kit.Ui("Lock", &tileRect, tileRect.sizeDelta, {0, 0});
  Image& veil = Picture(lock, "ui/tile");
  veil.color = {0.25f, 0.2f, 0.35f, 0.6f};
  const float icon = tileRect.sizeDelta.x * 0.5f;
  Picture(kit.Ui("Padlock", &lock, {icon, icon}, {0, 0}), "ui/lock");
  return veil;
}

}  // namespace fp
