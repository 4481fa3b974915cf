/*
 * Builds the coin display as one wired group: a bar with icon and text, a flying coin that heads
 * for the icon, and a particle burst. The objects are created first and CoinsCheck, added to the
 * bar last, receives pointers to them, so a new element has to exist before the wallet block. The
 * flying coin starts small and inactive.
 */
#include "scenes/CoinBarBuilder.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "result/CoinsCheck.h"
#include "result/MoveCoins.h"
#include "scenes/SceneKit.h"

namespace fp {

void BuildCoinBar(SceneKit& kit, Transform& ui) {
  constexpr float kBarWidth = 480, kTextWidth = 340;
  // Wide enough for any balance the wallet can hold, "-2147483648" included, clear of the icon.
  RectTransform& bar = kit.Ui("CoinBar", &ui, {kBarWidth, 110}, {-540 + 24 + kBarWidth / 2, -90}, {0.5f, 1});
  bar.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coinbar");
  RectTransform& icon = kit.Ui("CoinIcon", &bar, {100, 100}, {-kBarWidth / 2 + 60, 0});
  icon.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coin");
  // Bar-local x runs from -240 to 240: the icon, centred at -180, covers -230 to -130, and this
  // text, centred at 50, covers -120 to 220, which leaves a gap of 10.
  RectTransform& label = kit.Ui("CoinText", &bar, {kTextWidth, 90}, {-kBarWidth / 2 + 120 + kTextWidth / 2, 0});
  Text& text = label.gameObject().AddComponent<Text>();
  text.fontSize = 46;
  text.outline = true;
  RectTransform& flying = kit.Ui("FlyingCoins", &ui, {1080, 1920}, {0, 0});
  RectTransform& coin = kit.Ui("FlyingCoin", &flying, {90, 90}, {0, 0});
  coin.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/coin");
  coin.localScale = {0.2f, 0.2f, 1};
  coin.gameObject().AddComponent<MoveCoins>().target = &icon;
  coin.gameObject().SetActive(false);
  GameObject& burst = kit.Obj("CoinReleasePar", nullptr, {-3.4f, 9.0f});
  ParticleSystem& spend = kit.AddParticles(burst, 3, 2, 60);
  spend.sprite = Sprite::Named("ui/coin");
  // With no steady rate and no looping, playing the system gives a single puff of 12 coins.
  spend.burstCount = 12;
  spend.rateOverTime = 0;
  spend.loop = false;
  spend.startSize = 0.35f;
  spend.sortingLayerName = "UISort";

  CoinsCheck& wallet = bar.gameObject().AddComponent<CoinsCheck>();
  wallet.CoinBarText = &text;
  wallet.CoinRelease_Par = &spend;
  wallet.parent = &flying;
  wallet.coin = &coin.gameObject();
  wallet.startingPosition = {0, 200, 0};
  wallet.randomDifference = 160;
  wallet.totalNumOfCoins = 6;
}

}  // namespace fp
