#pragma once
// The play screen's top bar, shown when the menu hands over: "Canvas/PlayTopBar" with the info
// button, and "Canvas/BgBtn", the background button with its price tag "BgCoin". Both start
// inactive; the menu switches them on. Also hands the twelve backgrounds to the controller.
namespace fp {

class GameObject;
class LockingItemsController;
class MainmenuObj;
class SceneKit;
class Transform;

// Returns the info button.
GameObject& BuildPlayTopBar(SceneKit& kit, Transform& ui, LockingItemsController& lic, MainmenuObj& menu);

}  // namespace fp
