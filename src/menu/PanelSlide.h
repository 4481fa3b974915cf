#pragma once
// PanelSlide: how the menu's slide-in panels (customize, inventory, settings) come and go.
// A panel calls Open from its enable handler and Close from its close button:
//
//   void OnEnable() override { PanelSlide::Open(gameObject(), CrossBtn.get()); ... }
//   void CrossClick() { PanelSlide::Close(gameObject(), CrossBtn.get(), _MainPanel.get()); }
//
// Open: the panel-open sound; the close button grows to 1.1 over 0.2 s after 3 s; the panel
// slides from wherever it is to anchored y 0 over 0.6 s (OutBack).
// Close: the panel-close sound; the backdrop fades to alpha 0.1 over 0.6 s; the close button
// shrinks to nothing at once; the panel slides to anchored y 1356 over 0.6 s (InBack), then
// the backdrop and the panel deactivate.
//
// Open may run again while the panel is open (the customize panel refreshes itself that way
// after a random pick): it plays the sound and starts the same tweens again. A missing close
// button or backdrop is logged and its part skipped.
namespace fp {

class GameObject;

class PanelSlide {
 public:
  static constexpr float kOpenY = 0;
  static constexpr float kClosedY = 1356;  // above the screen, where a closed panel waits
  static constexpr float kSlideTime = 0.6f;
  static constexpr float kCrossDelay = 3, kCrossGrowTime = 0.2f, kCrossScale = 1.1f;
  static constexpr float kBackdropClosingAlpha = 0.1f;

  static void Open(GameObject& panel, GameObject* crossBtn);
  static void Close(GameObject& panel, GameObject* crossBtn, GameObject* backdrop);
};

}  // namespace fp
