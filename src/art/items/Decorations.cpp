// Glass decorations (lemon slice, orange wedge, cherry pick, umbrella, straw, mint, strawberry
// half, pineapple wedge) and their picker icons.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

// Draws a wheel or a wedge from angle a0 to a1 in radians, layered from the outside in: rind at r,
// pith at 0.86 r, flesh at 0.78 r, then gloss and outline. Angles grow clockwise on screen because
// y points down, so 0 to kPi is the lower half with its flat cut on top.
void CitrusWheel(Canvas& c, float cx, float cy, float r, Color rind, Color flesh, float a0, float a1) {
  // The small tolerance lets a full turn count as full despite float rounding. A pie of 2 pi would
  // add straight edges from the centre to the rim.
  const bool full = a1 - a0 >= 2 * kPi - 1e-3f;
  Path outer;
  if (full) outer.AddCircle(cx, cy, r);
  else outer.AddPie(cx, cy, r, a0, a1);
  toon::Body(c, outer, rind, toon::Style(5.f, 0.12f, 0.f));
  Path pith;
  if (full) pith.AddCircle(cx, cy, r * 0.86f);
  else pith.AddPie(cx, cy, r * 0.86f, a0, a1);
  c.Fill(pith, Color::Hex(0xFFF8E6));
  // Both counts give segments of 36 degrees for the spans used here: 360 / 10 and 180 / 5.
  const int segs = full ? 10 : 5;
  for (int i = 0; i < segs; ++i) {
    const float s0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(segs);
    const float s1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(segs);
    const float pad = 0.06f;
    Path seg;
    const float rr = r * 0.78f;
    // The tip sits 8% of r out along the segment's middle angle, and the arc loses 0.06 rad at
    // each end, so pith shows between neighbours and at the centre.
    seg.MoveTo(cx + std::cos((s0 + s1) / 2) * r * 0.08f, cy + std::sin((s0 + s1) / 2) * r * 0.08f);
    seg.AddArc(cx, cy, rr, rr, s0 + pad, s1 - pad, true);
    seg.Close();
    c.Fill(seg, Paint::Radial(cx, cy, rr, flesh.Lighter(0.35f), flesh));
  }
  c.Save();
  c.Clip(outer);
  toon::Gloss(c, cx - r * 0.4f, cy - r * 0.45f, r * 0.3f, r * 0.12f, -0.6f, 0.5f);
  c.Restore();
  // Stroked after Restore, or the clip would cut off the outer half of the line. It comes last
  // because a wedge's pith runs right up to the straight cut.
  c.Stroke(outer, toon::OutlineOf(rind), 5.f);
}

void LemonSlice(Canvas& c) { CitrusWheel(c, 75, 75, 62, Color::Hex(0xFFD92E), Color::Hex(0xFFEB6B), 0, 2 * kPi); }

void OrangeWedge(Canvas& c) {
  // Moving first and rotating second turns the wedge about its own centre. The transform is left
  // on the canvas, so a caller that draws afterwards needs its own Save and Restore.
  c.Translate(75, 48);
  c.Rotate(Deg(-10));
  CitrusWheel(c, 0, 0, 70, Color::Hex(0xFF8F1A), Color::Hex(0xFFA53A), 0, kPi);
}

void CherryPick(Canvas& c) {
  // Cocktail pick.
  c.Stroke(Path().MoveTo(40, 130).LineTo(112, 22), Color::Hex(0x8A5A32), 9.f);
  // The 5 wide stroke over the 9 wide one leaves a dark edge of 2 units on each side.
  c.Stroke(Path().MoveTo(40, 130).LineTo(112, 22), Color::Hex(0xE8C48A), 5.f);
  c.Fill(toon::Star(112, 22, 14, 6, 5), Color::Hex(0x45B3E8));
  c.Stroke(toon::Star(112, 22, 14, 6, 5), Color::Hex(0x25628A), 3.f);
  DrawFruit(c, 10, 68, 82, 110);
}

