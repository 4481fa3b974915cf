// The eight press-hand skins: a cartoon hand coming down from the top of its 300 x 420 box,
// palm down, fingers pointing at the fruit; the press's version carries the sleeve up the arm. One parameterised drawing; each skin sets colours,
// sleeve, glove details and pattern.
#include <array>
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

enum class Kind { Bare, Glove, Rubber, Medical, Monster, Dotted, Mitt };

struct HandDef {
  Kind kind;
  Color skin;
  Color sleeve;
  Color accent;
};

const HandDef kHands[] = {
    {Kind::Bare, Color::Hex(0xFFD2B0), Color::Hex(0x4A90E2), Color::Hex(0xFFFFFF)},
    {Kind::Bare, Color::Hex(0x9A6440), Color::Hex(0xFF8A3D), Color::Hex(0xFFFFFF)},
    {Kind::Glove, Color::Hex(0xFFFFFF), Color::Hex(0xE8413C), Color::Hex(0xFFFFFF)},
    {Kind::Rubber, Color::Hex(0xFFD83B), Color::Hex(0xFFD83B), Color::Hex(0xF2B01E)},
    {Kind::Medical, Color::Hex(0x6EC6F5), Color::Hex(0xF4F7FB), Color::Hex(0x3A8FD0)},
    {Kind::Monster, Color::Hex(0x8CD35A), Color::Hex(0x7E4BB8), Color::Hex(0x4E2A6A)},
    {Kind::Dotted, Color::Hex(0xFF8FBF), Color::Hex(0xC94A8A), Color::Hex(0xFFFFFF)},
    {Kind::Mitt, Color::Hex(0xE8413C), Color::Hex(0x6B4A8A), Color::Hex(0xFFFFFF)},
};

struct HandShape {
  std::vector<Path> parts;  // arm, back of hand, fingers, thumb
  Path all;                 // union as one nonzero path
  std::vector<float> fingerX;
};

HandShape Shape(const HandDef& d) {
  HandShape h;
  const bool fat = d.kind == Kind::Glove || d.kind == Kind::Mitt;
  h.parts.push_back(Path().AddRoundRect(96, 0, 108, 240, 40));  // forearm
  Path back;
  back.MoveTo(88, 200).CubicTo(84, 240, 62, 270, 60, 310).LineTo(240, 310).CubicTo(238, 270, 216, 240, 212, 200).Close();
  h.parts.push_back(back);
  if (d.kind == Kind::Mitt) {
    h.parts.push_back(Path().AddRoundRect(62, 250, 176, 160, 80));
    h.parts.push_back(toon::Capsule(76, 256, 36, 330, 30));
  } else {
    const float xs[] = {88, 128, 170, 210};
    const float tips[] = {384, 404, 404, 384};
    const float r = fat ? 23.f : 19.f;
    for (int i = 0; i < 4; ++i) {
      h.fingerX.push_back(xs[i]);
      h.parts.push_back(toon::Capsule(xs[i] + (xs[i] - 150) * 0.02f, 290, xs[i] + (xs[i] - 150) * 0.12f, tips[i] - r, r));
    }
    h.parts.push_back(toon::Capsule(80, 250, 40, 318, fat ? 24.f : 20.f));
  }
  for (const Path& p : h.parts) h.all.Append(p);
  return h;
}

