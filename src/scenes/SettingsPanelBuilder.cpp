/*
 * Builds the settings panel's tree and hands its parts to the SettingsObj on the panel, whose
 * methods answer the clicks that Bind connects. The menu parts are used in two directions: the
 * backdrop goes into the settings object, and the finished panel goes into the popup handler. The
 * panel ends up inactive, so the caller gets a complete but hidden screen.
 */
#include "scenes/SettingsPanelBuilder.h"

#include "menu/PanelSlide.h"
#include "menu/PopupHandlerObj.h"
#include "menu/SettingsObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/MenuButtons.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// A button's click calls `action` on the settings panel.
void Bind(GameObject& button, SettingsObj& settings, void (SettingsObj::*action)()) {
  // The object must already carry a Button, as the lookup is used unchecked. The Ref makes a click
  // that comes after the settings object is gone do nothing.
  Ref<SettingsObj> ref(settings);
  button.GetComponent<Button>()->onClick.AddListener([ref, action] {
    if (SettingsObj* s = ref.get()) (s->*action)();
  });
}

// One switch row: the icon, the name and the switch picture, which is the button.
Image& SwitchRow(SceneKit& kit, RectTransform& panel, const char* name, const char* icon, const char* label, float y) {
  // The icon, the caption and the switch are siblings on the panel, lined up by the same y. The
  // Button goes on the switch picture alone, so the icon and the name do not react to clicks
  // through it.
  RectTransform& iconRect = kit.Ui(std::string(name) + "Icon", &panel, {130, 130}, {-270, y});
  iconRect.gameObject().AddComponent<Image>().sprite = Sprite::Named(icon);
  Text& text = MenuButtons::Caption(kit, panel, label, {-50, y}, 54);
  text.rectTransform().sizeDelta = {300, 100};
  text.color = {0.36f, 0.24f, 0.55f, 1};
  text.outline = false;
  RectTransform& sw = kit.Ui(name, &panel, {240, 120}, {230, y});
  Image& picture = sw.gameObject().AddComponent<Image>();
  // The row starts with the on picture whatever the player chose before; no setting is read here.
  picture.sprite = Sprite::Named("ui/switch/on");
  sw.gameObject().AddComponent<Button>().targetGraphic = &picture;
  return picture;
}

}  // namespace

SettingsObj& BuildSettingsPanel(SceneKit& kit, Transform& ui, MenuParts& menu) {
  // The start height is PanelSlide's own constant, so the builder and the slide agree on where the
  // closed panel rests.
  RectTransform& panel = kit.Ui("SettingsPanel", &ui, {900, 1100}, {0, PanelSlide::kClosedY});
  panel.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  SettingsObj& settings = panel.gameObject().AddComponent<SettingsObj>();
  settings._MainPanel = &menu.backdrop;

  RectTransform& ribbon = kit.Ui("Ribbon", &panel, {700, 149}, {0, 520});
  ribbon.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/ribbon");
  MenuButtons::Caption(kit, ribbon, "Settings", {0, 16}, 72);

  Image& audio = SwitchRow(kit, panel, "AudioBtn", "ui/icon/sound_on", "Sound", 250);
  Image& vibration = SwitchRow(kit, panel, "VibBtn", "ui/icon/vibration_on", "Vibration", 60);
  settings.AudioBtn = &audio;
  settings.VibBtn = &vibration;
  // Both switches share one pair of pictures, on and off.
  settings.AudioOnBtn = settings.VibOnBtn = Sprite::Named("ui/switch/on");
  settings.AudioOffBtn = settings.VibOffBtn = Sprite::Named("ui/switch/off");
  Bind(audio.gameObject(), settings, &SettingsObj::AudioControl);
  Bind(vibration.gameObject(), settings, &SettingsObj::VibrationControl);

  const struct {
    const char* name;
    const char* icon;
    const char* caption;
    void (SettingsObj::*action)();
  } links[] = {{"RateBtn", "ui/icon/rate", "Rate us", &SettingsObj::RateUsLink},
               {"PrivacyBtn", "ui/icon/privacy", "Privacy", &SettingsObj::PrivacyPolicyLink},
               {"MoreGamesBtn", "ui/icon/more", "More games", &SettingsObj::MoreGames}};
  // Three columns 260 apart, at -260, 0 and 260. A fourth would land at 520, outside the 900 wide
  // panel, whose edge is at 450.
  float x = -260;
  for (const auto& link : links) {
    GameObject& button = MenuButtons::Round(kit, panel, link.name, {x, -200}, link.icon, "");
    Text& caption = MenuButtons::Caption(kit, panel, link.caption, {x, -310}, 38);
    caption.rectTransform().sizeDelta = {300, 70};
    caption.color = {0.36f, 0.24f, 0.55f, 1};
    caption.outline = false;
    Bind(button, settings, link.action);
    x += 260;
  }

  GameObject& cross = MenuButtons::Cross(kit, panel, {400, 500});
  Bind(cross, settings, &SettingsObj::CrossClick);
  settings.CrossBtn = &cross;
  panel.gameObject().SetActive(false);
  menu.popups._SettingPop = &panel.gameObject();
  return settings;
}

}  // namespace fp
