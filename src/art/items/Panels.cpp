// Pictures of the menu's panels: the wheel's coin prizes (a pile of coins with its amount),
// the light rays behind the wheel and the prize, the selection marker of the customize
// panel, the item tiles the panels lay their pictures on and the large panel frame.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;

// Digit strokes in a 40 x 64 box (only the digits the prizes need).
Path Digit(char d, float x, float y) {
  Path p;
  switch (d) {
    case '0': p.AddEllipse(x + 20, y + 32, 18, 30); break;
    case '1': p.MoveTo(x + 8, y + 14).LineTo(x + 24, y + 2).LineTo(x + 24, y + 62); break;
    case '2':
      p.MoveTo(x + 3, y + 16).CubicTo(x + 6, y - 4, x + 38, y - 2, x + 36, y + 18).CubicTo(x + 34, y + 32, x + 12, y + 44, x + 2, y + 62)
          .LineTo(x + 38, y + 62);
      break;
    case '5':
      p.MoveTo(x + 36, y + 2).LineTo(x + 8, y + 2).LineTo(x + 5, y + 28).CubicTo(x + 24, y + 18, x + 40, y + 28, x + 38, y + 44)
          .CubicTo(x + 36, y + 66, x + 8, y + 66, x + 2, y + 54);
      break;
    default: break;
  }
  return p;
}

void Amount(Canvas& c, const std::string& text, float cx, float top, float scale) {
  const float step = 46 * scale;
  const float x0 = cx - step * static_cast<float>(text.size()) / 2 + 3 * scale;
  c.Save();
  c.Translate(x0, top);
  c.Scale(scale, scale);
  for (std::size_t i = 0; i < text.size(); ++i) {
    Path d = Digit(text[i], static_cast<float>(i) * 46, 0);
    c.Stroke(d, Color::Hex(0x6A3A0A), 20.f);
    c.Stroke(d, Color::White(), 10.f);
  }
  c.Restore();
}

// A pile of `coins` coins (1 to 6) above the amount.
void CoinPrize(Canvas& c, int coins, const std::string& amount) {
  struct Spot { float x, y, r; };
  static constexpr Spot kSpots[] = {{80, 62, 34}, {52, 78, 28}, {108, 78, 28}, {30, 62, 22}, {130, 62, 22}, {80, 34, 24}};
  for (int i = coins - 1; i >= 0; --i) DrawCoin(c, kSpots[i].x, kSpots[i].y, kSpots[i].r);
  Amount(c, amount, 80, 106, amount.size() > 3 ? 0.62f : 0.7f);
}

// Soft rays of light from the centre, for the wheel's back and the prize.
void Rays(Canvas& c) {
  const float cx = 500, cy = 500;
  for (int i = 0; i < 16; ++i) {
    const float a0 = Deg(static_cast<float>(i) * 22.5f);
    Path ray;
    ray.AddPie(cx, cy, 500, a0, a0 + Deg(10));
    c.Fill(ray, Paint::Radial(cx, cy, 500, Color::Hex(0xFFF6C0, 0.85f), Color::Hex(0xFFE070, 0.f)));
  }
  c.FillCircle(cx, cy, 220, Paint::Radial(cx, cy, 220, Color::White(0.7f), Color::White(0.f)));
}

// The selected item's frame: a green rounded ring with a tick badge in the corner.
void Marker(Canvas& c) {
  const Color green = Color::Hex(0x55C94A);
  Path ring;
  ring.AddRoundRect(8, 8, 224, 224, 40);
  c.Stroke(ring, green.Darker(0.25f), 16.f);
  c.Stroke(ring, green, 10.f);
  Path badge;
  badge.AddCircle(200, 40, 32);
  toon::Body(c, badge, green, toon::Style(6.f, 0.12f, 0.5f));
  Path tick;
  tick.MoveTo(184, 40).LineTo(196, 53).LineTo(218, 28);
  c.Stroke(tick, Color::White(), 9.f);
}

// An item tile: a rounded card the panels lay a hand, machine, fruit or glass picture on.
void Tile(Canvas& c) {
  const Color tile = Color::Hex(0xFFF4E0);
  c.FillRoundRect(6, 12, 228, 222, 36, Color::Black(0.12f));
  Path card;
  card.AddRoundRect(4, 4, 232, 224, 36);
  c.Fill(card, Paint::Linear(0, 4, 0, 228, Color::White(), tile));
  c.Stroke(card, Color::Hex(0xD9B98A), 6.f);
}

// A locked tile's cover: a dusky veil over the tile with the padlock in the middle.
void LockedTile(Canvas& c) {
  c.FillRoundRect(4, 4, 232, 224, 36, Color::Hex(0x40335A, 0.6f));
  c.Save();
  c.Translate(60, 56);
  DrawPadlock(c);
  c.Restore();
}

}  // namespace

void AddPanels(ItemList& out) {
  out.push_back({"ui/prize/150", 160, 160, 0.5f, 0.5f, [](Canvas& c) { CoinPrize(c, 1, "150"); }});
  out.push_back({"ui/prize/1000", 160, 160, 0.5f, 0.5f, [](Canvas& c) { CoinPrize(c, 3, "1000"); }});
  out.push_back({"ui/prize/2000", 160, 160, 0.5f, 0.5f, [](Canvas& c) { CoinPrize(c, 6, "2000"); }});
  out.push_back({"ui/rays", 1000, 1000, 0.5f, 0.5f, Rays});
  out.push_back({"ui/marker", 240, 240, 0.5f, 0.5f, Marker});
  out.push_back({"ui/tile", 240, 240, 0.5f, 0.5f, Tile});
  out.push_back({"ui/tile/locked", 240, 240, 0.5f, 0.5f, LockedTile});
  out.push_back({"ui/panel/large", 1000, 1300, 0.5f, 0.5f, [](Canvas& c) { DrawPanel(c, 1000, 1300); }});
}

}  // namespace fp::art::items
