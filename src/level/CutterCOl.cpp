/*
 * Turns the cutter's contact with the fruit into rising juice, one to three layers an order, and
 * moves the level on once the glass is full. OnTriggerEnter2D starts the cut, FixedUpdate picks
 * the current layer, and Phase raises the juice to that layer's threshold and then calls Complete.
 * Between layers DummNextFruitWork deals new buttons, and BtnClickDoubleJuice starts the next
 * layer at the height of the last. The final layer sets JuiceFull, and a pointer release in Update
 * then runs JuiceFullTransition. Progress is shared between this object's flags and
 * MainController.
 */
#include "level/CutterCOl.h"

#include <algorithm>

#include "ads/AssignAdIds_Tq.h"
#include "ads/IntitializeAdmobAds_Tq.h"
#include "core/PrefKeys.h"
#include "core/SoundManagerObj.h"
#include "core/Vibration.h"
#include "level/FruitButtonDeal.h"
#include "level/GuideHands.h"
#include "level/HandObj.h"
#include "level/MainController.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"

namespace fp {
namespace {

SoundManagerObj* Sound() { return SoundManagerObj::instance.get(); }

// The source is named by a member pointer, so the manager is looked up at each call and a missing
// manager or source is skipped.
void StopSource(Ref<AudioSource> SoundManagerObj::*source) {
  if (SoundManagerObj* sm = Sound(); sm && sm->*source) (sm->*source)->Stop();
}

// Phase calls this every step of a cut; without the isPlaying test the sound would start over each
// time.
void StartSourceIfIdle(Ref<AudioSource> SoundManagerObj::*source) {
  if (SoundManagerObj* sm = Sound(); sm && sm->*source && !(sm->*source)->isPlaying()) (sm->*source)->Play();
}

void Play(const Ref<ParticleSystem>& p) {
  if (p) p->Play();
}
void Stop(const Ref<ParticleSystem>& p) {
  if (p) p->Stop();
}

// The glass-juice object of the chosen fruit, or null (a scene error, logged once a level).
GameObject* CurrentJuice(MainController& mc) {
  const auto i = static_cast<std::size_t>(mc.btnFruit);
  if (mc.btnFruit >= 0 && i < mc.Unlock_All_GlassJuices.size()) return mc.Unlock_All_GlassJuices[i].get();
  return nullptr;
}

// The surface is the juice's first child, so the order of children in the scene matters.
SpriteRenderer* TopSurface(GameObject* juice) {
  if (!juice || juice->transform().childCount() == 0) return nullptr;
  return juice->transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>();
}

}  // namespace

void CutterCOl::Start() {
  // CutVal lowers the fruit's collider and scales the juice's rise; CutVal2 shortens the fruit's
  // picture. Both apply once per fixed step.
  CutVal = 0.023f;
  CutVal2 = 0.023f;
  StrtWrkng = false;
  firstFruit_Bool = true;
  secondFruit_Bool = false;
  thirdFruit_Bool = false;
}

void CutterCOl::OnTriggerEnter2D(Collider2D& other) {
  MainController* mc = MainController::_Instance.get();
  if (!mc || !mc->FruitWork) return;
  // The fruit is recognised by its object name, so contact with objects of other names does not
  // start a cut.
  if (other.gameObject().name != mc->FruitWork->name) return;
  StrtWrkng = true;
  mc->HandSpeed = 1.1f;
}

void CutterCOl::FixedUpdate() {
  MainController* mc = MainController::_Instance.get();
  if (!mc || mc->StopGame) return;
  // The thresholds are the juice's local height at which a layer ends. The last layer ends at
  // -4.95 for each kind of order; a triple order stops at -7.14 and -6.2 on the way.
  if (mc->SingleJuice_Bool) {
    if (StrtWrkng) Phase(*mc, -4.95f, 1, false, Done::Single);
  } else if (mc->DoubleJuice_Bool) {
    if (firstFruit_Bool && StrtWrkng) Phase(*mc, -6.37f, 1 / 1.45f, false, Done::DoubleFirst);
    if (secondFruit_Bool && StrtWrkng) Phase(*mc, -4.95f, 1 / 0.9f, true, Done::DoubleSecond);
  } else if (mc->TripleJuice_Bool) {
    if (firstFruit_Bool && StrtWrkng) Phase(*mc, -7.14f, 0.5f, false, Done::TripleFirst);
    // BtnClickDoubleJuice sets secondFruit_Bool for the third layer as well, so the
    // thirdFruit_Bool test keeps this phase from running again. When this phase completes it
    // clears StrtWrkng, so the third cannot start in the same step.
    if (secondFruit_Bool && !thirdFruit_Bool && StrtWrkng) Phase(*mc, -6.2f, 1 / 1.3f, true, Done::TripleSecond);
    if (thirdFruit_Bool && StrtWrkng) Phase(*mc, -4.95f, 1, true, Done::TripleThird);
  }
}

void CutterCOl::Phase(MainController& mc, float threshold, float riseFactor, bool blend, Done done) {
  GameObject* juice = CurrentJuice(mc);
  if (!juice) {
    Log::Error("CutterCOl: no glass juice for fruit " + std::to_string(mc.btnFruit) + "; cutting stops");
    StrtWrkng = false;
    return;
  }
  if (blend) {
    if (SpriteRenderer* top = TopSurface(juice)) {
      // Each step closes a fraction of the remaining gap, 4% for a 0.02 s step, so the surface
      // drifts from the previous layer's colour towards this fruit's own.
      top->color = Color::Lerp(top->color, secondBubble, 2 * Time::fixedDeltaTime());
    }
  }
  if (GameObject* fruit = mc.FruitWork.get()) {
    // The picture stops shrinking once its height is 0.8 or less, while the collider goes on
    // sinking.
    if (auto* sprite = fruit->GetComponent<SpriteRenderer>(); sprite && sprite->size.y > 0.8f) sprite->size.y -= CutVal2;
    if (auto* box = fruit->GetComponent<BoxCollider2D>()) box->offset.y -= CutVal;
  }
  const float y = juice->transform().localPosition.y;
  if (y < threshold) {
    StartSourceIfIdle(&SoundManagerObj::GrindSound);
    if (mc.GlassPar && !mc.GlassPar->isPlaying()) mc.GlassPar->Play();
    Vibration::Vibrate(50);
    Play(mc.MainFruitPar);
    const auto i = static_cast<std::size_t>(mc.btnFruit);
    const float rate = i < mc.Unlock_GlassFill_Val.size() ? mc.Unlock_GlassFill_Val[i] : 0.0f;
    // With a rate of 1 and the factor 1 / 1.45, a step lifts the juice by about 0.0159. A larger
    // factor fills the layer faster.
    juice->transform().localPosition = {0, y + rate * riseFactor * CutVal, 0};
    Play(mc.JuicePar);
    // Slow-downs left from earlier stops must end here, or they would keep pulling the belt speed
    // below the 4 set next.
    for (Coroutine c : decays_) StopCoroutine(c);
    decays_.clear();
    mc.AnimSpeed = 4;
  } else {
    Complete(mc, done);
  }
}

// Layers with another to follow record their juice and hand over; final layers only set JuiceFull
// and leave the rest to the pointer release.
void CutterCOl::Complete(MainController& mc, Done done) {
  switch (done) {
    case Done::Single:
      StopCutting(false);
      mc.stopVib();
      mc.JuiceFull = true;
      break;
    case Done::DoubleFirst:
      StopCutting(true);
      firstFruit_Bool = false;
      mc.stopVib();
      // Recorded now because CurrentJuice follows btnFruit, which the next choice of fruit can
      // change.
      LastWorkingObj = CurrentJuice(mc);
      if (mc.StartWorkingBool) StartCoroutine(DummNextFruitWork());
      break;
    case Done::TripleFirst:
      StopCutting(true);
      firstFruit_Bool = false;
      LastWorkingObj = CurrentJuice(mc);
      HandOver(mc);
      break;
    case Done::TripleSecond:
      StopCutting(true);
      firstFruit_Bool = secondFruit_Bool = false;
      thirdFruit_Bool = true;
      LastWorkingObj = CurrentJuice(mc);
      HandOver(mc);
      break;
    case Done::DoubleSecond:
    case Done::TripleThird:
      StopCutting(true);
      firstFruit_Bool = secondFruit_Bool = false;
      mc.JuiceFull = true;
      mc.stopVib();
      break;
  }
}

// A single order passes false and keeps the grind sound running; JuiceFullTransition stops it.
void CutterCOl::StopCutting(bool stopGrind) {
  MainController* mc = MainController::_Instance.get();
  if (mc) {
    Stop(mc->GlassPar);
    Stop(mc->JuicePar);
  }
  if (stopGrind) StopSource(&SoundManagerObj::GrindSound);
  StrtWrkng = false;
  StartDecay();
}

void CutterCOl::HandOver(MainController& mc) {
  mc.stopVib();
  HandObj::IndiBool = false;
  if (mc.StartWorkingBool) StartCoroutine(DummNextFruitWork());
}

void CutterCOl::StartDecay() {
  if (Coroutine c = StartCoroutine(AnimSpeedControl())) decays_.push_back(c);
}

// Eases the belt from 4 to its idle 0.2 in steps of 0.1 every 0.1 s, about 3.8 s in all. The final
// assignment removes rounding drift, and the controller is fetched again after each wait because
// it may be gone by then.
Routine CutterCOl::AnimSpeedControl() {
  for (;;) {
    MainController* mc = MainController::_Instance.get();
    if (!mc) co_return;
    if (mc->AnimSpeed > 0.2f) {
      mc->AnimSpeed -= 0.1f;
      co_await WaitForSeconds(0.1f);
    } else {
      co_await WaitForSeconds(0.01f);
      if (MainController* m = MainController::_Instance.get()) m->AnimSpeed = 0.2f;
      co_return;
    }
  }
}

void CutterCOl::ResetFruit(MainController& mc) {
  GameObject* fruit = mc.FruitWork.get();
  if (!fruit) return;
  if (auto* old = fruit->GetComponent<BoxCollider2D>()) Destroy(old);
  auto* sprite = fruit->GetComponent<SpriteRenderer>();
  // The height has to be restored before the new box is sized, since the box takes the drawn size.
  // Replacing the box also discards the offset Phase has lowered.
  if (sprite) sprite->size.y = mc.FruitYval;
  // A fresh collider fits the picture, as a newly added box does.
  auto& box = fruit->AddComponent<BoxCollider2D>();
  if (sprite) box.size = sprite->drawnSize();
}

Routine CutterCOl::DummNextFruitWork() {
  MainController* mc = MainController::_Instance.get();
  if (!mc) co_return;
  HandObj::IndiBool = false;
  StopSource(&SoundManagerObj::GrindSound);
  mc->Cou = 0;
  // The front entry is the layer just finished; once it is erased, front() is the fruit to deal
  // next, provided the order is not empty.
  if (!mc->juiceValues.empty()) mc->juiceValues.erase(mc->juiceValues.begin());
  mc->RandBtnL.clear();
  if (mc->_HandObj) Tweens::LocalMoveY(*mc->_HandObj, 8.64f, 0.25f);
  Stop(mc->JuicePar);
  // Stays false until a fruit button leads to BtnClickDoubleJuice, which sets it again.
  mc->StartWorkingBool = false;
  if (GameObject* fruit = mc->FruitWork.get()) {
    fruit->SetActive(false);
    ResetFruit(*mc);
  }
  mc->randBtn = Random::Range(0, static_cast<int>(mc->AllBtns.size()));
  if (mc->juiceValues.empty()) {
    Log::Error("CutterCOl: no fruit left in the order; the buttons are not dealt");
  } else {
    FruitButtonDeal::Deal(*mc, mc->randBtn, mc->juiceValues.front());
  }
  co_await NextFrame();
  if (MainController* m = MainController::_Instance.get()) {
    m->secondjuiceWorking = true;
    if (m->DownBtns) Tweens::AnchorPosY(*m->DownBtns, 186, 0.2f);
  }
}

void CutterCOl::BtnClickDoubleJuice() {
  MainController* mc = MainController::_Instance.get();
  if (!mc) return;
  StopSource(&SoundManagerObj::GrindSound);
  const auto i = static_cast<std::size_t>(mc->btnFruit);
  // Later layers fill at a third of the listed rate, so 0.9 becomes 0.3. A negative btnFruit turns
  // into a huge index and fails the bound test.
  if (i < mc->Unlock_GlassFill_Val.size()) mc->Unlock_GlassFill_Val[i] /= 3;
  GameObject* juice = CurrentJuice(*mc);
  GameObject* last = LastWorkingObj.get();
  if (!juice || !last) {
    Log::Error("CutterCOl: the next layer has no glass juice or no previous layer");
  } else {
    SpriteRenderer* top = TopSurface(juice);
    // The fruit's own colour must be saved before the surface takes the last layer's colour below;
    // Phase then blends back towards the saved one.
    if (top) secondBubble = top->color;
    juice->transform().localPosition = last->transform().localPosition;
    if (SpriteRenderer* lastTop = TopSurface(last); top && lastTop) {
      top->color = lastTop->color;
      top->sortingOrder = lastTop->sortingOrder;
    }
    juice->SetActive(true);
    // The new surface replaces the old at the same height. If the same fruit is used again both
    // are one object, and hiding it would hide the current layer.
    if (juice != last && last->transform().childCount() > 0) last->transform().GetChild(0)->gameObject().SetActive(false);
  }
  mc->StartWorkingBool = true;
  secondFruit_Bool = true;
}

void CutterCOl::Update() {
  MainController* mc = MainController::_Instance.get();
  if (!mc || !Input::GetMouseButtonUp(0)) return;
  // JuiceFullTransition clears CompBool, so further releases do not run it again for the same
  // glass.
  if (mc->StopGame || !mc->CompBool) return;
  StrtWrkng = false;
  Stop(mc->JuicePar);
  Stop(mc->MainFruitPar);
  StartDecay();
  if (!mc->JuiceFull) return;
  JuiceFullTransition(*mc);
}

void CutterCOl::JuiceFullTransition(MainController& mc) {
  for (const Ref<GameObject>& line : {mc.SingleLimitLineObj, mc.DoubleLimitLineObj, mc.TripleLimitLineObj}) {
    if (line) line->SetActive(false);
  }
  mc.StartWorkingBool = false;
  if (Transform* hand = mc._HandObj.get()) {
    // Ends any move still running on the hand, which would compete with the lift for the same
    // height.
    Tweens::Kill(*hand);
    // The callback holds a Ref rather than the reference, because the controller may be gone when
    // the tween completes.
    Ref<MainController> controller(mc);
    Tweens::LocalMoveY(*hand, 10.5f, 0.25f).OnComplete([controller] {
      if (MainController* m = controller.get()) ResetFruit(*m);
    });
  }
  for (const Ref<GameObject>& m : mc.AllMachines) {
    if (m) Tweens::LocalMoveX(m->transform(), -16, 0.5f).SetEase(Ease::InBack);
  }
  if (mc.Cutterblade) Tweens::LocalMoveX(mc.Cutterblade->transform(), -16, 0.5f).SetEase(Ease::InBack);
  // The working glass as a whole (its pictures and juice) moves into view and grows.
  GameObject* glass = mc.glassMain ? mc.glassMain.get() : (mc.MainGlassMainImg ? &mc.MainGlassMainImg->gameObject() : nullptr);
  if (glass) {
    // The 0.5 s delay matches the machines' slide, so the glass moves in as they finish leaving.
    Tweens::LocalMoveY(glass->transform(), -0.57f, 0.4f).SetDelay(0.5f);
    Tweens::Scale(glass->transform(), Vector3{1, 1, 1}, 0.4f).SetDelay(0.5f);
  }
  if (RectTransform* grid = mc.GlassBtnGrid.get()) {
    Ref<MainController> controller(mc);
    // The container is enabled only once the bar has arrived, 0.8 s after the transition starts.
    Tweens::AnchorPosY(*grid, 234, 0.3f).SetDelay(0.5f).SetEase(Ease::OutBack).OnComplete([controller] {
      if (MainController* m = controller.get(); m && m->GlassContainer) m->GlassContainer->set_enabled(true);
    });
  }
  StopSource(&SoundManagerObj::juicerMachine);
  StopSource(&SoundManagerObj::GrindSound);
  HandObj::IndiBool = false;
  mc.CompBool = false;
  GuideHands::ShowStep(GuideHands::GlassBar);

  AssignAdIds_Tq* ads = AssignAdIds_Tq::instance.get();
  // SplashObj writes 0 at launch, so the first full glass also calls CallBanner and stores 1;
  // later glasses only show the banner.
  if (PlayerPrefs::GetInt(PrefKeys::FirstTime1) != 0) {
    if (ads) ads->ShowBanner();
  } else {
    Log::Info("CutterCOl: first full glass of the run; loading the banner");
    if (IntitializeAdmobAds_Tq* admob = IntitializeAdmobAds_Tq::_instance.get()) admob->StartCoroutine(admob->CallBanner());
    if (ads) ads->ShowBanner();
    PlayerPrefs::SetInt(PrefKeys::FirstTime1, 1);
  }
  if ((mc.DoubleJuice_Bool || mc.TripleJuice_Bool) && mc.AdsCallerMid) mc.AdsCallerMid->AdCalManual();
}

}  // namespace fp
