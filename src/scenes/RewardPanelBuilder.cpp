/*
 * Builds the screen shown after a level: a card with progress glasses, the next fruit, a
 * coin-doubling offer and a next button, over a scrolling backdrop. LevelCalculations on the root
 * runs it, so nearly every part made here is stored in one of its fields, and button presses come
 * back to it through a weak reference. Parts are created from back to front, so moving a block
 * changes what covers what. The root ends up inactive and is handed to the level-complete panel,
 * which must already exist.
 */
#include "scenes/RewardPanelBuilder.h"

#include <functional>
#include <string>
#include <utility>

#include "ads/AdsCaller_Tq.h"
#include "ads/RewardVideoAdCaller_Tq.h"
#include "ads/SendAnalyticsDetails.h"
#include "level/IconsObj.h"
#include "level/MainController.h"
#include "level/UVScroller_C.h"
#include "level/scaleEffect.h"
#include "platform/engine/Audio.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "result/LevelCalculations.h"
#include "result/LevelCompObj.h"
#include "scenes/JuiceMakingScene.h"
#include "scenes/SceneCatalog.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

const Color kInk{0.36f, 0.25f, 0.55f, 1};

// Pictures let presses through unless the caller turns raycastTarget back on, as the backdrop
// does. This keeps the video icon from taking presses meant for the button under it.
Image& Picture(RectTransform& rt, const std::string& sprite) {
  Image& image = rt.gameObject().AddComponent<Image>();
  if (!sprite.empty()) image.sprite = Sprite::Named(sprite);  // empty: dressed at run time
  image.raycastTarget = false;
  return image;
}

Text& Label(SceneKit& kit, const std::string& name, Transform& parent, Vector2 size, Vector2 pos, int fontSize,
            const std::string& words) {
  Text& text = kit.Ui(name, &parent, size, pos).gameObject().AddComponent<Text>();
  text.fontSize = fontSize;
  text.outline = true;
  text.text = words;
  return text;
}

// A big button with a caption; the click calls `action`.
RectTransform& BigButton(SceneKit& kit, const std::string& name, Transform& parent, Vector2 pos, const char* face,
                         const std::string& caption, std::function<void()> action) {
  RectTransform& rt = kit.Ui(name, &parent, {420, 150}, pos);
  Image& image = rt.gameObject().AddComponent<Image>();
  image.sprite = Sprite::Named(face);
  Button& button = rt.gameObject().AddComponent<Button>();
  button.targetGraphic = &image;
  // An empty action adds no listener. The reward button passes {} and adds its own later, once its
  // ad caller exists.
  if (action) button.onClick.AddListener(std::move(action));
  // BuildRewardPanel finds this child by the name "Label" to shift it, so the two names must stay
  // the same.
  Label(kit, "Label", rt, {380, 120}, {0, 6}, 62, caption);
  return rt;
}

// One progress glass: the glass's back, its juice (the glass's inside shape, filled from the
// bottom) and its front. Returns the juice, which the screen fills.
Ref<Image> ProgressGlass(SceneKit& kit, Transform& parent, int i) {
  // Glass 0 stands at x -200 and each next one 100 further right, leaving 10 between slots 90
  // wide; glass 2 is at 0, so a row of five is centred.
  const Vector2 at{-200.0f + 100.0f * static_cast<float>(i), -25};
  RectTransform& slot = kit.Ui("Glass" + SceneKit::N(i), &parent, {90, 120}, at);
  // The slot itself carries the back, so the juice and then the front, its children, are drawn
  // over it in that order.
  Picture(slot, "glass/1/back");
  RectTransform& juice = kit.Ui("Juice", &slot, {90, 120}, {0, 0});
  Image& fill = Picture(juice, "glass/1/mask");
  fill.color = {1.0f, 0.62f, 0.12f, 1};
  fill.type = Image::Type::Filled;
  fill.fillMethod = Image::FillMethod::Vertical;
  fill.fillOrigin = 0;
  // Starts empty; 1 would fill the glass to the top of its inside shape.
  fill.fillAmount = 0;
  Picture(kit.Ui("Front", &slot, {90, 120}, {0, 0}), "glass/1/front");
  return Ref<Image>(fill);
}

}  // namespace

