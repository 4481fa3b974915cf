// Whipped-cream toppings (white, chocolate, strawberry, mint), their icons, and the cream
// dispenser that pours them.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

// Colours for one flavour. The base paints the three rolls and the tip, while Cream() deals the
// sprinkle colours out in turn, so all three need a value.
struct CreamDef {
  Color base;
  Color sprinkles[3];
};

// The row index is the flavour's number in its item names, so reordering rows changes what
// "cream/1" draws. AddCreams() hands out pointers into this table, which its static storage keeps
// valid.
const CreamDef kCreams[] = {
    {Color::Hex(0xFFFBF2), {Color::Hex(0xFF6F91), Color::Hex(0x6FC8F0), Color::Hex(0xFFD84A)}},
    {Color::Hex(0xB07A55), {Color::Hex(0xFFFFFF), Color::Hex(0xFF8FB1), Color::Hex(0x7FD8F5)}},
    {Color::Hex(0xFFB6CB), {Color::Hex(0xFFFFFF), Color::Hex(0xE8436E), Color::Hex(0xFFF08A)}},
    {Color::Hex(0xB4EDCF), {Color::Hex(0x6B3E26), Color::Hex(0xFFFFFF), Color::Hex(0x3FA96A)}},
};

// One roll of the swirl: a puffy band with a scalloped lower edge.
Path Roll(float cx, float y, float half, float h) {
  Path p;
  p.MoveTo(cx - half, y + h * 0.45f);
  p.CubicTo(cx - half, y - h * 0.35f, cx - half * 0.5f, y - h * 0.5f, cx, y - h * 0.5f);
  p.CubicTo(cx + half * 0.5f, y - h * 0.5f, cx + half, y - h * 0.35f, cx + half, y + h * 0.45f);
  const int bumps = 4;
  // The scallops run right to left because the top curves leave the pen at the right end. With cx
  // 150 and half 140, i = 4 goes from x 290 to 220, and i = 1 ends at x 10, back at the start.
  for (int i = bumps; i > 0; --i) {
    const float x1 = cx - half + 2 * half * static_cast<float>(i - 1) / bumps;
    const float x0 = cx - half + 2 * half * static_cast<float>(i) / bumps;
    // A quadratic curve gets only halfway to its control point: for y 124 and h 58 the bump
    // bottoms out near 158.8, not 167.5, so the curve stays within the 160-high box.
    p.QuadTo((x0 + x1) / 2, y + h * 0.75f, x1, y + h * 0.45f);
  }
  return p.Close();
}

void Cream(Canvas& c, const CreamDef& d) {
  toon::BodyStyle s = toon::Style(5.f, 0.14f, 0.5f);
  s.glossY = 0.3f;
  s.glossW = 0.12f;
  s.glossH = 0.1f;
  s.shadeDy = 0.2f;
  // Widest roll first, so the scallops of each later roll overlap the top of the one below it.
  toon::Body(c, Roll(150, 124, 140, 58), d.base, s);
  toon::Body(c, Roll(150, 88, 104, 52), d.base, s);
  toon::Body(c, Roll(150, 56, 68, 44), d.base, s);
  // The curled tip.
  Path tip;
  tip.MoveTo(118, 44).CubicTo(124, 16, 150, 4, 168, 8).CubicTo(152, 16, 150, 28, 182, 44).Close();
  toon::Body(c, tip, d.base, toon::Style(5.f, 0.12f, 0.f));
  // Sprinkles.
  const float bits[][3] = {{90, 96, 0.6f}, {130, 70, -0.4f}, {178, 64, 0.9f}, {212, 100, -0.8f},
                           {60, 128, 0.2f}, {240, 126, 0.5f}, {150, 108, 1.2f}, {110, 132, -1.f}};
  int k = 0;
  for (const auto& b : bits) {
    const Color sprinkle = d.sprinkles[k++ % 3];
    // Without this pair, each sprinkle's move and turn would add to the next one's. The pill is
    // centred on the origin, so it turns about its own middle.
    c.Save();
    c.Translate(b[0], b[1]);
    c.Rotate(b[2]);
    c.Fill(Path().AddRoundRect(-8, -3, 16, 6, 3), sprinkle);
    c.Restore();
  }
}

