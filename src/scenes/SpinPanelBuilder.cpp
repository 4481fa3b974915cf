/*
 * Builds the spin wheel popup and wires it to a SpinPopObj on the panel. The segments are children
 * of the wheel and turn with it, while the pointer hangs on the panel and stays put, so the tip's
 * collider meets one segment box after another. The buttons reach SpinPopObj through a Ref. The
 * menu gets the panel through its popup handler, and the reward screen through OfferFrom, which
 * needs both objects built first.
 */
#include "scenes/SpinPanelBuilder.h"

#include <cmath>
#include <numbers>
#include <string>

#include "menu/PopupHandlerObj.h"
#include "menu/SpinPopObj.h"
#include "menu/SpinnerArrow.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Transform.h"
#include "platform/physics2d/BoxCollider2D.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "result/LevelCalculations.h"
#include "scenes/MenuOverlayBuilder.h"
#include "scenes/PanelKit.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

constexpr float kWheelY = 80;
// Segment i sits at 45 i degrees clockwise from the top. The fixed ones pay coins; the
// variable ones are dressed when the panel opens.
struct SegmentDef {
  const char* name;
  const char* sprite;
};
constexpr SegmentDef kLayout[SpinPanelBuilder::kSegments] = {
    {"150", "ui/prize/150"},   {"FruitSp1", ""}, {"1000", "ui/prize/1000"}, {"150", "ui/prize/150"},
    {"FruitSp2", ""},          {"2000", "ui/prize/2000"}, {"FruitSp3", ""}, {"1000", "ui/prize/1000"}};

// A segment's trigger box, in the segment's frame (y pointing out of the wheel): from near
// the hub to the rim, just wider than the wedge where the pointer's tip passes (its half
// width is the tip radius times sin 22.5 degrees, plus a little), so that neighbours overlap
// there by under a degree and the tip is never between segments.
constexpr Vector2 kTipBox{2, 2};
// With the tip at 317 the half width is 317 * 0.38268 + 1 + 0.5, about 122.8, so the box is about
// 245.6 wide. Its outer end is at 160 + 185 = 345, beyond the tip.
constexpr Vector2 kSegmentBox{2 * (SpinPanelBuilder::kPointerRadius * 0.38268343f + kTipBox.x / 2 + 0.5f), 185};
constexpr float kSegmentBoxInner = 160;

}  // namespace

