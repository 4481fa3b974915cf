// The reward screen's own pictures: the rays that shine behind a newly won fruit, the gold
// frame that shows the next fruit, the ribbon that carries the screen's title and the
// scrolling striped backdrop.
#include <cmath>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

void Shine(Canvas& c) {
  // Sixteen soft wedges around a warm glow, fading out towards the edge.
  const float cx = 350, cy = 350;
  toon::Glow(c, cx, cy, 250, Color::Hex(0xFFF1A8, 0.9f));
  for (int i = 0; i < 16; ++i) {
    const float a = Deg(static_cast<float>(i) * 22.5f);
    Path ray;
    ray.AddPie(cx, cy, 350, a - Deg(6), a + Deg(6));
    c.Fill(ray, Paint::Radial(cx, cy, 350, {{0.f, Color::Hex(0xFFF7C8, 0.95f)}, {0.5f, Color::Hex(0xFFD95A, 0.55f)},
                                             {1.f, Color::Hex(0xFFB627, 0.f)}}));
  }
  c.FillCircle(cx, cy, 90, Paint::Radial(cx, cy, 90, Color::White(0.9f), Color::White(0.f)));
}

void RewardFrame(Canvas& c) {
  // A square gold frame with a light inner card; the fruit sits inside it.
  const Color gold = Color::Hex(0xFFC83A);
  c.FillRoundRect(8, 18, 284, 280, 56, Color::Black(0.18f));
  Path outer;
  outer.AddRoundRect(6, 6, 288, 282, 56);
  c.Fill(outer, Paint::Linear(0, 6, 0, 288, Color::Hex(0xFFE680), gold.Darker(0.12f)));
  c.Stroke(outer, toon::OutlineOf(gold), 8.f);
  Path inner;
  inner.AddRoundRect(30, 30, 240, 234, 40);
  c.Fill(inner, Paint::Radial(150, 130, 170, Color::Hex(0xFFFFFF), Color::Hex(0xFFE9C2)));
  toon::InnerShade(c, inner, Color::Hex(0xC9A878, 0.4f), -5, -8);
  c.Stroke(inner, gold.Darker(0.3f), 5.f);
  toon::Gloss(c, 70, 40, 34, 10, -0.3f, 0.6f);
  // Four little sparkles at the corners.
  for (const Point& p : {Point{26, 26}, Point{274, 26}, Point{26, 268}, Point{274, 268}}) {
    c.Fill(toon::Star(p.x, p.y, 13, 4, 4, 0), Color::White(0.95f));
  }
}

void Ribbon(Canvas& c) {
  // A red banner with folded tails.
  const Color red = Color::Hex(0xF0484A);
  for (const float side : {-1.f, 1.f}) {
    const float x = side < 0 ? 0.f : 800.f;
    Path tail;
    tail.AddPolygon({{x, 60}, {x - side * 120, 60}, {x - side * 120, 160}, {x, 160}, {x - side * 40, 110}});
    toon::Body(c, tail, red.Darker(0.25f), toon::Style(6.f, 0.1f, 0.f));
  }
  Path band;
  band.MoveTo(90, 30).QuadTo(400, -6, 710, 30).LineTo(710, 140).QuadTo(400, 104, 90, 140).Close();
  toon::Body(c, band, red, toon::Style(7.f, 0.14f, 0.4f));
  c.Stroke(Path().MoveTo(110, 48).QuadTo(400, 14, 690, 48), Color::White(0.35f), 5.f);
}

void Backdrop(Canvas& c) {
  // Diagonal stripes in two purples, 90 apart along both axes, so the square tiles and
  // scrolls seamlessly.
  c.FillRect(0, 0, 540, 540, Color::Hex(0x6A4CC8));
  for (int k = -6; k < 12; ++k) {
    const float d = static_cast<float>(k) * 90.f;
    c.Fill(Path().AddPolygon({{d, 0}, {d + 45, 0}, {d + 45 - 540, 540}, {d - 540, 540}}), Color::Hex(0x7A5AD8));
  }
}

}  // namespace

void AddReward(ItemList& out) {
  out.push_back({"ui/shine", 700, 700, 0.5f, 0.5f, Shine});
  out.push_back({"ui/reward/frame", 300, 300, 0.5f, 0.5f, RewardFrame});
  out.push_back({"ui/ribbon", 800, 170, 0.5f, 0.5f, Ribbon});
  out.push_back({"ui/reward/backdrop", 540, 540, 0.5f, 0.5f, Backdrop});
}

}  // namespace fp::art::items