void Dispenser(Canvas& c) {
  const Color metal = Color::Hex(0xD9DEE6);
  const Color accent = Color::Hex(0xFF7AA2);
  // Head cap and trigger lever on top.
  Path lever;
  lever.MoveTo(190, 60).QuadTo(260, 40, 282, 96).LineTo(268, 104).QuadTo(248, 66, 196, 82).Close();
  toon::Body(c, lever, Color::Hex(0x5B6270), toon::Style(5.f, 0.1f, 0.3f));
  Path head;
  head.AddRoundRect(84, 40, 132, 80, 30);
  toon::Body(c, head, accent, toon::Style(6.f, 0.14f, 0.5f));
  // Canister.
  Path body;
  body.AddRoundRect(70, 110, 160, 280, 40);
  // The gradient runs across the canister's own width, x 70 to 230, so the white highlight at 0.3
  // falls at x 118.
  c.Fill(body, Paint::Linear(70, 0, 230, 0, {{0.f, metal.Darker(0.2f)}, {0.3f, Color::White()}, {0.55f, metal}, {1.f, metal.Darker(0.35f)}}));
  c.Stroke(body, Color::Hex(0x59606E), 6.f);
  // Label band.
  c.Save();
  // The band is 180 wide against the canister's 160, and the clip trims it to the metal's edge.
  c.Clip(body);
  c.FillRect(60, 200, 180, 90, accent);
  c.FillRect(60, 200, 180, 8, accent.Darker(0.2f));
  c.FillRect(60, 282, 180, 8, accent.Darker(0.2f));
  c.Restore();
  toon::Body(c, Path().AddCircle(150, 245, 30), Color::White(), toon::Style(4.f, 0.1f, 0.f));
  // A swirl on the label.
  c.Stroke(Path().MoveTo(132, 258).QuadTo(150, 266, 168, 258).MoveTo(136, 246).QuadTo(150, 252, 164, 244)
               .MoveTo(142, 234).QuadTo(152, 226, 158, 232),
           accent.Darker(0.15f), 5.f);
  // Neck and nozzle pointing down.
  Path neck;
  neck.AddRoundRect(116, 380, 68, 40, 10);
  toon::Body(c, neck, Color::Hex(0x8C95A5), toon::Style(5.f, 0.1f, 0.3f));
  Path nozzle;
  nozzle.MoveTo(124, 416).LineTo(176, 416).LineTo(162, 484).QuadTo(150, 494, 138, 484).Close();
  toon::Body(c, nozzle, accent, toon::Style(5.f, 0.14f, 0.4f));
  for (int i = 0; i < 3; ++i) {
    const float x = 138.f + static_cast<float>(i) * 12.f;
    // Each groove leans a fifth of the way towards x 150 to follow the taper: 138 ends at 140.4,
    // and 162 at 159.6.
    c.Stroke(Path().MoveTo(x, 424).LineTo(x + (150 - x) * 0.2f, 478), accent.Darker(0.3f), 3.f);
  }
}

}  // namespace

void AddCreams(ItemList& out) {
  for (int i = 0; i < static_cast<int>(std::size(kCreams)); ++i) {
    const CreamDef* d = &kCreams[i];
    const std::string base = "cream/" + std::to_string(i);
    // The callback copies the pointer, not the loop variable, so it can run long after this
    // function returns.
    out.push_back({base, 300, 160, 0.5f, 0.5f, [d](Canvas& c) { Cream(c, *d); }});
    out.push_back({base + "/icon", 150, 150, 0.5f, 0.5f, [d](Canvas& c) {
                     Path disc;
                     disc.AddCircle(75, 75, 70);
                     c.Fill(disc, Paint::Linear(0, 5, 0, 145, Color::Hex(0xFFE9F1), Color::Hex(0xF7B2CA)));
                     c.Stroke(disc, Color::Hex(0xC95C86), 5.f);
                     c.Save();
                     c.Translate(10, 36);
                     // This shrinks the 300 x 160 cream to 130 x 69.3. Placed at (10, 36), it ends
                     // near y 105, just below the cup's rim at 104, so the cup hides its bottom
                     // edge.
                     c.Scale(130.f / 300.f);
                     Cream(c, *d);
                     c.Restore();
                     // A little cup under the cream.
                     Path cup;
                     cup.MoveTo(34, 104).LineTo(116, 104).LineTo(106, 128).QuadTo(75, 134, 44, 128).Close();
                     toon::Body(c, cup, Color::Hex(0x6FC3F0), toon::Style(4.f, 0.12f, 0.3f));
                   }});
  }
  out.push_back({"cream/machine", 300, 500, 0.5f, 0.5f, Dispenser});
}

}  // namespace fp::art::items
