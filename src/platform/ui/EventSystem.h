#pragma once
// EventSystem: turns pointer presses into button clicks. A press picks the topmost raycast
// target under the pointer (canvases in drawing order, elements in hierarchy order); the
// Button on it or its nearest parent takes the press, and a release over the same button fires
// its click while it is interactable. Game pointer input (Input) is independent of this.
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/EngineSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace fp {

class Button;
class Canvas;
class Graphic;

class EventSystem : public EngineSystem {
 public:
  explicit EventSystem(Engine& engine);
  static EventSystem& current();

  int Order() const override { return -100; }
  void AfterInput(Engine& engine) override;
  void SceneUnloading(Engine&) override;

  // The selected object: the button during (and after) its click.
  GameObject* currentSelectedGameObject() const { return selected_.get(); }
  void SetSelectedGameObject(GameObject* go) { selected_ = go; }

  // The active canvases of the live scenes, bottom to top (sorting layer, then order).
  static std::vector<Canvas*> CanvasesInDrawOrder();
  // The topmost raycast target under a screen point, or null.
  Graphic* Raycast(Vector2 screen) const;
  // The button a press at this screen point would reach, or null.
  Button* ButtonAt(Vector2 screen) const;
  // Drops the press in progress: its release clicks nothing (a drag that scrolls took it).
  void CancelPress() { pressed_.reset(); }

  // Optional observer of pointer clicks: called after a button's click fired, with the path
  // of its GameObject ("Canvas/Menu/PlayBtn"). A play recorder listens here.
  std::function<void(const std::string& path)> onClick;

 private:
  Ref<Button> pressed_;
  Ref<GameObject> selected_;
};

}  // namespace fp
