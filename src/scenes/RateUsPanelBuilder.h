#pragma once
// The rate-us pop-up "Canvas/RateUsPanel": waits off-screen on the left until the menu's
// rotation switches it on; its rate, privacy and more-games buttons use the settings panel's
// link operations.
namespace fp {

class SceneKit;
class SettingsObj;
class Transform;
struct MenuParts;

void BuildRateUsPanel(SceneKit& kit, Transform& ui, MenuParts& menu, SettingsObj& links);

}  // namespace fp
