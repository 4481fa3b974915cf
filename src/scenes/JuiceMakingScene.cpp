// The gameplay scene is built area by area, each in its own builder; the order of the calls
// below is the order objects are created in, so keep it when adding an area:
//   PlayAreaBuilder         background, machines, blade, press hand, working glass, limit
//                           lines; later the cream machine and particles; the press hints
//   BeltBuilder             the machines' sliding belt sheets
//   OrderBuilder            the order glass
//   CustomerBuilder         the customer who orders, beside the machine
//   ChoiceBarsBuilder       fruit buttons and the glass, decoration and cream bars
//   IdleHintBuilder         the idle overlay and its hint
//   CompletionPanelBuilder  the completion panel "LevelCompObj"
//   RewardPanelBuilder      the reward screen "LevelCal" it hands over to
//   SoundBuilder            the sound manager and the confetti cannon
//   GuideHandsBuilder       the tutorial guide hands
//   CoinBarBuilder          the coin bar and its flying coins
//   GameOverPanelBuilder    the game-over panel
//   CrossPromoBuilder       the more-games button and the cross-promotion window
//   FlowSceneParts          the offline popup, over everything
//   ItemLocksBuilder        coin, video and ad locks on items of the glass and decoration bars
//                           (their "watch a video?" popup comes after the menu's pop-ups)
//   MenuOverlayBuilder      the main-menu overlay, its order bubble and the pop-up backdrop
//   PlayTopBarBuilder       the play screen's info button and background button
//   SettingsPanelBuilder, InfoPanelBuilder, RateUsPanelBuilder   the menu's pop-ups
//   SpinPanelBuilder        the spin-wheel panel, also the reward screen's spin offer
//   CustomizePanelBuilder   the hands and machines to choose and buy
//   InventoryPanelBuilder   the inventory of fruits, glasses and toppings
//   UiAnalytics             last: the design events of every canvas, panel and button
// SceneKit makes the objects, sprites, UI rectangles and particles; GlassBuilder the glasses.
#include "scenes/JuiceMakingScene.h"

#include "ads/AdsCaller_Tq.h"
#include "ads/DestroyableRewardedAdCaller_Tq.h"
#include "level/CharacterChanger.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "menu/LockingItemsController.h"
#include "menu/MainmenuObj.h"
#include "menu/SettingsObj.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/BeltBuilder.h"
#include "scenes/ChoiceBarsBuilder.h"
#include "scenes/CoinBarBuilder.h"
#include "scenes/CompletionPanelBuilder.h"
#include "scenes/CrossPromoBuilder.h"
#include "scenes/CustomizePanelBuilder.h"
#include "scenes/CustomerBuilder.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/GameOverPanelBuilder.h"
#include "scenes/GuideHandsBuilder.h"
#include "scenes/IdleHintBuilder.h"
#include "scenes/InfoPanelBuilder.h"
#include "scenes/InventoryPanelBuilder.h"
#include "scenes/ItemLocksBuilder.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/OrderBuilder.h"
#include "scenes/PlayAreaBuilder.h"
#include "scenes/PlayTopBarBuilder.h"
#include "scenes/RateUsPanelBuilder.h"
#include "scenes/RewardPanelBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SettingsPanelBuilder.h"
#include "scenes/SoundBuilder.h"
#include "scenes/SpinPanelBuilder.h"
#include "scenes/UiAnalytics.h"

namespace fp {
namespace {

// Behind the menu only the waiting customer shows of the play area; the rest comes in when
// the menu hands over.
void ShowPlayAtHandOver(GameObject& gamePlay, MainmenuObj& menu) {
  for (Transform* child : gamePlay.transform().children()) {
    GameObject& part = child->gameObject();
    if (!part.activeSelf() || part.GetComponent<Canvas>()) continue;
    part.SetActive(false);
    menu.Items_To_Show.emplace_back(part);
  }
}

}  // namespace

void JuiceMakingScene::Build(Scene& s) {
  SceneKit kit(s);
  Image& background = BuildBackground(kit);
  GameObject& gamePlay = kit.Obj("GamePlay", nullptr);
  MainController& mc = kit.Obj("MainController", nullptr).AddComponent<MainController>();
  mc.gamePlayObj = &gamePlay;
  Transform& play = gamePlay.transform();
  HandObj& press = BuildPlayArea(kit, mc, play);
  BuildBelts(kit, mc);
  GameObject& refGlass = BuildOrder(kit, mc, play);
  BuildPlayEffects(kit, mc, play);

  Transform& ui = Canvas::Create(s, "Canvas").transform();
  BuildChoiceBars(kit, mc, ui);
  BuildIdleHint(kit, ui);
  BuildCompletionPanel(kit, mc, ui);
  GameObject& reward = BuildRewardPanel(kit, mc, ui);
  mc.AdsCallerMid = &kit.Obj("AdsCallerMid", nullptr).AddComponent<AdsCallerMid>();
  BuildSound(kit);
  LockingItemsController& locks = BuildGuideHands(kit, ui);
  locks.BgImg = &background;
  BuildCoinBar(kit, ui);
  press.GameOverPop = &BuildGameOverPanel(kit, mc, ui);
  BuildPressHints(kit, press, ui);
  BuildCrossPromotion(kit);
  DestroyableRewardedAdCaller_Tq* askingLock = ItemLocksBuilder::Build(kit, mc, locks);

  MenuParts menu = BuildMenuOverlay(kit, mc, ui);
  menu.menu.RefGlass = &refGlass;
  BuildCustomer(kit, mc);
  ShowPlayAtHandOver(gamePlay, menu.menu);
  GameObject& playInfo = BuildPlayTopBar(kit, ui, locks, menu.menu);
  SettingsObj& settings = BuildSettingsPanel(kit, ui, menu);
  BuildInfoPanel(kit, ui, menu, playInfo);
  BuildRateUsPanel(kit, ui, menu, settings);
  SpinPanelBuilder::OfferFrom(reward, SpinPanelBuilder::Build(kit, ui, menu));
  BuildCustomizePanel(kit, ui, menu);
  BuildInventoryPanel(kit, ui, menu);
  if (askingLock) ItemLocksBuilder::Popup(kit, ui, *askingLock);
  FlowSceneParts::OfflinePopup(kit);
  UiAnalytics::Tag(s);
}

}  // namespace fp
