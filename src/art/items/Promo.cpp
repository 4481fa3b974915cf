// The cross-promotion window: its card with a ribbon for the title, the frame the promoted
// app's icon sits in, the tile shown until an icon is there, and the round top-bar button
// (a game pad) that opens the window.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::kPi;

// These four colours are shared by several pictures of the window, so changing one shifts the look
// of more than a single picture: the gold, for instance, is in the sparkles and in the icon frame.
const Color kInk = Color::Hex(0x2E3A6A);
const Color kTeal = Color::Hex(0x27B6AE);
const Color kRibbon = Color::Hex(0xFF6B4A);
const Color kGold = Color::Hex(0xFFC53A);

// A game pad centred at (cx, cy), `w` wide: body, cross on the left, four buttons on the right.
void GamePad(Canvas& c, float cx, float cy, float w, Color body) {
  // The height follows from the width, so callers choose just one size: the placeholder's w of
  // 260.4 gives h of about 151. The grips end at cy + 0.48 h, inside the half height that the
  // gradient spans.
  const float h = w * 0.58f;
  Path pad;
  pad.AddRoundRect(cx - w / 2, cy - h / 2, w, h * 0.78f, h * 0.38f);
  pad.AddCircle(cx - w * 0.30f, cy + h * 0.12f, h * 0.36f);
  pad.AddCircle(cx + w * 0.30f, cy + h * 0.12f, h * 0.36f);
  c.Save();
  c.Translate(0, w * 0.04f);
  c.Fill(pad, Color::Black(0.2f));
  c.Restore();
  // Stroked before the fill, which then hides the inner half of the line and the places where the
  // round grips cross the body. What stays visible outside is 0.045 w.
  c.Stroke(pad, kInk, w * 0.09f);
  c.Fill(pad, Paint::Linear(0, cy - h / 2, 0, cy + h / 2, body.Lighter(0.25f), body));
  // The unit for the controls. A cross arm is 4.4 s long and 1.4 s thick, set back by half of that
  // on both axes so that the two bars meet at (dx, dy).
  const float s = w * 0.07f;
  const float dx = cx - w * 0.26f, dy = cy - h * 0.02f;
  c.FillRoundRect(dx - s * 2.2f, dy - s * 0.7f, s * 4.4f, s * 1.4f, s * 0.4f, kInk);
  c.FillRoundRect(dx - s * 0.7f, dy - s * 2.2f, s * 1.4f, s * 4.4f, s * 0.4f, kInk);
  const float bx = cx + w * 0.26f, by = dy;
  const Color dots[] = {Color::Hex(0xE8413C), Color::Hex(0xFFD23A), Color::Hex(0x3D8FE0), Color::Hex(0x5DBB6A)};
  // Offsets in units of s, in the order top, right, bottom, left, paired by index with the
  // colours. Neighbours are about 2.26 s apart and 1.7 s wide, which leaves a gap between them.
  const float at[][2] = {{0, -1.6f}, {1.6f, 0}, {0, 1.6f}, {-1.6f, 0}};
  for (int i = 0; i < 4; ++i) c.FillCircle(bx + at[i][0] * s, by + at[i][1] * s, s * 0.85f, dots[i]);
}

void Sparkle(Canvas& c, float cx, float cy, float r, Color col) {
  c.Fill(toon::Star(cx, cy, r, r * 0.28f, 4, 0), col);
}