void Umbrella(Canvas& c) {
  const Color canopy = Color::Hex(0xFF5C8A);
  c.Stroke(Path().MoveTo(78, 40).LineTo(70, 140), Color::Hex(0x8A5A32), 8.f);
  c.Stroke(Path().MoveTo(78, 40).LineTo(70, 140), Color::Hex(0xF3D9A8), 4.f);
  Path top;
  top.MoveTo(8, 70).QuadTo(20, 14, 78, 10).QuadTo(136, 14, 146, 70);
  // Scalloped rim.
  for (int i = 4; i > 0; --i) {
    // The canopy curve ended at the right corner, so the rim runs back from right to left: i = 4
    // goes from x 146 to 111.5, and i = 1 ends at x 8, where the path began.
    const float x1 = 8 + 138.f * static_cast<float>(i - 1) / 4.f, x0 = 8 + 138.f * static_cast<float>(i) / 4.f;
    top.QuadTo((x0 + x1) / 2, 54, x1, 70);
  }
  top.Close();
  toon::Body(c, top, canopy, toon::Style(5.f, 0.14f, 0.45f));
  c.Save();
  c.Clip(top);
  for (int i = 0; i < 4; ++i) {
    if (i % 2) continue;
    const float x0 = 8 + 138.f * static_cast<float>(i) / 4.f, x1 = 8 + 138.f * static_cast<float>(i + 1) / 4.f;
    Path rib;
    // The panel reaches y 72, below the rim at 70, and the clip trims it to the scallops.
    rib.MoveTo(78, 10).LineTo(x0, 72).LineTo(x1, 72).Close();
    c.Fill(rib, Color::Hex(0xFFD3E1, 0.9f));
  }
  c.Restore();
  for (int i = 1; i < 4; ++i) {
    // The seams land on the inner scallop points, x 42.5, 77 and 111.5, so they must use the same
    // division as the rim.
    const float x = 8 + 138.f * static_cast<float>(i) / 4.f;
    c.Stroke(Path().MoveTo(78, 12).LineTo(x, 66), toon::OutlineOf(canopy).WithAlpha(0.6f), 3.f);
  }
  c.Stroke(top, toon::OutlineOf(canopy), 5.f);
  c.FillCircle(78, 10, 6, Color::Hex(0xFFE066));
}

void Straw(Canvas& c) {
  Path straw;
  straw.MoveTo(40, 146).LineTo(52, 48).QuadTo(56, 26, 78, 22).LineTo(128, 16);
  StrokeStyle s;
  s.width = 22.f;
  s.cap = LineCap::Butt;
  s.join = LineJoin::Round;
  // Copied once cap and join are set, so both strokes share their shape; 30 against 22 leaves 4
  // units of outline on each side.
  StrokeStyle o = s;
  o.width = 30.f;
  c.Stroke(straw, Color::Hex(0x8E1E3A), o);
  c.Stroke(straw, Color::White(), s);
  // Red bands across the straw.
  c.Save();
  // Clips to the 22 wide stroke, which keeps the bands off the dark outline.
  c.ClipStroke(straw, s);
  for (int i = -2; i < 9; ++i) {
    const float off = static_cast<float>(i) * 26.f;
    // Each slanted band is 12 high and repeats every 26, leaving 14 of white. The loop overshoots
    // both ends of the straw so that no stretch goes without bands.
    c.Fill(Path().AddPolygon({{0, 150 - off}, {150, 90 - off}, {150, 78 - off}, {0, 138 - off}}), Color::Hex(0xF03A5F));
  }
  c.Restore();
  c.Stroke(Path().MoveTo(34, 140).LineTo(45, 52), Color::White(0.7f), 4.f);
}

void Mint(Canvas& c) {
  const Color leaf = Color::Hex(0x3DBE6A);
  c.Stroke(Path().MoveTo(75, 140).QuadTo(72, 90, 78, 50), Color::Hex(0x2E8A4A), 7.f);
  // Each row holds the leaf's base x and y, its tip x and y, and the last argument of toon::Leaf.
  // Row order is paint order, so later leaves cover earlier ones.
  const float leaves[][5] = {{74, 70, 20, 30, 0.34f}, {76, 72, 132, 36, 0.34f}, {76, 48, 70, 6, 0.36f},
                             {74, 104, 28, 88, 0.34f}, {74, 106, 122, 92, 0.34f}};
  for (const auto& l : leaves) {
    const Path p = toon::Leaf(l[0], l[1], l[2], l[3], l[4]);
    toon::Body(c, p, leaf, toon::Style(5.f, 0.14f, 0.35f));
    c.Stroke(Path().MoveTo(l[0], l[1]).LineTo(l[0] + (l[2] - l[0]) * 0.8f, l[1] + (l[3] - l[1]) * 0.8f),
             Color::Hex(0x1F7A3E, 0.6f), 3.f);
  }
}

