/*
 * Assembles the main menu and wires it in three directions: into MainmenuObj, which gets the parts
 * it shows, hides and plays; into MainController, which gets a pointer to the menu; and into
 * PopupHandlerObj, which the bottom buttons call. Display machines and the order bubble are made
 * first, then the side bar, the start button and the bottom buttons, and the backdrop last so that
 * it lies over the menu. Click listeners hold a Ref and test it before use, so a press on a
 * destroyed target does nothing. The returned parts let later panels attach themselves.
 */
#include "scenes/MenuOverlayBuilder.h"

#include <functional>
#include <string>

#include "ads/RewardVideoAdCaller_Tq.h"
#include "ads/SendAnalyticsDetails.h"
#include "level/MainController.h"
#include "menu/LogoObj.h"
#include "menu/MainPanelEnable.h"
#include "menu/MainmenuObj.h"
#include "menu/PopupHandlerObj.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "scenes/GlassBuilder.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/MenuButtons.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// Sprites under the canvas are scaled in reference pixels: 96 is a picture's natural size.
constexpr float kPixelsPerUnit = 96;
// 0.66 of natural size, which is 0.66 * 96 = 63.36 reference pixels per sprite unit.
constexpr float kMenuMachineScale = 0.66f * kPixelsPerUnit;
constexpr Vector3 kMenuMachinePlace{-120, -260, 0};
constexpr float kBubbleGlassScale = 0.52f * kPixelsPerUnit;

// Stacks every machine at the same place, all inactive, so that one can be shown at a time. They
// are added in machine order, so the index in AllMainmenu_Machines is the machine number.
GameObject& BuildDisplayMachines(SceneKit& kit, MainmenuObj& mm, RectTransform& menu) {
  GameObject& machines = kit.Obj("MenuMachines", &menu);
  for (int m = 0; m < JuiceMakingScene::kMachines; ++m) {
    GameObject& machine = kit.Obj("MenuMachine" + SceneKit::N(m), &machines.transform(), kMenuMachinePlace);
    machine.transform().localScale = {kMenuMachineScale, kMenuMachineScale, kMenuMachineScale};
    kit.AddSprite(machine, "machine/" + SceneKit::N(m), 0, "UISort");
    // The belt is a child, so its offset scales with the machine: 3.2 units down is about 203
    // reference pixels. Order 1 draws it over the machine's 0.
    kit.AddSprite(kit.Obj("Belt", &machine.transform(), {0, -3.2f}), "machine/" + SceneKit::N(m) + "/belt", 1, "UISort");
    machine.SetActive(false);
    mm.AllMainmenu_Machines.emplace_back(machine);
  }
  return machines;
}

// The two parts needed after the bubble is built: the bubble itself goes into the list of things
// to hide, and its glass into the backdrop's mask list.
struct Bubble {
  RectTransform& bubble;
  GameObject& glass;
};

// The bubble with the order glass, anchored on the right edge so that it slides off it.
Bubble BuildOrderBubble(SceneKit& kit, MainController& mc, MainmenuObj& mm, RectTransform& menu) {
  RectTransform& bubble = kit.Ui("OrderBubble", &menu, {350, 420}, {-440, 210}, {1, 0.5f});
  // The picture is mirrored so that its tail points at the customer on the right.
  RectTransform& picture = kit.Ui("Picture", &bubble, {350, 420}, {0, 0});
  // The mirroring is on this child and not on the bubble, because a scale on the bubble would flip
  // the glass as well.
  picture.localScale = {-1, 1, 1};
  picture.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/bubble");
  // The glass centre sits on the bubble's round part, a little above its middle.
  GameObject& bubbleGlass =
      kit.Obj("BubbleGlass", &bubble, {0, 28 - GlassBuilder::kGlassCentre * kBubbleGlassScale});
  // The offset above uses this same scale to turn the glass centre into pixels; changing only one
  // of them moves the glass off its spot.
  bubbleGlass.transform().localScale = {kBubbleGlassScale, kBubbleGlassScale, 1};
  GlassParts parts = GlassBuilder::Build(kit, bubbleGlass.transform(), "Menu", 2, "UISort", true);
  // These are the same parts that BuildOrder hands to MainController for the order glass, so a
  // part added to one glass needs its counterpart here.
  mm.Mainmenu_RefGlassMainImg = parts.front;
  mm.Mainmenu_RefGlassBack = parts.back;
  mm.Mainmenu_RefGlassMask = parts.mask;
  mm.Mainmenu_RefDecoFruit = parts.deco;
  mm.Mainmenu_All_ReferGlassJuices = parts.juices;
  mm.Mainmenu_Ref_AllGlassCreams = parts.creams;
  mc._MainmenuObj = &mm;
  // Placed outside the bubble's 350 by 420 picture, past its lower right corner, and mirrored like
  // the picture. It starts hidden and ignores presses.
  RectTransform& dots = kit.Ui("Dot", &bubble, {150, 108}, {215, -250});
  dots.localScale = {-1, 1, 1};
  Image& dotsPicture = dots.gameObject().AddComponent<Image>();
  dotsPicture.sprite = Sprite::Named("ui/dots");
  dotsPicture.raycastTarget = false;
  dots.gameObject().SetActive(false);
  mm.Dot = &dots.gameObject();
  AudioSource& sound = bubble.gameObject().AddComponent<AudioSource>();
  sound.clip = AudioClip::Named("pop");
  sound.playOnAwake = false;
  mm.OrderSound = &sound;
  return {bubble, bubbleGlass};
}

}  // namespace

