#pragma once
// PanelKit: the pieces the menu's panels are laid out from: pictures, captions, buttons with a
// label, full-screen layers and item tiles, all on the 1080 x 1920 reference canvas.
#include <functional>
#include <string>

#include "platform/engine/Math.h"

namespace fp {

class Button;
class Image;
class RectTransform;
class SceneKit;
class Text;

class PanelKit {
 public:
  PanelKit() = delete;

  // An image of `sprite` on the rectangle; it takes no pointer unless `catches`.
  static Image& Picture(RectTransform& rt, const std::string& sprite, bool catches = false);
  // A bold caption with an outline.
  static Text& Label(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                     int fontSize, const std::string& text);
  // A button face of `sprite` with a caption, calling `onClick`.
  static Button& TextButton(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                            const std::string& sprite, const std::string& caption, std::function<void()> onClick);
  // A rectangle stretched over its whole parent.
  static RectTransform& FullScreen(SceneKit& kit, const std::string& name, RectTransform& parent);
};

}  // namespace fp
