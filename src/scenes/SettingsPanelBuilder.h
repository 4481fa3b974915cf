#pragma once
// The settings panel "Canvas/SettingsPanel": the sound and vibration switches, the rate,
// privacy and more-games links and the close button; opened by the menu's settings button.
namespace fp {

class SceneKit;
class SettingsObj;
class Transform;
struct MenuParts;

SettingsObj& BuildSettingsPanel(SceneKit& kit, Transform& ui, MenuParts& menu);

}  // namespace fp
