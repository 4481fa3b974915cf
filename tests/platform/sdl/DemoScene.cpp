/*
 * Builds one fixed scene that brings many kinds of drawing together: tiled, masked, turned and
 * mirrored sprites, particles, and a canvas with filled images, outlined text and buttons. World
 * objects come first, then the optional extras, then the canvas. The helpers each make an object,
 * give it the common settings and return its component, so the builder sets only what is special;
 * the UI ones all go through AddUI. Sorting layers and orders, written out as plain numbers,
 * decide what covers what in the world, so a new object has to be fitted in among them.
 */
#include "DemoScene.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace fp::sdl::test {
namespace {

// The position is local: with a parent it counts from the parent, as the parts of the glass do.
SpriteRenderer& AddSprite(Scene& s, const std::string& name, const std::string& art, Vector3 pos, int order,
                          Transform* parent = nullptr) {
  GameObject& go = s.CreateObject(name, parent);
  go.transform().localPosition = pos;
  auto& sr = go.AddComponent<SpriteRenderer>();
  sr.sprite = Sprite::Named(art);
  sr.sortingOrder = order;
  return sr;
}

// Both anchors sit on one point, so sizeDelta is the element's size itself and pos is an offset
// from that point of the parent.
RectTransform& AddUI(Scene& s, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size) {
  GameObject& go = s.CreateUIObject(name, &parent);
  RectTransform& rt = *go.rectTransform();
  rt.anchorMin = rt.anchorMax = anchor;
  rt.sizeDelta = size;
  rt.set_anchoredPosition(pos);
  return rt;
}

Image& AddImage(Scene& s, const std::string& name, Transform& parent, Vector2 anchor, Vector2 pos, Vector2 size,
                const std::string& art) {
  RectTransform& rt = AddUI(s, name, parent, anchor, pos, size);
  auto& img = rt.gameObject().AddComponent<Image>();
  // With no art the sprite stays unset and the image is a plain rect in its colour, which the
  // note's dark panel relies on.
  if (!art.empty()) img.sprite = Sprite::Named(art);
  return img;
}

// Always centred on its parent; a caller wanting it elsewhere moves it afterwards, as the coin
// count does.
Text& AddText(Scene& s, const std::string& name, Transform& parent, Vector2 size, const std::string& text, int fontSize) {
  RectTransform& rt = AddUI(s, name, parent, {0.5f, 0.5f}, {0, 0}, size);
  auto& t = rt.gameObject().AddComponent<Text>();
  t.text = text;
  t.fontSize = fontSize;
  return t;
}

// Anchored to the middle of the parent's bottom edge. The label is a child of the picture and so
// moves with it; at 400 x 130 in 420 x 150 it leaves 10 free at each side when centred.
void AddButton(Scene& s, const std::string& name, Transform& parent, Vector2 pos, const std::string& art,
               const std::string& label, bool interactable) {
  Image& img = AddImage(s, name, parent, {0.5f, 0}, pos, {420, 150}, art);
  auto& b = img.gameObject().AddComponent<Button>();
  b.interactable = interactable;
  b.targetGraphic = &img;
  Text& t = AddText(s, name + "Label", img.transform(), {400, 130}, label, 64);
  t.outline = true;
}

}  // namespace