void StrawberryHalf(Canvas& c) {
  const Color skin = Color::Hex(0xEE3344);
  Path outer;
  outer.MoveTo(75, 36).CubicTo(120, 26, 142, 60, 130, 92).CubicTo(118, 122, 90, 142, 75, 144)
      .CubicTo(60, 142, 32, 122, 20, 92).CubicTo(8, 60, 30, 26, 75, 36).Close();
  toon::Body(c, outer, skin, toon::Style(5.f, 0.1f, 0.f));
  Path inner;
  inner.MoveTo(75, 46).CubicTo(112, 38, 128, 64, 120, 90).CubicTo(110, 116, 88, 132, 75, 134)
      .CubicTo(62, 132, 40, 116, 30, 90).CubicTo(22, 64, 38, 38, 75, 46).Close();
  c.Fill(inner, Paint::Radial(75, 80, 60, Color::Hex(0xFFE3E6), Color::Hex(0xFF7E8E)));
  c.Fill(Path().MoveTo(75, 50).CubicTo(90, 70, 86, 110, 75, 128).CubicTo(64, 110, 60, 70, 75, 50).Close(),
         Color::Hex(0xFFF4F4, 0.9f));
  for (int i = 0; i < 8; ++i) {
    const float a = Deg(200.f + static_cast<float>(i) * 20.f);
    // Subtracting the sine flips the arc: 200 to 340 degrees puts the seeds in a U along the lower
    // flesh, from y 101 at the ends down to about 125.
    c.FillEllipse(75 + std::cos(a) * 46, 88 - std::sin(a) * 38, 2.5f, 4, Color::Hex(0xFFE27A));
  }
  for (int i = 0; i < 5; ++i) {
    // Steps of 35 degrees from -160 to -20 are symmetric about -90, straight up, so the middle
    // leaf's tip is at (75, 8).
    const float a = Deg(-160.f + static_cast<float>(i) * 35.f);
    toon::Body(c, toon::Leaf(75, 36, 75 + std::cos(a) * 40, 30 + std::sin(a) * 22, 0.3f), Color::Hex(0x4FAE3A),
               toon::Style(4.f, 0.1f, 0.f));
  }
}

void PineappleWedge(Canvas& c) {
  const Color flesh = Color::Hex(0xFFD84A);
  Path wedge;
  wedge.MoveTo(16, 60).QuadTo(75, 30, 134, 60).LineTo(75, 140).Close();
  Path rind;
  rind.MoveTo(10, 58).QuadTo(75, 22, 140, 58).LineTo(136, 70).QuadTo(75, 38, 14, 70).Close();
  toon::Body(c, wedge, flesh, toon::Style(5.f, 0.12f, 0.4f));
  c.Save();
  c.Clip(wedge);
  for (int i = 0; i < 3; ++i) c.FillEllipse(75, 80 + static_cast<float>(i) * 18, 4, 6, Color::Hex(0xF0B030, 0.7f));
  c.Restore();
  toon::Body(c, rind, Color::Hex(0xC98A2A), toon::Style(4.f, 0.f, 0.f));
  for (int i = 0; i < 4; ++i) {
    const float a = Deg(-130.f + static_cast<float>(i) * 26.f);
    toon::Body(c, toon::Leaf(75, 38, 75 + std::cos(a) * 50, 38 + std::sin(a) * 34, 0.22f), Color::Hex(0x3FA14A),
               toon::Style(4.f, 0.1f, 0.f));
  }
}

using DecoFn = void (*)(Canvas&);
// The position in this table becomes the number in the item name, so LemonSlice is deco/0. Append
// new entries at the end; inserting or reordering renames the others.
constexpr DecoFn kDecos[] = {LemonSlice, OrangeWedge, CherryPick, Umbrella, Straw, Mint, StrawberryHalf, PineappleWedge};

}  // namespace

// Adds two items per decoration, the bare drawing and an icon on a disc, both using the same
// function in a 150 by 150 box.
void AddDecorations(ItemList& out) {
  for (int i = 0; i < static_cast<int>(std::size(kDecos)); ++i) {
    const DecoFn fn = kDecos[i];
    const std::string base = "deco/" + std::to_string(i);
    out.push_back({base, 150, 150, 0.5f, 0.5f, [fn](Canvas& c) { fn(c); }});
    out.push_back({base + "/icon", 150, 150, 0.5f, 0.5f, [fn](Canvas& c) {
                     Path disc;
                     disc.AddCircle(75, 75, 70);
                     c.Fill(disc, Paint::Linear(0, 5, 0, 145, Color::Hex(0xFFF4D6), Color::Hex(0xFFD98A)));
                     c.Stroke(disc, Color::Hex(0xD9962E), 5.f);
                     c.Save();
                     // The three calls shrink the drawing about the box centre: x 0 lands on 16.5
                     // and x 150 on 133.5. Without the two moves it would shrink towards the top
                     // left corner.
                     c.Translate(75, 75);
                     c.Scale(0.78f);
                     c.Translate(-75, -75);
                     fn(c);
                     c.Restore();
                   }});
  }
}

}  // namespace fp::art::items