GameObject& SpinPanelBuilder::Build(SceneKit& kit, Transform& ui, MenuParts& menu) {
  RectTransform& canvas = *ui.gameObject().rectTransform();
  RectTransform& panel = PanelKit::FullScreen(kit, "SpinnerPop", canvas);
  panel.set_anchoredPosition({0, 1356});
  Image& dim = PanelKit::Picture(panel, "ui/white", true);
  dim.color = {0.12f, 0.06f, 0.22f, 0.82f};
  SpinPopObj& spin = panel.gameObject().AddComponent<SpinPopObj>();
  Ref<SpinPopObj> spinRef(spin);

  Text& title = PanelKit::Label(kit, "Title", panel, {900, 150}, {0, 640}, 110, "Lucky Spin!");
  title.color = {1, 0.86f, 0.3f, 1};

  RectTransform& rays = kit.Ui("ShineImg", &panel, {1300, 1300}, {0, kWheelY});
  PanelKit::Picture(rays, "ui/rays");
  spin._ShineImg = &rays.gameObject();

  RectTransform& wheel = kit.Ui("Wheel", &panel, {kWheelSize, kWheelSize}, {0, kWheelY});
  PanelKit::Picture(wheel, "ui/wheel");
  spin._Wheel = &wheel.gameObject();
  Ref<Image>* variable[] = {&spin.FruitSp1, &spin.FruitSp2, &spin.FruitSp3};
  int nextVariable = 0;
  for (int i = 0; i < kSegments; ++i) {
    // Sine for x and cosine for y count the angle clockwise from the top: i = 2 gives 90 degrees
    // and the position (230, 0), straight to the right.
    const float a = static_cast<float>(i) * 45.f * std::numbers::pi_v<float> / 180.f;
    RectTransform& seg = kit.Ui(kLayout[i].name, &wheel, {150, 150},
                                {std::sin(a) * kSegmentRadius, std::cos(a) * kSegmentRadius});
    // Positive z turns counterclockwise, so the minus sign makes the segment's y axis point away
    // from the hub, which the box offset below relies on.
    seg.localEulerAngles.z = -45.f * static_cast<float>(i);
    seg.gameObject().tag = SpinnerArrow::kSegmentTag;
    Image& prize = PanelKit::Picture(seg, kLayout[i].sprite);
    BoxCollider2D& box = seg.gameObject().AddComponent<BoxCollider2D>();
    box.size = kSegmentBox;
    // Measured from the segment's own centre: the box centre is 160 + 92.5 = 252.5 from the hub
    // and the segment sits at 230, so the offset is 22.5.
    box.offset = {0, kSegmentBoxInner + kSegmentBox.y / 2 - kSegmentRadius};
    // Kept in layout order, so entry i is the segment at 45 i degrees.
    spin.Segments.emplace_back(seg.gameObject());
    // A layout entry with an empty sprite name takes the next FruitSp slot. There are three slots,
    // so a fourth such entry would run past the array.
    if (kLayout[i].sprite[0] == '\0') *variable[nextVariable++] = &prize;
  }
  spin.Coin150 = Sprite::Named("ui/prize/150");
  spin.Coin1000 = Sprite::Named("ui/prize/1000");
  spin.Coin2000 = Sprite::Named("ui/prize/2000");

  // The pointer hangs over the rim at the top; its tip carries the trigger.
  RectTransform& pointer = kit.Ui("Pointer", &panel, {120, 160}, {0, kWheelY + kPointerRadius + 70});
  PanelKit::Picture(pointer, "ui/wheel/pointer");
  // The pointer's centre is at 80 + 317 + 70 = 467, so 70 down puts the tip at 397, exactly
  // kPointerRadius above the wheel's centre at 80. Change one of the two 70s and the other must
  // follow.
  RectTransform& tip = kit.Ui("Tip", &pointer, {10, 10}, {0, -70});
  BoxCollider2D& tipBox = tip.gameObject().AddComponent<BoxCollider2D>();
  tipBox.size = kTipBox;
  tipBox.isTrigger = true;
  tip.gameObject().AddComponent<SpinnerArrow>()._SpinPopObj = spinRef;
  spin.PointerTip = &tip;

  spin.SpinBtn = &PanelKit::TextButton(kit, "SpinBtn", panel, {460, 170}, {0, -480}, "ui/button/orange", "SPIN",
                                       [spinRef] {
                                         if (SpinPopObj* s = spinRef.get()) s->spinBtn_Click();
                                       });

  AudioSource& whir = panel.gameObject().AddComponent<AudioSource>();
  whir.clip = AudioClip::Named("spin");
  spin.spinnerSound = &whir;

  // The prize overlay.
  RectTransform& award = PanelKit::FullScreen(kit, "AwardPanel", panel);
  Image& awardDim = PanelKit::Picture(award, "ui/white", true);
  awardDim.color = {0.08f, 0.04f, 0.16f, 0};
  spin.AwardPanel = &award.gameObject();
  PanelKit::Label(kit, "WonText", award, {900, 150}, {0, -130}, 100, "You Won!").color = {1, 0.86f, 0.3f, 1};
  RectTransform& awardRays = kit.Ui("AwardShine", &award, {1000, 1000}, {0, 150});
  PanelKit::Picture(awardRays, "ui/rays");
  spin.awardShine = &awardRays.gameObject();
  RectTransform& awardImg = kit.Ui("AwardImg", &award, {160, 160}, {0, 150});
  PanelKit::Picture(awardImg, "");
  awardImg.localScale = {2.2f, 2.2f, 1};
  // Hidden separately from the overlay, so switching the award panel on does not show the prize
  // yet. At scale 2.2 its 160 units become 352.
  awardImg.gameObject().SetActive(false);
  spin.AwardImg = &awardImg.gameObject();
  spin._ClaimBtn = &PanelKit::TextButton(kit, "ClaimBtn", award, {460, 170}, {0, -300}, "ui/button/green", "Claim",
                                         [spinRef] {
                                           if (SpinPopObj* s = spinRef.get()) s->ClaimBtn();
                                         }).gameObject();
  Button& no = PanelKit::TextButton(kit, "NoThanksBtn", award, {380, 130}, {0, -520}, "ui/button/blue", "No Thanks",
                                    [spinRef] {
                                      if (SpinPopObj* s = spinRef.get()) s->CrossClick2();
                                    });
  // Scale zero keeps the button out of sight although it is active; it appears when the scale is
  // raised.
  no.transform().localScale = {0, 0, 0};
  spin.NoThanksBtn = &no.gameObject();
  award.gameObject().SetActive(false);

  panel.gameObject().SetActive(false);
  menu.popups._SpinnerPop = &panel.gameObject();
  return panel.gameObject();
}

void SpinPanelBuilder::OfferFrom(GameObject& reward, GameObject& wheel) {
  // A reward object without LevelCalculations is logged and left alone, so the game goes on
  // without the offer.
  if (LevelCalculations* lc = reward.GetComponent<LevelCalculations>()) {
    lc->SpinPop = &wheel;
  } else {
    Log::Error("SpinPanelBuilder: " + reward.name + " is no reward screen; the wheel is not offered there");
  }
}

}  // namespace fp