GameObject& BuildRewardPanel(SceneKit& kit, MainController& mc, Transform& ui) {
  RectTransform& root = kit.FullUi("LevelCal", &ui);
  Image& backdrop = Picture(root, "ui/reward/backdrop");
  backdrop.raycastTarget = true;  // the level behind takes no presses
  UVScroller_C& scroll = root.gameObject().AddComponent<UVScroller_C>();
  scroll.scrollSpeed = 0.05f;
  scroll.MainoffsetX = 1;
  scroll.MainoffsetY = 0.5f;
  LevelCalculations& lc = root.gameObject().AddComponent<LevelCalculations>();
  // Filled in the order of kFruits, so a fruit's index there also fits this list.
  for (std::string_view fruit : JuiceMakingScene::kFruits) lc.AllFruits.push_back(Sprite::Named("fruit/" + std::string(fruit) + "/reward"));

  // Fruit icons rising for ever along both edges, behind the card.
  RectTransform& icons = kit.Ui("Icons", &root, {1080, 1000}, {0, -535});
  // Even icons go left, odd ones right, and i / 2 is the row. Rows are 170 apart and the right
  // side sits half a row higher: icon 0 is at (-495, -420), icon 1 at (495, -335), icon 11 at
  // (495, 515). The modulo starts the fruits over when there are fewer than twelve.
  for (int i = 0; i < 12; ++i) {
    const float x = i % 2 == 0 ? -495.0f : 495.0f;
    const float y = -420.0f + 170.0f * static_cast<float>(i / 2) + (i % 2 == 0 ? 0.0f : 85.0f);
    const std::string fruit(JuiceMakingScene::kFruits[static_cast<std::size_t>(i) % JuiceMakingScene::kFruits.size()]);
    Picture(kit.Ui("Icon" + SceneKit::N(i), &icons, {80, 80}, {x, y}), "fruit/" + fruit + "/button").color = {1, 1, 1, 0.55f};
  }
  root.gameObject().AddComponent<IconsObj>()._Icons = &icons;

  RectTransform& card = kit.Ui("Card", &root, {900, 1100}, {0, 0});
  Picture(card, "ui/panel");
  Picture(kit.Ui("Ribbon", &card, {800, 170}, {0, 510}), "ui/ribbon");
  Label(kit, "Title", card, {600, 110}, {0, 520}, 70, "Next Fruit");

  // The row of progress glasses beside the next fruit; it moves to the middle when every
  // fruit is already won.
  RectTransform& shade = kit.Ui("ShadeObj", &card, {520, 270}, {165, 230});
  Image& shadeImage = Picture(shade, "ui/white");
  shadeImage.color = {0.42f, 0.30f, 0.68f, 0.14f};
  Text& hint = Label(kit, "Hint", shade, {510, 70}, {0, 90}, 34, "Juices to the next fruit");
  hint.outline = false;
  hint.color = kInk;
  // Stored from left to right, so entry i is the glass at slot i.
  for (int i = 0; i < LevelCalculations::kGlasses; ++i) lc.AllGlasses.push_back(ProgressGlass(kit, shade, i));
  lc.ShadeObj = &shade.gameObject();

  Ref<LevelCalculations> screen(lc);
  RectTransform& rewardBtn = BigButton(kit, "RewardBtn", card, {0, -140}, "ui/button/orange", "2x Coins", {});
  if (Transform* label = rewardBtn.Find("Label")) label->localPosition.x += 50;  // room for the icon
  RectTransform& video = kit.Ui("Video", &rewardBtn, {96, 96}, {-130, 8});
  Picture(video, "ui/video");
  scaleEffect& pulse = video.gameObject().AddComponent<scaleEffect>();
  pulse.RangeEffect = 0.1f;
  RewardVideoAdCaller_Tq& request = rewardBtn.gameObject().AddComponent<RewardVideoAdCaller_Tq>();
  request.RewardInteger = 2;
  // The coins are doubled from this success list, not from the click: the press only asks for the
  // video, and DoubleCoins waits for the caller to report success.
  request.OnWatchVideoSuccess.push_back([screen] {
    if (LevelCalculations* l = screen.get()) l->DoubleCoins();
  });
  SendAnalyticsDetails& report = rewardBtn.gameObject().AddComponent<SendAnalyticsDetails>();
  report.SceneName = SceneCatalog::kJuiceMaking;
  report.ReasonForCallingAd = "DoubleCoins";
  Ref<RewardVideoAdCaller_Tq> caller(request);
  rewardBtn.gameObject().GetComponent<Button>()->onClick.AddListener([caller] {
    if (RewardVideoAdCaller_Tq* c = caller.get()) c->CallRewardedVideo();
  });
  rewardBtn.gameObject().SetActive(false);
  lc.RewardBtn = &rewardBtn.gameObject();

  RectTransform& next = BigButton(kit, "NextBtn", card, {0, -320}, "ui/button/green", "Next", [screen] {
    if (LevelCalculations* l = screen.get()) l->NextBtnClick();
  });
  // Hidden by zero scale, not by SetActive, so the object stays active; switching it on alone
  // would show nothing, the scale has to be raised.
  next.localScale = {0, 0, 1};  // grows in once the offer has been seen
  lc.NextBtn = &next.gameObject();

  // The unlock: a dark overlay, the shine behind the fruit, the fruit itself and the caption.
  RectTransform& black = kit.Ui("BlackPanel", &card, {1080, 1920}, {0, 0});
  Picture(black, "ui/white").color = {0.05f, 0.02f, 0.10f, 0.6f};
  black.gameObject().SetActive(false);
  lc.BlackPanel = &black.gameObject();
  RectTransform& shine = kit.Ui("ShineObj", &card, {760, 760}, {0, 331});
  Picture(shine, "ui/shine");
  scaleEffect& glow = shine.gameObject().AddComponent<scaleEffect>();
  glow.RangeEffect = 0.08f;
  glow._Time = 0.7f;
  shine.gameObject().SetActive(false);
  lc.ShineObj = &shine.gameObject();
  // Rests at the glasses' height, 230: it spans x -395 to -145 and the shade begins at -95, which
  // leaves a gap of 50.
  RectTransform& frame = kit.Ui("RewardObj", &card, {250, 250}, {-270, 230});
  Picture(frame, "ui/reward/frame");
  lc.RewardObj = &frame.gameObject();
  lc.RewardImg = &Picture(kit.Ui("RewardImg", &frame, {190, 190}, {0, 0}), "");
  // The caption's two sentences are far apart: in this width they wrap onto a line each.
  Text& caption = Label(kit, "FruitShowTxt", card, {740, 220}, {10, -40}, 58, "");
  caption.alignment = TextAnchor::MiddleLeft;
  caption.color = {1, 0.93f, 0.55f, 1};
  caption.gameObject().SetActive(false);
  // This field holds the object, not the Text, so setting the words takes a component lookup.
  lc.FruitShowTxt = &caption.gameObject();

  // The spin offer is the spin-wheel panel (SpinPanelBuilder), hooked in by the scene.
  AudioSource& spinSound = root.gameObject().AddComponent<AudioSource>();
  spinSound.clip = AudioClip::Named("panel_open");
  lc.SpinpopSOund = &spinSound;

  GameObject& ads = kit.Obj("AdsCallerObj", &root);
  ads.AddComponent<AdsCaller_Tq>();
  ads.SetActive(false);
  lc.AdsCallerObj = &ads;

  // Without a level-complete panel, or without its component, the screen is still built and
  // returned but this link is skipped.
  if (GameObject* panel = mc.LevelCompObj.get()) {
    if (LevelCompObj* comp = panel->GetComponent<LevelCompObj>()) comp->LevelCal = &root.gameObject();
  }
  // The reward button, overlay, shine and caption were switched off by themselves, so activating
  // the root does not reveal them.
  root.gameObject().SetActive(false);
  return root.gameObject();
}

}  // namespace fp
