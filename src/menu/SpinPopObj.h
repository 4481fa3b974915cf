#pragma once
// SpinPopObj: the spin-wheel panel, one spin per opening. The frame handler turns the wheel
// clockwise at speed² degrees a second; 2 to 3 s after the spin starts a routine lowers the
// speed in random steps (fading the whir) until it reaches 0, freezes the wheel and shows the
// prize: the "Spinner" segment that last began touching the pointer (see SpinnerArrow).
// Claiming pays it (coins by the segment's name "150", "1000" or "2000", otherwise the fruit
// whose key is the prize sprite's name); claiming or declining leaves through "Loading".
//
//   OnEnable         slides in, draws the speed (18..25), starts the rays, readies the spin
//                    button and dresses FruitSp1..3: the coins 1000, 2000 and 150 when no
//                    fruit is locked, else a random locked fruit each
//   spinBtn_Click    starts the spin, the whir and the vibration loop
//   ClaimBtn         pays the prize once (one preference transaction), then "Loading"
//   CrossClick2      "Loading" at once, nothing paid
//   Loopibration / stopVib   the vibration loop: an 8 ms pulse about once a frame
//
// A wheel that stops with no segment recorded (a pointer without contacts) pays the segment
// under the pointer by angle, found among `Segments`, and logs a warning.
#include <string>
#include <vector>

#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/MonoBehaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/RefFields.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace fp {

class SpinPopObj : public MonoBehaviour {
 public:
  static constexpr const char* kLoadingScene = "Loading";
  static constexpr float kMinSpeed = 18, kMaxSpeed = 25;
  static constexpr float kRaysTurn = 1024, kRaysTime = 10;
  static constexpr int kVibrationMs = 8;

  Ref<GameObject> _ShineImg;
  Ref<GameObject> _Wheel;
  Ref<Image> FruitSp1, FruitSp2, FruitSp3;
  Ref<Button> SpinBtn;
  Ref<GameObject> AwardedObj;
  Ref<GameObject> AwardPanel;
  Ref<GameObject> AwardImg;
  Ref<GameObject> awardShine;
  Ref<GameObject> NoThanksBtn;
  float speed = 0;
  float WaitVal = 0;
  bool Rot = false;
  bool Onetime = true;
  Ref<GameObject> _ClaimBtn;
  Sprite Coin2000, Coin1000, Coin150;
  Ref<AudioSource> spinnerSound;
  bool SpinnVib = false;
  // Every prize segment in wheel order, and the pointer's tip: what the by-angle fallback reads.
  std::vector<Ref<GameObject>> Segments;
  Ref<Transform> PointerTip;

  void OnEnable() override;
  void Update() override;
  void spinBtn_Click();
  void ClaimBtn();
  void CrossClick2();
  void Loopibration();
  void stopVib() { SpinnVib = false; }

  std::span<const MessageEntry> Messages() const override;
  std::span<const RefField> RefFields() const override {
    return RefFieldList<&SpinPopObj::_ShineImg, &SpinPopObj::_Wheel, &SpinPopObj::FruitSp1, &SpinPopObj::FruitSp2,
                        &SpinPopObj::FruitSp3, &SpinPopObj::SpinBtn, &SpinPopObj::AwardedObj, &SpinPopObj::AwardPanel,
                        &SpinPopObj::AwardImg, &SpinPopObj::awardShine, &SpinPopObj::NoThanksBtn,
                        &SpinPopObj::_ClaimBtn, &SpinPopObj::spinnerSound, &SpinPopObj::Segments,
                        &SpinPopObj::PointerTip>();
  }
  std::string TypeName() const override { return "SpinPopObj"; }

 private:
  Routine wheelMovement();
  Routine waitVibra();
  Routine LeaveAfterClaim();
  void RecoverAward();
  void StartRays(GameObject* rays);
  bool claimed_ = false;
};

}  // namespace fp
