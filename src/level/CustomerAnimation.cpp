/*
 * Plays a figure's idle motion and its departure by switching images on and off, tweening a few
 * transforms and waiting in coroutines. OnEnable resets the figure and starts blinking and the
 * greeting. Update polls the animator's bools while the state is Idle and starts Depart, whose
 * first act is to leave Idle and so end the polling. The coroutines check the shared state again
 * after their waits, because a departure may have begun meanwhile.
 */
#include "level/CustomerAnimation.h"

#include "level/CharacterChanger.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Random.h"
#include "platform/tween/Tweens.h"

namespace fp {
namespace {

// Calls SetActive only on a real change and ignores an unset image.
void Show(const Ref<Image>& image, bool on) {
  if (Image* i = image.get()) {
    if (i->gameObject().activeSelf() != on) i->gameObject().SetActive(on);
  }
}

void Turn(const Ref<Image>& image, float degrees) {
  if (Image* i = image.get()) i->transform().localEulerAngles.z = degrees;
}

}  // namespace

void CustomerAnimation::OnEnable() {
  if (RectTransform* rt = gameObject().rectTransform()) {
    // Home is read on the first enable only. A departure leaves the figure walkDistance away from
    // it, so reading the position again would make that far spot the new home.
    if (!haveHome_) home_ = rt->anchoredPosition();
    haveHome_ = true;
    rt->set_anchoredPosition(home_);
  }
  state_ = State::Idle;
  ShowFace(State::Idle);
  // A happy departure leaves the arms raised, so a figure that is shown again needs them lowered.
  for (const Ref<RectTransform>* arm : {&ArmLeft, &ArmRight}) {
    if (RectTransform* rt = arm->get()) rt->localEulerAngles.z = 0;
  }
  if (Pose) {
    Pose->set_anchoredPosition({0, 0});
    // An endless bob between 0 and 7; it runs until StopMotion kills it.
    Tweens::AnchorPosY(*Pose, 7, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
  }
  StartCoroutine(Blinking());
  StartCoroutine(Greet());
}

void CustomerAnimation::OnDisable() { StopMotion(); }

void CustomerAnimation::Update() {
  if (state_ != State::Idle) return;
  Animator* animator = gameObject().GetComponent<Animator>();
  if (!animator) return;
  // Happy wins if both bools are set.
  if (animator->GetBool(kHappyDepart)) {
    StartCoroutine(Depart(State::Happy));
  } else if (animator->GetBool(kMadDepart)) {
    StartCoroutine(Depart(State::Mad));
  }
}

void CustomerAnimation::ShowFace(State face) {
  CharacterChanger* changer = gameObject().GetComponent<CharacterChanger>();
  if (!changer) return;
  const CharacterSprites& p = changer->CharacterReferences;
  const bool mad = face == State::Mad;
  for (const Ref<Image>* normalEye : {&p.EyeRightWhiteNormal, &p.EyeBallRightNormal, &p.EyeRightOutlineNormal,
                                      &p.EyeClosedRight1Normal, &p.EyeLeftWhiteNormal, &p.EyeBallLeftNormal,
                                      &p.EyeLeftOutlineNormal, &p.EyeClosedLeft1Normal}) {
    Show(*normalEye, !mad);
  }
  // The closed lids start hidden for each face, so a departure in the middle of a blink does not
  // leave the eyes shut.
  Show(p.EyeClosedRight2Normal, false);
  Show(p.EyeClosedLeft2Normal, false);
  for (const Ref<Image>* madEye : {&p.EyeRightWhiteMad, &p.EyeBallRightMad, &p.EyeRightOutlineMad, &p.EyeBagRightMad,
                                   &p.EyeLeftWhiteMad, &p.EyeBallLeftMad, &p.EyeLeftOutlineMad, &p.EyeBagLeftMad}) {
    Show(*madEye, mad);
  }
  // The brows always show; a mad customer frowns (the left brow is mirrored, so it turns the other way).
  Turn(p.EyeBrowRightMad, mad ? -17.0f : 0.0f);
  Turn(p.EyeBrowLeftMad, mad ? 17.0f : 0.0f);
  Show(p.mouthNormal, face == State::Idle);
  Show(p.mouthHappy, face == State::Happy);
  Show(p.mouthMad, mad);
  Show(p.mouthSad, false);
  // Fists while waiting and stomping, open hands to wave.
  Show(p.handLeft, face != State::Happy);
  Show(p.handRight, face != State::Happy);
  Show(p.handLeft2, face == State::Happy);
  Show(p.handRight2, face == State::Happy);
}

void CustomerAnimation::Keyframe(const char* event) { SendMessage(gameObject(), event, false); }

// Depart needs this before its own moves: the endless bob would otherwise go on writing the pose's
// height during the hops.
void CustomerAnimation::StopMotion() {
  for (const Ref<RectTransform>* part : {&Pose, &ArmLeft, &ArmRight}) {
    if (RectTransform* rt = part->get()) Tweens::Kill(*rt);
  }
  if (RectTransform* rt = gameObject().rectTransform()) Tweens::Kill(*rt);
}

Routine CustomerAnimation::Blinking() {
  for (;;) {
    // With blinkEvery at 3.2 the wait falls between 1.92 and 4.48 s.
    co_await WaitForSeconds(Random::Range(blinkEvery * 0.6f, blinkEvery * 1.4f));
    if (state_ == State::Mad) continue;
    CharacterChanger* changer = gameObject().GetComponent<CharacterChanger>();
    if (!changer) continue;
    const CharacterSprites& p = changer->CharacterReferences;
    Show(p.EyeClosedRight1Normal, false);
    Show(p.EyeClosedLeft1Normal, false);
    Show(p.EyeClosedRight2Normal, true);
    Show(p.EyeClosedLeft2Normal, true);
    Keyframe("BlinkSound");
    co_await WaitForSeconds(0.12f);
    if (state_ == State::Mad) continue;  // the mad face has no lids
    Show(p.EyeClosedRight2Normal, false);
    Show(p.EyeClosedLeft2Normal, false);
    Show(p.EyeClosedRight1Normal, true);
    Show(p.EyeClosedLeft1Normal, true);
  }
}

Routine CustomerAnimation::Greet() {
  co_await WaitForSeconds(0.4f);
  // A customer already leaving is not greeted; a mad departure sends the same message itself.
  if (state_ == State::Idle) Keyframe("CharacterSound");
}

Routine CustomerAnimation::Depart(State to) {
  state_ = to;
  StopMotion();
  ShowFace(to);
  RectTransform* self = gameObject().rectTransform();
  if (to == State::Happy) {
    co_await WaitForSeconds(0.15f);
    // Both arms swing up and out: the right arm (on the viewer's left) turns clockwise.
    if (ArmRight) Tweens::LocalRotate(*ArmRight, -150, 0.25f).SetEase(Ease::OutQuad);
    if (ArmLeft) Tweens::LocalRotate(*ArmLeft, 150, 0.25f).SetEase(Ease::OutQuad);
    // Four yoyo legs make two hops, 0.88 s in all, ending at the starting height before the
    // walking bob takes over the same axis.
    if (Pose) Tweens::AnchorPosY(*Pose, 60, 0.22f).SetEase(Ease::OutQuad).SetLoops(4, LoopType::Yoyo);
    co_await WaitForSeconds(0.5f);
    Keyframe("BabyLaughSound");
    // The 0.25 s raise is over by now, so the arms wave between 150 and 120 degrees.
    if (ArmRight) Tweens::LocalRotate(*ArmRight, -120, 0.2f).SetLoops(4, LoopType::Yoyo);
    if (ArmLeft) Tweens::LocalRotate(*ArmLeft, 120, 0.2f).SetLoops(4, LoopType::Yoyo);
    co_await WaitForSeconds(0.8f);
    if (self) Tweens::AnchorPosX(*self, home_.x + walkDistance, 1.3f).SetEase(Ease::InQuad);
  } else {
    Keyframe("CharacterSound");
    // Ten legs of 0.06 s shake the pose for 0.6 s, which ends within the 0.9 s wait.
    if (Pose) Tweens::AnchorPosX(*Pose, 14, 0.06f).SetLoops(10, LoopType::Yoyo);
    co_await WaitForSeconds(0.9f);
    // The killed idle bob may have left the height anywhere from 0 to 7, and the shake moves only
    // x, so the pose is zeroed before the walk.
    if (Pose) Pose->set_anchoredPosition({0, 0});
    if (self) Tweens::AnchorPosX(*self, home_.x - walkDistance, 1.5f).SetEase(Ease::InQuad);
  }
  // A walking bob on the way out.
  if (Pose) Tweens::AnchorPosY(*Pose, 18, 0.15f).SetLoops(-1, LoopType::Yoyo);
}

}  // namespace fp
