#pragma once
// The menu overlay: "Canvas/MainMenu" with MainmenuObj (the order bubble whose glass the level
// set-up dresses like the order glass, the display machines, the logo,
// tap-to-start, the menu buttons with PopupHandlerObj and a side bar with the free-coins video
// and the info button), then the dim backdrop "Canvas/MenuBackdrop" that every pop-up of the
// menu opens over. Panels are built after it (so they draw above the backdrop) and hook into
// the parts returned here.
namespace fp {

class GameObject;
class MainController;
class MainmenuObj;
class PopupHandlerObj;
class SceneKit;
class Transform;

struct MenuParts {
  MainmenuObj& menu;
  PopupHandlerObj& popups;
  GameObject& backdrop;  // MainPanelEnable on it; inactive
  GameObject& infoButton;  // the menu's opener of the info panel
};

MenuParts BuildMenuOverlay(SceneKit& kit, MainController& mc, Transform& ui);

}  // namespace fp
