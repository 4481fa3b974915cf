#pragma once
// MenuButtons: the small makers the menu and its panels share: a round icon button with a
// caption below it, a caption, and a panel's close button (scaled to nothing: the panel grows it).
#include <string>

#include "platform/engine/Math.h"

namespace fp {

class GameObject;
class SceneKit;
class Text;
class Transform;

class MenuButtons {
 public:
  MenuButtons() = delete;
  // A 150-pixel round button named `name` at `pos`, `icon` on it and `caption` (if any) below.
  static GameObject& Round(SceneKit& kit, Transform& parent, const std::string& name, Vector2 pos,
                           const std::string& icon, const std::string& caption);
  // A wide 3D button with a label, `sprite` one of "ui/button/green" and the like.
  static GameObject& Wide(SceneKit& kit, Transform& parent, const std::string& name, Vector2 pos,
                          const std::string& sprite, const std::string& label);
  static Text& Caption(SceneKit& kit, Transform& parent, const std::string& text, Vector2 pos, int fontSize);
  // The close button "CrossBtn", at scale zero.
  static GameObject& Cross(SceneKit& kit, Transform& parent, Vector2 pos);
};

}  // namespace fp
