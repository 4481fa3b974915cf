/*
 * Changes the stored coin balance and plays the matching effects. A gain or release writes the new
 * balance to PlayerPrefs and then redraws the label from there, so no second copy is kept. The
 * coin burst runs as a routine and does not delay the balance.
 */
#include "result/CoinsCheck.h"

#include <algorithm>
#include <limits>

#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "platform/engine/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "result/CoinSpawn.h"

namespace fp {
namespace {
void PlayEffect(const AudioClip SoundManagerObj::*clip) {
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) {
    sm->Play_BtnEffect(sm->*clip);
  } else {
    Log::Warning("CoinsCheck: no sound service in this scene");
  }
}
}  // namespace

// Callers add or subtract in long long, where two ints cannot overflow, and this clamps the
// result: 2147483647 plus 5 stays 2147483647.
int CoinsCheck::Saturated(long long balance) {
  return static_cast<int>(std::clamp<long long>(balance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void CoinsCheck::ShowBalance() {
  if (Text* t = CoinBarText.get()) t->text = std::to_string(PlayerPrefs::GetInt(PrefKeys::CoinBar));
}

void CoinsCheck::CoinsAdd(int num) {
  PlayEffect(&SoundManagerObj::CoinAd);
  StartCoroutine(InstentiateCoins());
  PlayerPrefs::SetInt(PrefKeys::CoinBar, Saturated(static_cast<long long>(PlayerPrefs::GetInt(PrefKeys::CoinBar)) + num));
  ShowBalance();
}

void CoinsCheck::CoinRelease(int num) {
  PlayEffect(&SoundManagerObj::CoinSub);
  if (ParticleSystem* p = CoinRelease_Par.get()) p->Play();
  PlayerPrefs::SetInt(PrefKeys::CoinBar, Saturated(static_cast<long long>(PlayerPrefs::GetInt(PrefKeys::CoinBar)) - num));
  ShowBalance();
}

Routine CoinsCheck::InstentiateCoins() {
  for (int i = 0; i < totalNumOfCoins; ++i) {
    co_await WaitForSeconds(waitInGenerate);
    GameObject* copy = CoinSpawn::SpawnOne(coin, parent, startingPosition, randomDifference, "CoinsCheck");
    // A missing template or parent ends the burst after one logged error instead of one per coin;
    // the closing sound still plays.
    if (!copy) break;
    tempCoins = copy;
    copy->SetActive(true);
    Tweens::Scale(copy->transform(), Vector3{1, 1, 1}, 0.2f);
  }
  co_await WaitForSeconds(0.5f);
  PlayEffect(&SoundManagerObj::CoinSound);
}

}  // namespace fp
