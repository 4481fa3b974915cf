// The gameplay scene is built area by area, each in its own builder; the order of the calls
// below is the order objects are created in, so keep it when adding an area:
//   PlayAreaBuilder         background, machines, blade, press hand, working glass, limit
//                           lines; later the cream machine and particles; the press hints
//   OrderBuilder            the order glass
//   MenuOverlayBuilder      the main-menu overlay and its order bubble
//   ChoiceBarsBuilder       fruit buttons and the glass, decoration and cream bars
//   CompletionPanelBuilder  the completion panel "LevelCompObj"
//   SoundBuilder            the sound manager and the confetti cannon
//   GuideHandsBuilder       the tutorial guide hands
//   CoinBarBuilder          the coin bar and its flying coins
//   GameOverPanelBuilder    the game-over panel
//   FlowSceneParts          the offline popup, over everything
// SceneKit makes the objects, sprites, UI rectangles and particles; GlassBuilder the glasses.
#include "scenes/JuiceMakingScene.h"

#include "ads/AdsCaller_Tq.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "scenes/ChoiceBarsBuilder.h"
#include "scenes/CoinBarBuilder.h"
#include "scenes/FlowSceneParts.h"
#include "scenes/CompletionPanelBuilder.h"
#include "scenes/GameOverPanelBuilder.h"
#include "scenes/GuideHandsBuilder.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/OrderBuilder.h"
#include "scenes/PlayAreaBuilder.h"
#include "scenes/SceneKit.h"
#include "scenes/SoundBuilder.h"

namespace fp {

void JuiceMakingScene::Build(Scene& s) {
  SceneKit kit(s);
  BuildBackground(kit);
  GameObject& gamePlay = kit.Obj("GamePlay", nullptr);
  MainController& mc = kit.Obj("MainController", nullptr).AddComponent<MainController>();
  mc.gamePlayObj = &gamePlay;
  Transform& play = gamePlay.transform();
  HandObj& press = BuildPlayArea(kit, mc, play);
  BuildOrder(kit, mc, play);
  BuildPlayEffects(kit, mc, play);
  BuildMenuOverlay(kit, mc);

  Transform& ui = Canvas::Create(s, "Canvas").transform();
  BuildChoiceBars(kit, mc, ui);
  BuildCompletionPanel(kit, mc, ui);
  mc.AdsCallerMid = &kit.Obj("AdsCallerMid", nullptr).AddComponent<AdsCallerMid>();
  BuildSound(kit);
  BuildGuideHands(kit, ui);
  BuildCoinBar(kit, ui);
  press.GameOverPop = &BuildGameOverPanel(kit, mc, ui);
  BuildPressHints(kit, press, ui);
  FlowSceneParts::OfflinePopup(kit);
}

}  // namespace fp