// Reads mc.DownBtns once, near the end, so the controller must have it before this is called.
// Anything that needs MenuParts, such as the pop-up panels, has to be built afterwards.
MenuParts BuildMenuOverlay(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& menu = kit.Ui("MainMenu", &ui, {1080, 1920}, {0, 0});
  MainmenuObj& mm = menu.gameObject().AddComponent<MainmenuObj>();
  Ref<MainmenuObj> menuRef(mm);

  // The logo is anchored to the left edge, which it slides off at tap-to-start.
  RectTransform& logo = kit.Ui("Logo", &menu, {620, 276}, {540, 625}, {0, 0.5f});
  Image& logoPicture = logo.gameObject().AddComponent<Image>();
  logoPicture.sprite = Sprite::Named("ui/logo");
  LogoObj& wobble = logo.gameObject().AddComponent<LogoObj>();
  Ref<LogoObj> wobbleRef(wobble);
  logo.gameObject().AddComponent<Button>().onClick.AddListener([wobbleRef] {
    if (LogoObj* l = wobbleRef.get()) l->LogoAnim();
  });
  wobble.Invoke("LogoAnim", 0);  // the logo wobbles from the menu's first frame on

  GameObject& machines = BuildDisplayMachines(kit, mm, menu);
  const Bubble bubble = BuildOrderBubble(kit, mc, mm, menu);

  // The free-coins video and the info button, on the right edge.
  RectTransform& side = kit.Ui("SideBar", &menu, {170, 440}, {-100, 600}, {1, 0.5f});
  GameObject& freeCoins = MenuButtons::Round(kit, side, "FreeCoinsBtn", {0, 110}, "ui/icon/freecoins", "Free");
  RewardVideoAdCaller_Tq& video = freeCoins.AddComponent<RewardVideoAdCaller_Tq>();
  // The amount comes from PopupHandlerObj, which also handles the coins when the video succeeds,
  // so both use one constant.
  video.RewardInteger = PopupHandlerObj::kVideoCoins;
  SendAnalyticsDetails& report = freeCoins.AddComponent<SendAnalyticsDetails>();
  report.SceneName = SceneCatalog::kJuiceMaking;
  report.ReasonForCallingAd = "FreeCoins";
  Ref<RewardVideoAdCaller_Tq> videoRef(video);
  // This is only the first half of the free-coins path: the press asks for the video. The coins
  // are hooked to its success further down, once the popup handler exists.
  freeCoins.GetComponent<Button>()->onClick.AddListener([videoRef] {
    if (RewardVideoAdCaller_Tq* v = videoRef.get()) v->CallRewardedVideo();
  });
  GameObject& info = MenuButtons::Round(kit, side, "InfoBtn", {0, -120}, "ui/icon/info", "Info");

  RectTransform& tap = kit.Ui("TapToStart", &menu, {560, 170}, {0, -675});
  Image& tapFace = tap.gameObject().AddComponent<Image>();
  tapFace.sprite = Sprite::Named("ui/button/green");
  Button& tapButton = tap.gameObject().AddComponent<Button>();
  tapButton.targetGraphic = &tapFace;
  tapButton.onClick.AddListener([menuRef] {
    if (MainmenuObj* m = menuRef.get()) m->TapToStart_Click();
  });
  MenuButtons::Caption(kit, tap, "TAP TO START", {0, 8}, 64);
  // The start button and the bottom button panel both begin inactive; MainmenuObj gets pointers to
  // them so that it can bring them in.
  tap.gameObject().SetActive(false);
  mm.TapToStart = &tap.gameObject();

  RectTransform& buttons = kit.Ui("BtnPanel", &menu, {1080, 220}, {0, -830});
  PopupHandlerObj& popups = buttons.gameObject().AddComponent<PopupHandlerObj>();
  Ref<PopupHandlerObj> popupsRef(popups);
  // Second half of the free-coins path: a successful video ends in CoinAddOnVideo.
  video.OnWatchVideoSuccess.emplace_back([popupsRef] {
    if (PopupHandlerObj* p = popupsRef.get()) p->CoinAddOnVideo();
  });
  // Each row pairs a button with the PopupHandlerObj method it calls, so a new pop-up button needs
  // one more row.
  const struct {
    const char* name;
    const char* icon;
    const char* caption;
    void (PopupHandlerObj::*open)();
  } menuButtons[] = {{"SettingsBtn", "ui/icon/settings", "Settings", &PopupHandlerObj::_SettingPop_Click},
                     {"CustomizeBtn", "ui/icon/customize", "Customize", &PopupHandlerObj::_CustomizePop_Click},
                     {"InventoryBtn", "ui/icon/inventory", "Inventory", &PopupHandlerObj::_InventroyPop_Click},
                     {"SpinBtn", "ui/icon/spin", "Spin", &PopupHandlerObj::_SpinnerPop_Click}};
  // Four buttons 260 apart land at -390, -130, 130 and 390, centred on the panel. A fifth would
  // land at 650, outside the panel's half width of 540, so the start and the step would have to
  // change.
  float x = -390;
  for (const auto& b : menuButtons) {
    GameObject& btn = MenuButtons::Round(kit, buttons, b.name, {x, 10}, b.icon, b.caption);
    // The method pointer is copied into the listener because the table is a local that is gone
    // when this function returns.
    btn.GetComponent<Button>()->onClick.AddListener([popupsRef, open = b.open] {
      if (PopupHandlerObj* p = popupsRef.get()) (p->*open)();
    });
    x += 260;
  }
  buttons.gameObject().SetActive(false);
  mm.BtnPanel = &buttons.gameObject();

  // The bubble and side bar are anchored to the right edge and the logo to the left, so their
  // positions count from the edge each one leaves by.
  mm.Items_To_Hide = {&bubble.bubble, &logo, &side};
  mm.DownBtns = mc.DownBtns;
  const std::pair<const char*, const char*> ambiences[] = {{"Ambience", "ambience"}, {"Music", "music"}};
  for (const auto& [name, clip] : ambiences) {
    AudioSource& a = kit.Obj(name, &menu.transform()).AddComponent<AudioSource>();
    a.clip = AudioClip::Named(clip);
    a.loop = true;
    a.volume = 0.5f;
    // Neither loop starts by itself; MainmenuObj gets both through BgSounds.
    a.playOnAwake = false;
    mm.BgSounds.emplace_back(a);
  }

  // The backdrop covers the whole screen; the display machines and the bubble glass draw
  // above the UI, so they hide while it is up.
  RectTransform& backdrop = kit.Ui("MenuBackdrop", &ui, {0, 0}, {0, 0});
  // Anchors on opposite corners with a zero sizeDelta make the backdrop follow its parent's size.
  backdrop.anchorMin = {0, 0};
  backdrop.anchorMax = {1, 1};
  backdrop.sizeDelta = {0, 0};
  Image& dim = backdrop.gameObject().AddComponent<Image>();
  dim.sprite = Sprite::Named("ui/white");
  // The alpha comes from MainPanelEnable, so the colour set here matches the component's own
  // resting value.
  dim.color = {0.08f, 0.04f, 0.16f, MainPanelEnable::kRestingAlpha};
  MainPanelEnable& dimmer = backdrop.gameObject().AddComponent<MainPanelEnable>();
  dimmer.MaskObj = {Ref<GameObject>(machines), Ref<GameObject>(bubble.glass)};
  backdrop.gameObject().SetActive(false);
  // The menu and the popup handler share this one backdrop object.
  mm._mainUIPanel = &backdrop.gameObject();
  popups._MainPanel = &backdrop.gameObject();
  return {mm, popups, backdrop.gameObject(), info};
}

}  // namespace fp
