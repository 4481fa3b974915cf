#include "scenes/CompletionPanelBuilder.h"

#include <string>

#include "level/CharacterChanger.h"
#include "level/MainController.h"
#include "platform/engine/Animator.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "result/LevelCompObj.h"
#include "scenes/CustomerFigure.h"
#include "scenes/SceneKit.h"

namespace fp {
namespace {

// The finished glass arrives in GlassPlace at the hand-over pose (LevelCompObj::PlaceGlass),
// which puts the glass picture's centre at kGlassCentreInPlace, kGlassHeightInPlace tall, in
// the slot's own units. The slot is scaled and placed so that the glass stands, slightly
// tilted, in the left half of the panel.
constexpr Vector2 kGlassCentreInPlace{-137.2f, -244.7f};
constexpr float kGlassHeightInPlace = 143.5f;
constexpr float kGlassHeight = 330;           // on the panel, reference pixels
constexpr Vector2 kGlassOnPanel{-190, 0};
constexpr float kPlaceScale = kGlassHeight / kGlassHeightInPlace;
constexpr float kCustomerScale = 0.44f;  // of the 420 x 1000 figure

Image& Picture(RectTransform& rt, const char* sprite) {
  Image& image = rt.gameObject().AddComponent<Image>();
  image.sprite = Sprite::Named(sprite);
  image.raycastTarget = false;
  return image;
}

Text& Label(SceneKit& kit, const std::string& name, RectTransform& parent, Vector2 size, Vector2 pos, int fontSize) {
  Text& text = kit.Ui(name, &parent, size, pos).gameObject().AddComponent<Text>();
  text.fontSize = fontSize;
  text.outline = true;
  return text;
}

// A score bar: its caption on the left, the empty track and the fill that the panel tweens.
Ref<Image> ScoreBar(SceneKit& kit, RectTransform& panel, const std::string& name, const char* caption, float y,
                    const char* fill) {
  Text& label = Label(kit, name + "Caption", panel, {250, 70}, {-270, y}, 46);
  label.text = caption;
  label.alignment = TextAnchor::MiddleLeft;
  label.outline = false;
  label.color = {0.36f, 0.25f, 0.55f, 1};
  RectTransform& track = kit.Ui(name + "Track", &panel, {500, 56}, {130, y});
  Picture(track, "ui/bar/back");
  RectTransform& bar = kit.Ui(name, &track, {500, 56}, {0, 0});
  Image& image = Picture(bar, fill);
  image.type = Image::Type::Filled;
  image.fillMethod = Image::FillMethod::Horizontal;
  image.fillOrigin = 0;
  image.fillAmount = 0;
  return image;
}

}  // namespace

void BuildCompletionPanel(SceneKit& kit, MainController& mc, Transform& ui) {
  const auto N = SceneKit::N;
  RectTransform& panel = kit.Ui("LevelCompObj", &ui, {900, 1100}, {0, 0});
  panel.gameObject().AddComponent<Image>().sprite = Sprite::Named("ui/panel");
  LevelCompObj& comp = panel.gameObject().AddComponent<LevelCompObj>();

  Text& caption = Label(kit, "LevelTxt", panel, {700, 110}, {0, 492}, 76);
  caption.text = "Level";
  comp.LevelTxt = &caption;

  // Three empty stars; the earned ones pop up over them, the middle one a little higher.
  for (int i = 0; i < 3; ++i) {
    const Vector2 at{-190.0f + 190.0f * static_cast<float>(i), i == 1 ? 355.0f : 335.0f};
    RectTransform& slot = kit.Ui("StarSlot" + N(i), &panel, {150, 150}, at);
    Picture(slot, "ui/star/off");
    RectTransform& star = kit.Ui("Star" + N(i), &slot, {170, 170}, {0, 0});
    Picture(star, "ui/star/on");
    star.localScale = {0.2f, 0.2f, 1};
    star.gameObject().SetActive(false);
    comp.Stars.emplace_back(star.gameObject());
  }

  GameObject& place = kit.Obj("GlassPlace", &panel.transform(),
                              {kGlassOnPanel.x - kGlassCentreInPlace.x * kPlaceScale,
                               kGlassOnPanel.y - kGlassCentreInPlace.y * kPlaceScale, 0});
  place.transform().localScale = {kPlaceScale, kPlaceScale, 1};
  comp.GlassPlace = &place.transform();

  // The customer who ordered, standing in the right half; a departure walks off the panel.
  CharacterChanger& customer = CustomerFigure::Build(kit.scene, panel, "Customer", {205, 20}, kCustomerScale);
  comp._CharacterChanger = &customer;
  comp.Customer = customer.gameObject().GetComponent<Animator>();

  comp.IngreBar = ScoreBar(kit, panel, "IngreBar", "Fruits", -262, "ui/bar/fill/orange");
  comp.DecorBar = ScoreBar(kit, panel, "DecorBar", "Topping", -352, "ui/bar/fill/pink");
  comp.Skillbar = ScoreBar(kit, panel, "Skillbar", "Skill", -442, "ui/bar/fill");

  mc.LevelCompObj = &panel.gameObject();
  mc.GlassPlace = &place;
  panel.gameObject().SetActive(false);
}

}  // namespace fp