void Window(Canvas& c) {
  const float w = 900, h = 1200;
  // Reaches down to 1200 while the card ends at 1190, so a strip of 10 shows below it.
  c.FillRoundRect(10, 40, w - 20, h - 40, 70, Color::Black(0.18f));
  Path outer;
  outer.AddRoundRect(0, 24, w, h - 34, 70);
  c.Fill(outer, Paint::Linear(0, 24, 0, h, kTeal.Lighter(0.25f), kTeal.Darker(0.15f)));
  c.Stroke(outer, toon::OutlineOf(kTeal), 9.f);
  Path inner;
  inner.AddRoundRect(34, 190, w - 68, h - 260, 46);
  c.Fill(inner, Paint::Linear(0, 190, 0, h - 70, Color::Hex(0xFFFDF6), Color::Hex(0xFFF0DA)));
  // Negative offsets put the shade along the top and left edges, which makes the inner card look
  // sunk into the teal one.
  toon::InnerShade(c, inner, Color::Hex(0xC9A878, 0.3f), -6, -10);
  c.Stroke(inner, kTeal.Darker(0.3f), 5.f);
  // Soft rays behind where the icon sits.
  c.Save();
  // The rays reach 520 from (450, 560), past the card's sides at 34 and 866, so without the clip
  // they would run over the teal border.
  c.Clip(inner);
  for (int i = 0; i < 12; ++i) {
    const float a0 = 2 * kPi * static_cast<float>(i) / 12.f, a1 = a0 + kPi / 14.f;
    Path ray;
    ray.AddPie(w / 2, 560, 520, a0, a1);
    c.Fill(ray, Color::Hex(0xFFD98A, 0.28f));
  }
  c.Restore();
  // The ribbon across the top, its folded ends tucked behind it.
  const float ry = 58, rh = 130;
  // Drawn before the ribbon, whose ends at 110 and 790 cover the tails' inner ends at 150 and 750.
  // The sign also turns the notch inwards: 24 becomes 58 on the left and 876 becomes 842 on the
  // right.
  for (const float side : {-1.f, 1.f}) {
    const float near = side < 0 ? 150 : w - 150, far = side < 0 ? 24 : w - 24;
    Path tail;
    tail.MoveTo(near, ry + 34).LineTo(far, ry + 34).LineTo(far - side * 34, ry + 34 + rh / 2)
        .LineTo(far, ry + 34 + rh).LineTo(near, ry + 34 + rh).Close();
    c.Fill(tail, kRibbon.Darker(0.3f));
    c.Stroke(tail, toon::OutlineOf(kRibbon), 6.f);
  }
  Path ribbon;
  ribbon.AddRoundRect(110, ry, w - 220, rh, 26);
  c.Fill(ribbon, Paint::Linear(0, ry, 0, ry + rh, kRibbon.Lighter(0.2f), kRibbon.Darker(0.08f)));
  c.FillRoundRect(140, ry + 14, w - 280, 30, 15, Color::White(0.3f));
  c.Stroke(ribbon, toon::OutlineOf(kRibbon), 7.f);
  Sparkle(c, 90, 250, 26, kGold);
  Sparkle(c, w - 96, 300, 34, kGold);
  Sparkle(c, w - 140, h - 200, 22, Color::White(0.9f));
  Sparkle(c, 120, h - 260, 30, kGold);
}

void Frame(Canvas& c) {
  const float s = 520;
  toon::SoftShadow(c, s / 2, s - 28, s * 0.42f, 26, 0.25f);
  Path bezel;
  bezel.AddRoundRect(10, 6, s - 20, s - 28, 96);
  c.Fill(bezel, Paint::Linear(0, 6, 0, s - 22, kGold.Lighter(0.35f), kGold.Darker(0.2f)));
  c.Stroke(bezel, toon::OutlineOf(kGold), 8.f);
  Path well;
  // Leaves a gold band of 34 on all four sides of the well, since the bezel spans 10 to 510 across
  // and 6 to 498 down.
  well.AddRoundRect(44, 40, s - 88, s - 96, 70);
  c.Fill(well, Color::Hex(0xFFFFFF));
  c.Stroke(well, kGold.Darker(0.35f), 5.f);
  c.FillRoundRect(60, 18, s - 120, 16, 8, Color::White(0.45f));
}

void Placeholder(Canvas& c) {
  const float s = 420;
  Path tile;
  tile.AddRoundRect(0, 0, s, s, 64);
  c.Fill(tile, Paint::Linear(0, 0, 0, s, Color::Hex(0xDDE7F7), Color::Hex(0xB9C9EA)));
  GamePad(c, s / 2, s / 2, s * 0.62f, Color::Hex(0x8E9CC4));
}

void Opener(Canvas& c) {
  const float s = 150;
  const Color col = Color::Hex(0x8B5CF0);
  c.FillCircle(s / 2, s / 2 + 6, s / 2 - 4, col.Darker(0.35f));
  Path face;
  face.AddCircle(s / 2, s / 2, s / 2 - 6);
  c.Fill(face, Paint::Linear(0, 0, 0, s, col.Lighter(0.3f), col));
  c.Stroke(face, toon::OutlineOf(col), 5.f);
  toon::Gloss(c, s * 0.36f, s * 0.26f, s * 0.2f, s * 0.08f, -0.6f, 0.4f);
  GamePad(c, s / 2, s / 2 + 4, s * 0.62f, Color::White());
  Sparkle(c, s * 0.82f, s * 0.2f, 16, kGold);
}

}  // namespace

// The sizes here repeat the constants inside the drawing functions, such as 900 by 1200 in Window.
// Change both together or the picture no longer fits its canvas.
void AddPromo(ItemList& out) {
  out.push_back({"ui/promo/window", 900, 1200, 0.5f, 0.5f, Window});
  out.push_back({"ui/promo/frame", 520, 520, 0.5f, 0.5f, Frame});
  out.push_back({"ui/promo/placeholder", 420, 420, 0.5f, 0.5f, Placeholder});
  out.push_back({"ui/promo/opener", 150, 150, 0.5f, 0.5f, Opener});
}

}  // namespace fp::art::items
