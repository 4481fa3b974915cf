/*
 * Runs one wheel spin from the button to the prize and on to the scene change. The button sets
 * Rot; Update then turns the wheel and, after a delay, starts wheelMovement once, which lowers the
 * speed that Update keeps reading. AwardedObj carries the result: wheelMovement shows its picture,
 * and ClaimBtn pays by its name or by the picture shown. OnEnable has to come first, since it
 * draws the speed and resets the flags that the later steps test.
 */
#include "menu/SpinPopObj.h"

#include <cmath>
#include <limits>

#include "core/NameKey.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "core/Vibration.h"
#include "level/MainController.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scenes.h"
#include "platform/engine/Time.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefTransaction.h"
#include "platform/tween/Tweens.h"
#include "result/CoinsCheck.h"

namespace fp {
namespace {

void SetActive(const Ref<GameObject>& go, bool on) {
  if (GameObject* g = go.get()) g->SetActive(on);
}

// The coin amount a segment pays, or 0 for a fruit segment.
int CoinPrize(const std::string& name) {
  if (name == "2000") return 2000;
  if (name == "1000") return 1000;
  if (name == "150") return 150;
  return 0;
}

void DressSegment(const Ref<Image>& segment, const Sprite& sprite, const char* name) {
  Image* image = segment.get();
  if (!image) {
    Log::Error("SpinPopObj: a variable wheel segment is missing");
    return;
  }
  image->sprite = sprite;
  // Only coin segments get a name, because ClaimBtn reads the amount from it. A fruit is known by
  // its sprite, so its segment must not be named like a coin amount.
  if (name) image->gameObject().name = name;
}

}  // namespace

std::span<const MessageEntry> SpinPopObj::Messages() const {
  // Static because the returned span points into the table after the call ends.
  static constexpr MessageEntry table[] = {
      Message<&SpinPopObj::spinBtn_Click>("spinBtn_Click"), Message<&SpinPopObj::ClaimBtn>("ClaimBtn"),
      Message<&SpinPopObj::CrossClick2>("CrossClick2"),     Message<&SpinPopObj::Loopibration>("Loopibration"),
      Message<&SpinPopObj::stopVib>("stopVib"),
  };
  return table;
}

void SpinPopObj::StartRays(GameObject* rays) {
  if (!rays) return;
  // Without this, opening the panel again would put a second endless turn on the same rays.
  Tweens::Kill(rays->transform());
  // Each loop adds another 1024 degrees to where the last one ended, so the rays turn at a steady
  // 102.4 degrees a second without snapping back.
  Tweens::LocalRotate(rays->transform(), kRaysTurn, kRaysTime, RotateMode::FastBeyond360)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
}

void SpinPopObj::OnEnable() {
  if (RectTransform* rect = gameObject().rectTransform()) {
    Tweens::AnchorPosY(*rect, 0, 0.6f).SetEase(Ease::OutBack);
  }
  SpinnVib = true;
  speed = Random::Range(kMinSpeed, kMaxSpeed);
  WaitVal = 0;
  Rot = false;
  Onetime = true;
  StartRays(_ShineImg.get());
  if (Button* b = SpinBtn.get()) b->interactable = true;

  MainController* mc = MainController::_Instance.get();
  if (!mc) Log::Error("SpinPopObj: no level controller; the wheel shows coins only");
  if (!mc || mc->LockedImgs.empty()) {
    DressSegment(FruitSp1, Coin1000, "1000");
    DressSegment(FruitSp2, Coin2000, "2000");
    DressSegment(FruitSp3, Coin150, "150");
  } else {
    const std::vector<Sprite>& locked = mc->LockedImgs;
    // The list is known not to be empty here, so there is an index to draw. The three draws are
    // independent, and one fruit can fill several segments.
    auto draw = [&locked] { return locked[static_cast<std::size_t>(Random::Range(0, static_cast<int>(locked.size())))]; };
    DressSegment(FruitSp1, draw(), nullptr);
    DressSegment(FruitSp2, draw(), nullptr);
    DressSegment(FruitSp3, draw(), nullptr);
  }
}

void SpinPopObj::spinBtn_Click() {
  Rot = true;
  if (Button* b = SpinBtn.get()) b->interactable = false;
  if (AudioSource* s = spinnerSound.get()) s->Play();
  StartCoroutine(waitVibra());
}

void SpinPopObj::Update() {
  if (!Rot) return;
  const float dt = Time::deltaTime();
  // Grows by 0.1 a second, so the thresholds of 0.2 to 0.3 below mean 2 to 3 s.
  WaitVal += dt * 0.1f;
  // Squaring makes the wheel ease out: speed 20 gives 400 degrees a second, speed 10 only 100.
  if (GameObject* wheel = _Wheel.get()) wheel->transform().localEulerAngles.z -= speed * speed * dt;
  // Drawn anew each frame, so the slowdown starts at the first frame whose own draw lies below
  // WaitVal. At 2.5 s, for instance, any draw under 0.25 starts it.
  const float threshold = Random::Range(0.2f, 0.3f);
  if (WaitVal > threshold && Onetime) {
    // Cleared before the routine starts, or each later frame would start another one and the speed
    // would drop several times over.
    Onetime = false;
    StartCoroutine(wheelMovement());
  }
}

Routine SpinPopObj::wheelMovement() {
  while (speed > 0) {
    // From a start of 18 to 25 this takes about 20 to 50 steps.
    speed -= Random::Range(0.5f, 0.9f);
    // A full volume of 1 is used up after seven steps, well before the wheel stops.
    if (AudioSource* s = spinnerSound.get()) s->set_volume(s->volume - 0.15f);
    co_await WaitForSeconds(Random::Range(0.03f, 0.08f));
  }
  co_await WaitForSeconds(0.01f);
  if (AudioSource* s = spinnerSound.get()) s->Stop();
  stopVib();
  // Update stops turning the wheel from here on, so it stands still while the prize is shown.
  Rot = false;
  co_await WaitForSeconds(0.2f);

  // Must come before the award is shown, since both the picture below and ClaimBtn read
  // AwardedObj.
  if (!AwardedObj) RecoverAward();
  if (GameObject* panel = AwardPanel.get()) {
    panel->SetActive(true);
    if (Image* dim = panel->GetComponent<Image>()) Tweens::Fade(*dim, 0.85f, 0.3f);
  }
  StartRays(awardShine.get());
  if (GameObject* award = AwardImg.get()) {
    award->SetActive(true);
    Image* shown = award->GetComponent<Image>();
    Image* prize = AwardedObj ? AwardedObj->GetComponent<Image>() : nullptr;
    if (shown && prize) {
      shown->sprite = prize->sprite;
      if (prize->sprite && shown->gameObject().rectTransform()) {
        // The award takes the sprite's own pixel size, so prizes of different shapes are not
        // stretched.
        shown->gameObject().rectTransform()->sizeDelta = prize->sprite.data()->sizePixels;
      }
    } else {
      Log::Error("SpinPopObj: the prize picture cannot be shown (no image on the prize or the award)");
    }
  }
  if (SoundManagerObj* sm = SoundManagerObj::instance.get()) {
    if (sm->ShineSound) sm->ShineSound->Play();
    SetActive(sm->CannonPar, true);
  }
  co_await WaitForSeconds(2.0f);
  if (GameObject* no = NoThanksBtn.get()) Tweens::Scale(no->transform(), Vector3{1, 1, 1}, 0.3f);
}

// The pointer reported no segment: pay the one it points at, measured from the wheel's centre.
void SpinPopObj::RecoverAward() {
  GameObject* wheel = _Wheel.get();
  Transform* tip = PointerTip.get();
  GameObject* best = nullptr;
  if (wheel && tip) {
    const Vector3 c = wheel->transform().position();
    const Vector3 p = tip->position();
    const float pointerAngle = std::atan2(p.y - c.y, p.x - c.x);
    float bestGap = std::numeric_limits<float>::max();
    for (const Ref<GameObject>& r : Segments) {
      GameObject* seg = r.get();
      if (!seg) continue;
      // A segment is judged by its own position, which therefore has to lie inside its slice and
      // away from the wheel's centre.
      const Vector3 s = seg->transform().position();
      // The remainder folds the difference into half a turn either way. Angles of 170 and -170
      // degrees differ by 340, which folds to -20, a gap of 20.
      float gap = std::fabs(std::remainder(std::atan2(s.y - c.y, s.x - c.x) - pointerAngle, 6.2831853f));
      if (gap < bestGap) {
        bestGap = gap;
        best = seg;
      }
    }
  }
  if (best) {
    Log::Warning("SpinPopObj: no segment touched the pointer; paying \"" + best->name + "\", the one under it");
    AwardedObj = best;
  } else {
    Log::Error("SpinPopObj: no segment touched the pointer and none lies under it; the prize is empty");
  }
}

void SpinPopObj::ClaimBtn() {
  SetActive(_ClaimBtn, false);
  SetActive(NoThanksBtn, false);
  if (claimed_) return;
  // Set before paying, so a second call pays nothing. OnEnable does not clear it; one claim is all
  // this object gives.
  claimed_ = true;
  GameObject* prize = AwardedObj.get();
  if (!prize) {
    Log::Error("SpinPopObj: claimed with no prize; nothing paid");
  } else {
    // Lives to the end of this block, so the coin or fruit writes are made within it, before the
    // leaving routine starts.
    PrefTransaction claim(PlayerPrefs::Current());
    // Zero means the name is no coin amount, which sends the claim to the fruit branch.
    if (const int coins = CoinPrize(prize->name)) {
      if (CoinsCheck* wallet = CoinsCheck::_instance.get()) {
        wallet->CoinsAdd(coins);
      } else {
        // Without a wallet on screen the coins still reach the balance.
        Log::Error("SpinPopObj: no coin wallet in the scene; " + std::to_string(coins) + " coins stored directly");
        PlayerPrefs::SetInt(PrefKeys::CoinBar, PlayerPrefs::GetInt(PrefKeys::CoinBar) + coins);
      }
    } else {
      Image* shown = AwardImg ? AwardImg->GetComponent<Image>() : nullptr;
      if (shown && shown->sprite) {
        // The key comes from the picture on the award, not from the segment, so it relies on
        // wheelMovement having copied the sprite.
        NameKey::Unlock(NameKey::Of(shown->sprite));
      } else {
        Log::Error("SpinPopObj: the fruit prize has no picture; nothing unlocked");
      }
    }
  }
  // Runs even when nothing was paid, because both buttons are already hidden.
  StartCoroutine(LeaveAfterClaim());
}

Routine SpinPopObj::LeaveAfterClaim() {
  co_await WaitForSeconds(0.1f);
  SceneManager::LoadScene(kLoadingScene);
}

void SpinPopObj::CrossClick2() { SceneManager::LoadScene(kLoadingScene); }

void SpinPopObj::Loopibration() {
  // Set first, or waitVibra would return at once.
  SpinnVib = true;
  StartCoroutine(waitVibra());
}

Routine SpinPopObj::waitVibra() {
  if (!SpinnVib) co_return;
  Vibration::Vibrate(kVibrationMs);
  co_await WaitForSeconds(0.00025f);
  // The routine repeats by starting itself afresh; the SpinnVib test at its top ends the chain
  // after stopVib.
  StartCoroutine(waitVibra());
}

}  // namespace fp