void Sleeve(Canvas& c, const HandDef& d) {
  switch (d.kind) {
    case Kind::Rubber: {
      // A long rubber cuff with a wavy rim instead of a sleeve.
      Path cuff;
      cuff.MoveTo(70, 0).LineTo(230, 0).LineTo(226, 150);
      for (int i = 0; i < 4; ++i) cuff.QuadTo(206 - static_cast<float>(i) * 40, 172, 186 - static_cast<float>(i) * 40, 150);
      cuff.LineTo(74, 150).Close();
      toon::Body(c, cuff, d.accent, toon::Style(6.f, 0.16f, 0.4f));
      break;
    }
    case Kind::Glove: {
      Path sleeve;
      sleeve.AddRoundRect(84, -20, 132, 130, 20);
      toon::Body(c, sleeve, d.sleeve, toon::Style(6.f, 0.16f, 0.f));
      Path cuff;
      cuff.MoveTo(78, 110).LineTo(222, 110).LineTo(236, 170).QuadTo(150, 186, 64, 170).Close();
      toon::Body(c, cuff, Color::White(), toon::Style(6.f, 0.14f, 0.4f));
      for (int i = 0; i < 3; ++i) {
        c.Stroke(Path().MoveTo(100 + static_cast<float>(i) * 50, 122).LineTo(96 + static_cast<float>(i) * 54, 168),
                 Color::Hex(0xB8BCC8), 3.f);
      }
      break;
    }
    case Kind::Monster: {
      Path sleeve;
      sleeve.MoveTo(70, -10).LineTo(230, -10).LineTo(232, 130).LineTo(210, 110).LineTo(190, 142).LineTo(168, 116)
          .LineTo(146, 146).LineTo(124, 114).LineTo(100, 140).LineTo(68, 118).Close();
      toon::Body(c, sleeve, d.sleeve, toon::Style(6.f, 0.16f, 0.f));
      break;
    }
    default: {
      Path sleeve;
      sleeve.AddRoundRect(74, -20, 152, 150, 24);
      toon::Body(c, sleeve, d.sleeve, toon::Style(6.f, 0.16f, 0.f));
      Path cuff;
      cuff.AddRoundRect(68, 110, 164, 40, 16);
      toon::Body(c, cuff, d.kind == Kind::Medical ? Color::Hex(0xDCE3EC) : d.sleeve.Darker(0.15f), toon::Style(6.f, 0.1f, 0.3f));
      if (d.kind == Kind::Medical) {
        c.FillCircle(196, 60, 10, Color::Hex(0x3A8FD0));
      } else {
        for (float x : {110.f, 190.f}) c.FillCircle(x, 130, 6, d.accent);
      }
      break;
    }
  }
}

void Hand(Canvas& c, const HandDef& d) {
  const HandShape h = Shape(d);
  const Color outline = d.kind == Kind::Glove ? Color::Hex(0x4A4A5E) : toon::OutlineOf(d.skin);
  // Outline every part first and fill after, so the silhouette reads as one shape.
  for (const Path& p : h.parts) c.Stroke(p, outline, 14.f);
  const Paint fill = Paint::Linear(60, 0, 240, 0, d.skin.Lighter(0.12f), d.skin.Darker(0.12f));
  for (const Path& p : h.parts) c.Fill(p, fill);
  c.Save();
  c.Clip(h.all);
  if (d.kind == Kind::Dotted) {
    for (int y = 0; y < 9; ++y)
      for (int x = 0; x < 7; ++x)
        c.FillCircle(40 + static_cast<float>(x) * 40 + ((y % 2) ? 20.f : 0.f), 150 + static_cast<float>(y) * 34, 9, Color::White(0.9f));
  } else if (d.kind == Kind::Mitt) {
    for (int y = 0; y < 12; ++y)
      for (int x = 0; x < 10; ++x)
        if ((x + y) % 2 == 0) c.FillRect(static_cast<float>(x) * 32, 140 + static_cast<float>(y) * 32, 32, 32, Color::White(0.85f));
  }
  // Shade on the right, gloss on the left.
  c.Fill(Path().AddRect(200, 0, 100, 420), d.skin.Darker(0.4f).WithAlpha(0.18f));
  toon::Gloss(c, 110, 240, 14, 40, 0.2f, 0.45f);
  c.Restore();
  // Creases between the fingers and knuckle marks.
  const Color crease = outline.WithAlpha(0.7f);
  for (size_t i = 1; i < h.fingerX.size(); ++i) {
    const float x = (h.fingerX[i - 1] + h.fingerX[i]) * 0.5f;
    c.Stroke(Path().MoveTo(x, 300).LineTo(x + (x - 150) * 0.1f, 372), crease, 4.f);
  }
  if (d.kind == Kind::Bare || d.kind == Kind::Monster) {
    for (float fx : h.fingerX) {
      const float tipY = (fx < 100 || fx > 200) ? 384.f : 404.f;
      const float nx = fx + (fx - 150) * 0.12f;
      if (d.kind == Kind::Monster) {
        c.Fill(Path().MoveTo(nx - 12, tipY - 20).LineTo(nx + 12, tipY - 20).LineTo(nx, tipY + 12).Close(), Color::Hex(0x4E2A6A));
      } else {
        c.FillRoundRect(nx - 8, tipY - 26, 16, 16, 7, d.skin.Lighter(0.35f).WithAlpha(0.8f));
      }
    }
  }
  if (d.kind == Kind::Glove) {
    for (int i = 0; i < 3; ++i) {
      const float x = 122 + static_cast<float>(i) * 28;
      c.Stroke(Path().MoveTo(x, 200).LineTo(x, 262), Color::Hex(0x4A4A5E), 5.f);
    }
  }
  if (d.kind == Kind::Monster) {
    for (const auto& w : {std::array<float, 3>{130, 250, 8}, std::array<float, 3>{180, 276, 6}, std::array<float, 3>{150, 190, 5}}) {
      c.FillCircle(w[0], w[1], w[2], d.skin.Darker(0.25f));
    }
  }
  if (d.kind == Kind::Medical) {
    c.Stroke(Path().MoveTo(100, 180).QuadTo(150, 196, 200, 180), d.accent.WithAlpha(0.5f), 4.f);
  }
  Sleeve(c, d);
}

