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

  static constexpr Color kInk{0.36f, 0.24f, 0.55f, 1};  // the panels' caption colour

  // A section heading on a panel's card, left-aligned, in ink.
  static Text& Heading(SceneKit& kit, RectTransform& panel, const std::string& name, const std::string& text, float y);

  // An image of `sprite` on the rectangle; it takes no pointer unless `catches`.
  static Image& Picture(RectTransform& rt, const std::string& sprite, bool catches = false);
  // A bold caption with an outline.
  static Text& Label(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                     int fontSize, const std::string& text);
  // A button face of `sprite` with a caption (if any), calling `onClick` (if set).
  static Button& TextButton(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos,
                            const std::string& sprite, const std::string& caption, std::function<void()> onClick);
  // A rectangle stretched over its whole parent.
  static RectTransform& FullScreen(SceneKit& kit, const std::string& name, RectTransform& parent);
  // An item tile: a square card `size` across that is a button, with `picture` fitted on it
  // as child 0 ("Picture", `pictureSize`).
  static Button& Tile(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 pos, float size,
                      const std::string& picture, Vector2 pictureSize);
  // A lock over a tile, as its next child ("Lock"): a dusky veil with the padlock.
  static Image& LockOverlay(SceneKit& kit, Button& tile);
};

}  // namespace fp