void BuildDemoScene(Scene& s, const DemoOptions& options) {
  auto& bg = AddSprite(s, "Background", "background/3", {0, 0, 0}, 0);
  // The layer, not the order, sets the background apart: the machine has order 0 too.
  bg.sortingLayerName = "Background";

  AddSprite(s, "Machine", "machine/0", {0, 3.2f, 0}, 0);
  auto& belt = AddSprite(s, "Belt", "machine/0/belt", {0, -1.6f, 0}, 1);
  // Tiled, the art repeats over the given size instead of stretching to it; the offset starts it
  // part of the way through a tile, so a wrapped piece gets drawn as well.
  belt.drawMode = SpriteDrawMode::Tiled;
  belt.size = {10, 0.83f};
  belt.material.SetTextureOffset("_MainTex", {0.3f, 0});

  // The glass is a group placed by its parent: the juice at -1.6 ends up at -6.8 in the world.
  // Orders 2 to 5 run back, juice, juice top, front, so the liquid lies between the two halves of
  // the glass.
  GameObject& glass = s.CreateObject("Glass");
  glass.transform().localPosition = {0, -5.2f, 0};
  AddSprite(s, "Back", "glass/0/back", {0, 0, 0}, 2, &glass.transform());
  auto& juice = AddSprite(s, "Juice", "juice/body", {0, -1.6f, 0}, 3, &glass.transform());
  juice.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  juice.color = {1, 0.55f, 0.1f, 0.95f};
  auto& top = AddSprite(s, "JuiceTop", "juice/top", {0, 0.85f, 0}, 4, &glass.transform());
  top.maskInteraction = SpriteMaskInteraction::VisibleInsideMask;
  top.color = {1, 0.7f, 0.3f, 1};
  // Both juice sprites show only inside this mask, so without it they would not be seen. It keeps
  // the glass's own position, in line with the back and front.
  GameObject& maskGo = s.CreateObject("Mask", &glass.transform());
  auto& mask = maskGo.AddComponent<SpriteMask>();
  mask.sprite = Sprite::Named("glass/0/mask");
  AddSprite(s, "Front", "glass/0/front", {0, 0, 0}, 5, &glass.transform());

  auto& orange = AddSprite(s, "Orange", "fruit/orange", {-3.6f, -2.6f, 0}, 6);
  orange.transform().localEulerAngles = {0, 0, 25};
  auto& banana = AddSprite(s, "Banana", "fruit/banana", {3.6f, -2.6f, 0}, 6);
  banana.flipX = true;
  banana.transform().localScale = {0.8f, 0.8f, 1};

  GameObject& streamGo = s.CreateObject("Stream");
  streamGo.transform().localPosition = {0, -1.0f, 0};
  streamGo.transform().localEulerAngles = {0, 0, 180};
  auto& stream = streamGo.AddComponent<ParticleSystem>();
  stream.startColor = {1, 0.6f, 0.1f, 1};
  stream.startColorAlt = {1, 0.8f, 0.2f, 1};
  stream.startSpeed = 4;
  stream.startSize = 0.35f;
  stream.spread = 10;
  stream.gravityModifier = 6;
  stream.startLifetime = 0.6f;
  // At 80 a second, each living 0.6 s, about 48 particles are in the air once the stream has
  // settled.
  stream.rateOverTime = 80;
  stream.sortingOrder = 4;  // over the juice, behind the glass front
  stream.playOnAwake = true;

  for (int i = 0; i < options.extraSprites; ++i) {
    static const char* kFruit[] = {"fruit/apple", "fruit/orange", "fruit/kiwi", "fruit/lemon", "fruit/cherry", "fruit/grape"};
    // Extras fill a grid of 11 columns and 18 rows, one unit apart. Number 13 goes to column 2,
    // row 1, at (-3, -7.5), as an orange. From number 198 on they start again at the first place
    // and pile up there.
    const float x = -5.0f + static_cast<float>(i % 11);
    const float y = -8.5f + static_cast<float>((i / 11) % 18);
    auto& sr = AddSprite(s, "Extra" + std::to_string(i), kFruit[i % 6], {x, y, 0}, 7);
    sr.transform().localScale = {0.4f, 0.4f, 1};
    // Neighbours get different angles, always whole degrees below 360: number 10 has 370, which
    // wraps to 10.
    if (options.turnExtras) sr.transform().localEulerAngles = {0, 0, static_cast<float>((i * 37) % 360)};
  }
  if (options.extraParticles > 0) {
    GameObject& confettiGo = s.CreateObject("Confetti");
    confettiGo.transform().localPosition = {0, 6, 0};
    auto& confetti = confettiGo.AddComponent<ParticleSystem>();
    confetti.sprite = Sprite::Named("ui/confetti");
    confetti.startColor = {1, 0.3f, 0.5f, 1};
    confetti.startColorAlt = {0.3f, 0.7f, 1, 1};
    confetti.spread = 180;
    confetti.randomSpin = true;
    confetti.startLifetime = 3;
    // The rate times the 3 s lifetime gives the number asked for: 300 particles need 100 a second.
    // The cap below is that same number, and it takes about 3 s to get there.
    confetti.rateOverTime = static_cast<float>(options.extraParticles) / 3.0f;
    confetti.maxParticles = options.extraParticles;
    confetti.gravityModifier = 1;
    confetti.playOnAwake = true;
    confetti.sortingOrder = 8;
  }

  Canvas& canvas = Canvas::Create(s, "Canvas");
  Transform& root = canvas.transform();
  // Anchored to the top right corner, so the negative offsets lead into the screen.
  Image& coinbar = AddImage(s, "CoinBar", root, {1, 1}, {-220, -90}, {360, 110}, "ui/coinbar");
  Text& coins = AddText(s, "Coins", coinbar.transform(), {220, 90}, "1250", 56);
  coins.rectTransform().set_anchoredPosition({40, 0});
  coins.alignment = TextAnchor::MiddleRight;

  Image& barBack = AddImage(s, "BarBack", root, {0.5f, 1}, {-120, -90}, {600, 60}, "ui/bar/back");
  Image& barFill = AddImage(s, "BarFill", barBack.transform(), {0.5f, 0.5f}, {0, 0}, {600, 60}, "ui/bar/fill");
  barFill.type = Image::Type::Filled;
  barFill.fillMethod = Image::FillMethod::Horizontal;
  // The fill is as large as its back and centred on it, so 0.6 shows 360 of its 600 units.
  barFill.fillAmount = 0.6f;

  Image& timer = AddImage(s, "Timer", root, {0, 1}, {110, -230}, {150, 150}, "ui/circle");
  timer.type = Image::Type::Filled;
  timer.fillMethod = Image::FillMethod::Radial360;
  timer.fillOrigin = 2;
  // 0.7 of the full turn, a sector of 252 degrees.
  timer.fillAmount = 0.7f;
  timer.color = {0.3f, 0.9f, 0.4f, 1};

  Image& note = AddImage(s, "Note", root, {0.5f, 1}, {0, -330}, {760, 170}, "");
  note.color = {0, 0, 0, 0.45f};
  Text& noteText = AddText(s, "NoteText", note.transform(), {720, 160},
                           "Squeeze the fruit into the glass and fill it up to the line!", 44);
  noteText.outline = true;
  noteText.color = {1, 0.95f, 0.6f, 1};

  // The centres are 460 apart and each button is 420 wide, which leaves a gap of 40. The second
  // can't be pressed, so the scene shows both states of a button.
  AddButton(s, "PlayButton", root, {-230, 150}, "ui/button/green", "PLAY", true);
  AddButton(s, "LockedButton", root, {230, 150}, "ui/button/orange", "LOCKED", false);
}

}  // namespace fp::sdl::test