// How far the press hand's sleeve reaches up beyond the hand's own box: enough that the arm
// comes from above the screen wherever the press stands.
constexpr float kArmLength = 1100;

// The hand with its sleeve (or cuff) carried on up the whole arm.
void PressHand(Canvas& c, const HandDef& d) {
  c.Save();
  c.Translate(0, kArmLength);
  Hand(c, d);
  c.Restore();
  const bool narrow = d.kind == Kind::Glove;
  const float x0 = narrow ? 84.f : (d.kind == Kind::Monster || d.kind == Kind::Rubber) ? 70.f : 74.f;
  const float x1 = 300.f - x0;
  const Color colour = d.kind == Kind::Rubber ? d.accent : d.sleeve;
  // Cut off below the sleeve's own top, so the long part carries on its outline without a seam.
  c.Save();
  c.Clip(Path().AddRect(0, 0, 300, kArmLength + 40));
  toon::Body(c, Path().AddRect(x0, -20, x1 - x0, kArmLength + 120), colour, toon::Style(6.f, 0.16f, 0.f));
  c.Restore();
}

}  // namespace

void AddHands(ItemList& out) {
  for (int i = 0; i < static_cast<int>(std::size(kHands)); ++i) {
    const HandDef* d = &kHands[i];
    const std::string base = "hand/" + std::to_string(i);
    out.push_back({base, 300, 420, 0.5f, 1.f, [d](Canvas& c) { Hand(c, *d); }});
    // The press: its fingertips 2.2 world units (96 reference pixels each) under its origin,
    // just over the fruit it carries.
    constexpr float kHeight = 420 + kArmLength;
    out.push_back({base + "/press", 300, kHeight, 0.5f, (kHeight - 16 - 2.2f * 96) / kHeight, [d](Canvas& c) { PressHand(c, *d); }});
    out.push_back({base + "/icon", 150, 150, 0.5f, 0.5f, [d](Canvas& c) {
                     Path disc;
                     disc.AddCircle(75, 75, 70);
                     c.Fill(disc, Paint::Linear(0, 5, 0, 145, Color::Hex(0xE3F1FF), Color::Hex(0xA9CFF5)));
                     c.Stroke(disc, Color::Hex(0x3F7FB8), 5.f);
                     c.Save();
                     c.Clip(disc);
                     c.Translate(75, 80);
                     c.Scale(0.36f);
                     c.Translate(-150, -250);
                     Hand(c, *d);
                     c.Restore();
                     c.Stroke(disc, Color::Hex(0x3F7FB8), 5.f);
                   }});
  }
}

}  // namespace fp::art::items
