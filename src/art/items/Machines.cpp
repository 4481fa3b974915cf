// The six juicer machines (each its own colour and silhouette), their conveyor belts, the
// cutter blade, and the press hands that machines 3 and 5 bring along.
//
// Every machine shares one layout in its 700 x 900 box so the game can place the fruit, the
// blade and the glass the same way: the hopper mouth at the top centre (y ~120-260), the
// chamber window in the middle (x 200-500, y 270-700), the outlet nozzle below it (y ~720-820).
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

// Default base metal for ChromePaint and Bolt. Industrial, Wooden and Space pass a base of their
// own where the metal should be darker, brassy or more silvery.
const Color kChrome = Color::Hex(0xD5DCE6);
const Color kRubber = Color::Hex(0x3A3F4B);

Paint ChromePaint(float x0, float x1, Color base = kChrome) {
  return Paint::Linear(x0, 0, x1, 0, {{0.f, base.Darker(0.3f)}, {0.22f, Color::White()}, {0.5f, base},
                                      {0.8f, base.Darker(0.2f)}, {1.f, base.Darker(0.4f)}});
}

// Takes the gradient's ends from the path's bounds, so the highlight sits at the same relative
// place on a narrow rod and a wide trim band. Two stacked pieces with the same x range therefore
// shine as one.
void Chrome(Canvas& c, const Path& p, float outline = 5.f) {
  const Box b = p.Bounds();
  c.Fill(p, ChromePaint(b.x0, b.x1));
  c.Stroke(p, Color::Hex(0x5A6272), outline);
}

void Bolt(Canvas& c, float x, float y, float r, Color base = kChrome) {
  Path p;
  p.AddCircle(x, y, r);
  // The bright centre is shifted up and left by 0.4 r, and the radius of 1.6 r keeps the darkest
  // tone near the lower right edge.
  c.Fill(p, Paint::Radial(x - r * 0.4f, y - r * 0.4f, r * 1.6f, Color::White(), base.Darker(0.25f)));
  c.Stroke(p, Color::Hex(0x5A6272), 2.5f);
  c.Stroke(Path().MoveTo(x - r * 0.5f, y).LineTo(x + r * 0.5f, y), Color::Hex(0x5A6272), 2.5f);
}

// The chamber the fruit travels through: a glassy panel in a frame.
void Window(Canvas& c, const Path& shape, Color frame) {
  // The bounds drive the gradient and both light streaks, so they scale with the window. In
  // Classic, x 200 to 500, the wide streak runs from 236-296 at the bottom to 326-386 at the top.
  const Box b = shape.Bounds();
  // Both strokes are centred on the edge and the glass fill then hides their inner halves. What
  // stays visible is 13 of frame plus 4 of outline, so a window reaches 17 beyond its path on each
  // side.
  c.Stroke(shape, toon::OutlineOf(frame), 34.f);
  c.Stroke(shape, frame, 26.f);
  c.Fill(shape, Paint::Linear(0, b.y0, 0, b.y1, Color::Hex(0xE9F6FF), Color::Hex(0xB6D3EA)));
  toon::InnerShade(c, shape, Color::Hex(0x5C7FA3, 0.35f), -8, -10);
  // The streaks are cut straight at the bounds' top and bottom, so without the clip they could
  // spill over rounded corners. The clip ends before the last thin stroke, which would otherwise
  // lose its outer half.
  c.Save();
  c.Clip(shape);
  c.Fill(Path().AddPolygon({{b.x0 + b.W() * 0.12f, b.y1}, {b.x0 + b.W() * 0.32f, b.y1}, {b.x0 + b.W() * 0.62f, b.y0},
                            {b.x0 + b.W() * 0.42f, b.y0}}),
         Color::White(0.45f));
  c.Fill(Path().AddPolygon({{b.x0 + b.W() * 0.38f, b.y1}, {b.x0 + b.W() * 0.44f, b.y1}, {b.x0 + b.W() * 0.74f, b.y0},
                            {b.x0 + b.W() * 0.68f, b.y0}}),
         Color::White(0.35f));
  c.Restore();
  c.Stroke(shape, Color::Hex(0x4A5A70, 0.5f), 3.f);
}

// Funnel mouth at the top centre: a rim ellipse over a tapering throat.
void Hopper(Canvas& c, float top, float topHalf, float neckHalf, float bottom, Color col, bool chrome) {
  // The funnel is mirrored about x 350, the middle of the machine box. Classic's 180 and 150 give
  // a mouth from 170 to 530 at y 120, narrowing to 200 to 500 at y 240. With chrome set, col is
  // ignored.
  Path throat;
  throat.MoveTo(350 - topHalf, top).LineTo(350 + topHalf, top).LineTo(350 + neckHalf, bottom).LineTo(350 - neckHalf, bottom).Close();
  if (chrome) Chrome(c, throat);
  else toon::Body(c, throat, col, toon::Style(6.f, 0.16f, 0.3f));
  // The rim comes after the throat so that it hides the throat's flat top edge. It reaches 26
  // above top, which has to fit in the box.
  Path rim;
  rim.AddEllipse(350, top, topHalf + 10, 26);
  if (chrome) Chrome(c, rim);
  else toon::Body(c, rim, col.Lighter(0.1f), toon::Style(6.f, 0.f, 0.f));
  c.FillEllipse(350, top + 2, topHalf - 8, 15, Paint::Linear(0, top - 15, 0, top + 17, Color::Hex(0x1E2230), Color::Hex(0x4A5060)));
}

// The spout narrows from 100 wide to 60 and ends at top + 96. The machines pass 722, which puts
// the outlet at y 818 in each; a different value would move that machine's outlet away from the
// shared layout.
void Nozzle(Canvas& c, float top, Color col, bool chrome) {
  Path n;
  n.MoveTo(300, top).LineTo(400, top).LineTo(380, top + 70).QuadTo(376, top + 92, 350, top + 96).QuadTo(324, top + 92, 320, top + 70).Close();
  if (chrome) Chrome(c, n);
  else toon::Body(c, n, col, toon::Style(6.f, 0.16f, 0.4f));
  c.FillEllipse(350, top + 92, 22, 7, Color::Hex(0x2A2E3A));
}

// y is the top of the feet, while x0 and x1 are their centres. Callers draw them before the body
// and start them slightly above its lower edge, so the body hides the joint: Classic's begin at
// 850 and its body ends at 860.
void Feet(Canvas& c, float y, float x0, float x1) {
  for (float x : {x0, x1}) {
    Path f;
    f.AddRoundRect(x - 50, y, 100, 36, 14);
    toon::Body(c, f, kRubber, toon::Style(5.f, 0.f, 0.2f));
  }
}

void Dial(Canvas& c, float x, float y, float r, Color col, float angle) {
  toon::Body(c, Path().AddCircle(x, y, r), col, toon::Style(5.f, 0.16f, 0.5f));
  c.FillCircle(x, y, r * 0.7f, Color::White(0.9f));
  c.Stroke(Path().AddCircle(x, y, r * 0.7f), toon::OutlineOf(col).WithAlpha(0.5f), 3.f);
  // The angle is in radians and y grows downwards, so a negative angle lifts the needle: Deg(-40)
  // points right and up, Deg(200) left and up. At 0.55 r it stays inside the white face of 0.7 r.
  c.Stroke(Path().MoveTo(x, y).LineTo(x + std::cos(angle) * r * 0.55f, y + std::sin(angle) * r * 0.55f), Color::Hex(0xE8413C), 5.f);
  c.FillCircle(x, y, 5, Color::Hex(0x3A3F4B));
}

void Classic(Canvas& c) {
  const Color red = Color::Hex(0xE8413C);
  Feet(c, 850, 170, 530);
  Path body;
  body.AddRoundRect(80, 190, 540, 670, 90);
  toon::Body(c, body, red, toon::Style(8.f, 0.16f, 0.f));
  // Chrome trim bands.
  c.Save();
  // The trim bands run from x 70 to 630, wider than the body's 80 to 620, and the clip trims them
  // to its sides.
  c.Clip(body);
  Chrome(c, Path().AddRect(70, 232, 560, 26), 4.f);
  Chrome(c, Path().AddRect(70, 770, 560, 26), 4.f);
  c.Restore();
  // The outline is stroked again because the bands have just painted over the inner half of it.
  c.Stroke(body, toon::OutlineOf(red), 8.f);
  toon::Gloss(c, 150, 320, 30, 70, 0.f, 0.35f);
  Window(c, Path().AddRoundRect(200, 290, 300, 410, 60), kChrome);
  Dial(c, 135, 460, 34, red, Deg(-40));
  Dial(c, 565, 460, 34, red, Deg(200));
  // Push buttons.
  for (int i = 0; i < 3; ++i) {
    toon::Body(c, Path().AddRoundRect(122, 540 + static_cast<float>(i) * 56, 28, 40, 10),
               i == 0 ? Color::Hex(0x7FE07A) : Color::Hex(0xFFD84A), toon::Style(4.f, 0.1f, 0.5f));
  }
  Hopper(c, 120, 180, 150, 240, kChrome, true);
  Nozzle(c, 722, kChrome, true);
}

void Modern(Canvas& c) {
  const Color teal = Color::Hex(0x2EC4B6);
  // The base goes first, so the body's rounded lower end stands in front of it. It takes the place
  // of the feet that the other machines except Space have.
  Path base;
  base.AddRoundRect(60, 790, 580, 90, 40);
  toon::Body(c, base, teal.Darker(0.25f), toon::Style(7.f, 0.1f, 0.3f));
  Path body;
  body.AddRoundRect(120, 150, 460, 690, 200);
  toon::Body(c, body, teal, toon::Style(8.f, 0.18f, 0.f));
  Path panel;
  panel.AddRoundRect(170, 220, 360, 560, 160);
  c.Fill(panel, Color::Hex(0xF2FFFC));
  toon::InnerShade(c, panel, teal.Darker(0.3f).WithAlpha(0.25f), -8, -10);
  toon::Gloss(c, 200, 300, 18, 80, 0.1f, 0.5f);
  Window(c, Path().AddRoundRect(212, 270, 276, 430, 120), teal.Darker(0.1f));
  // LED strip.
  for (int i = 0; i < 5; ++i) {
    c.FillCircle(290 + static_cast<float>(i) * 30, 742, 8, i < 3 ? Color::Hex(0x7CFFB2) : Color::Hex(0xB9E9E4));
  }
  // Glass dome hopper.
  Path dome;
  // The control points at y 40 don't lie on the curve: the dome peaks at 200 - 0.75 * 160 = 80.
  // Its straight lower edge is covered by the ellipse at y 200 further down.
  dome.MoveTo(200, 200).CubicTo(200, 40, 500, 40, 500, 200).Close();
  c.Fill(dome, Color::Hex(0xDDF6FF, 0.55f));
  c.Stroke(dome, Color::Hex(0x2A7F8A), 6.f);
  c.Stroke(Path().MoveTo(232, 170).CubicTo(236, 100, 290, 78, 330, 74), Color::White(0.9f), 8.f);
  c.FillEllipse(350, 200, 150, 22, teal.Darker(0.2f));
  c.FillEllipse(350, 198, 120, 12, Color::Hex(0x1E2A30));
  Nozzle(c, 722, teal.Darker(0.15f), false);
}

void Industrial(Canvas& c) {
  const Color yellow = Color::Hex(0xFFC531);
  const Color steel = Color::Hex(0x9AA4B2);
  // Side pipes.
  for (float x : {40.f, 660.f}) {
    // The pipes span 18 to 62 and 638 to 682, just clear of the body at 70 to 630. The gradient
    // below gets the same 22 radius as the capsule; change both together.
    Path pipe = toon::Capsule(x, 320, x, 760, 22);
    c.Fill(pipe, ChromePaint(x - 22, x + 22, steel));
    c.Stroke(pipe, Color::Hex(0x4A5262), 5.f);
  }
  Feet(c, 850, 150, 550);
  Path body;
  body.AddRoundRect(70, 170, 560, 690, 34);
  toon::Body(c, body, yellow, toon::Style(8.f, 0.14f, 0.f));
  // Hazard stripes along the bottom.
  c.Save();
  c.Clip(Path().AddRect(70, 780, 560, 62));
  c.FillRect(70, 780, 560, 62, Color::Hex(0x2B2B33));
  // Stripes are 26 wide in steps of 52, so yellow and black come out equal. They lean 62 to the
  // right, so counting starts below zero: stripe -1 runs from 18-44 at the bottom to 80-106 at the
  // top and fills the left corner. The clip drops the surplus.
  for (int i = -2; i < 14; ++i) {
    const float x = 70.f + static_cast<float>(i) * 52.f;
    c.Fill(Path().AddPolygon({{x, 842}, {x + 26, 842}, {x + 88, 780}, {x + 62, 780}}), yellow);
  }
  c.Restore();
  c.Stroke(Path().AddRect(70, 780, 560, 62), toon::OutlineOf(yellow), 5.f);
  c.Stroke(body, toon::OutlineOf(yellow), 8.f);
  for (float x : {100.f, 600.f})
    for (float y : {200.f, 750.f}) Bolt(c, x, y, 12);
  // Square window with rivets.
  Window(c, Path().AddRoundRect(196, 280, 308, 420, 18), steel);
  // Rivets sit at y 300 to 680. The window's frame ends at 196 - 17 = 179, and a rivet at 172 with
  // radius 7 just touches it, so moving the window means moving both columns.
  for (int i = 0; i < 6; ++i) {
    const float y = 300.f + static_cast<float>(i) * 76.f;
    Bolt(c, 172, y, 7, steel);
    Bolt(c, 528, y, 7, steel);
  }
  // Pressure gauge.
  Dial(c, 585, 300, 30, steel, Deg(-20));
  // Boxy hopper.
  Path hop;
  hop.MoveTo(160, 110).LineTo(540, 110).LineTo(480, 250).LineTo(220, 250).Close();
  c.Fill(hop, ChromePaint(160, 540, steel));
  c.Stroke(hop, Color::Hex(0x4A5262), 6.f);
  // The opening must come before the lip: the lip covers y 92 to 114, leaving the dark strip from
  // 114 to 130 in view.
  c.FillRect(186, 104, 328, 26, Color::Hex(0x2A2E3A));
  Chrome(c, Path().AddRoundRect(150, 92, 400, 22, 8), 5.f);
  Nozzle(c, 722, steel, true);
}

// The robot's face screen. The scene also lays it over the press arm as its own picture, so
// the arm reaches down behind the face and the eyes stay in view.
void RobotFace(Canvas& c) {
  // Coordinates are those of the full 700 x 900 machine box, not of the face itself. Robot calls
  // this function too, so the separate face picture lands exactly on the painted one; keep any
  // change to the face in here.
  const Color light = Color::Hex(0xC9B3FF);
  Path screen;
  screen.AddRoundRect(230, 232, 240, 104, 40);
  c.Fill(screen, Color::Hex(0x241A40));
  c.Stroke(screen, light, 8.f);
  for (float x : {300.f, 400.f}) {
    c.FillEllipse(x, 272, 18, 22, Color::Hex(0x7CF5FF));
    c.FillCircle(x - 5, 265, 6, Color::White());
  }
  c.Stroke(Path().MoveTo(322, 306).QuadTo(350, 326, 378, 306), Color::Hex(0x7CF5FF), 7.f);
}

void Robot(Canvas& c) {
  const Color purple = Color::Hex(0x8E5BE8);
  const Color light = Color::Hex(0xC9B3FF);
  // Antennae.
  for (float x : {190.f, 510.f}) {
    // The antennae lean outwards by 30, to x 160 and 540. Their feet at y 230 lie below the top of
    // the body, which is drawn later and hides them.
    c.Stroke(Path().MoveTo(x, 230).LineTo(x + (x < 350 ? -30 : 30), 120), Color::Hex(0x4A3A7A), 10.f);
    toon::Body(c, Path().AddCircle(x + (x < 350 ? -30 : 30), 112, 20), Color::Hex(0xFF6FA8), toon::Style(5.f, 0.14f, 0.6f));
  }
  // Arms.
  for (float s : {-1.f, 1.f}) {
    // s mirrors the arm about x 350. Shoulders at x 100 and 600 tuck behind the body, which is
    // drawn afterwards, and the hands reach 6 and 694, almost the full width of the box.
    Path arm = toon::Capsule(350 + s * 250, 430, 350 + s * 300, 640, 34);
    toon::Body(c, arm, light, toon::Style(6.f, 0.16f, 0.3f));
    toon::Body(c, Path().AddCircle(350 + s * 300, 660, 44), purple.Darker(0.1f), toon::Style(6.f, 0.16f, 0.5f));
  }
  Feet(c, 840, 220, 480);
  Path body;
  body.AddRoundRect(90, 200, 520, 660, 130);
  toon::Body(c, body, purple, toon::Style(8.f, 0.18f, 0.f));
  toon::Gloss(c, 170, 300, 36, 70, 0.3f, 0.35f);
  // Face screen above the window.
  Window(c, Path().AddRoundRect(205, 360, 290, 350, 80), light);
  RobotFace(c);
  // Cheek lights.
  c.FillCircle(150, 300, 16, Color::Hex(0xFF8FC0));
  c.FillCircle(550, 300, 16, Color::Hex(0xFF8FC0));
  Hopper(c, 150, 150, 130, 230, light, false);
  Nozzle(c, 722, light, false);
}

void Wooden(Canvas& c) {
  const Color wood = Color::Hex(0xC0824A);
  const Color iron = Color::Hex(0x4B4F5C);
  Feet(c, 852, 190, 510);
  Path barrel;
  // The sides bulge less than their control points suggest: the left one is furthest out at 130 -
  // 0.75 * 70 = 77.5, halfway down at y 520.
  barrel.MoveTo(130, 180).CubicTo(60, 400, 60, 640, 130, 860).LineTo(570, 860).CubicTo(640, 640, 640, 400, 570, 180).Close();
  toon::Body(c, barrel, wood, toon::Style(8.f, 0.16f, 0.f));
  c.Save();
  c.Clip(barrel);
  for (int i = 1; i < 7; ++i) {
    const float x = 70.f + static_cast<float>(i) * 80.f;
    // Lines are pushed outwards in proportion to their distance from the middle, so they follow
    // the bulge. The one at 150 starts at 110, outside the barrel's top corner at 130, and relies
    // on the clip.
    c.Stroke(Path().MoveTo(x + (x - 350) * 0.2f, 180).QuadTo(x + (x - 350) * 0.35f, 520, x + (x - 350) * 0.2f, 860),
             wood.Darker(0.3f).WithAlpha(0.6f), 4.f);
  }
  // Wood grain.
  for (int i = 0; i < 10; ++i) {
    // Multiplying and taking the remainder scatters the marks without a random generator, so the
    // drawing is the same each time. Mark 1 lands at 173, 377 and mark 9 at 137, 353.
    const float x = 120.f + static_cast<float>(i * 53 % 460), y = 240.f + static_cast<float>(i * 137 % 560);
    c.Stroke(Path().MoveTo(x, y).QuadTo(x + 8, y + 30, x, y + 60), wood.Darker(0.2f).WithAlpha(0.5f), 3.f);
  }
  // Iron hoops.
  for (float y : {240.f, 780.f}) {
    c.FillRect(40, y - 22, 620, 44, iron);
    c.FillRect(40, y - 22, 620, 8, iron.Lighter(0.25f));
    for (int i = 0; i < 6; ++i) c.FillCircle(150 + static_cast<float>(i) * 80, y, 6, iron.Lighter(0.4f));
  }
  c.Restore();
  // The hoops run past the barrel and are clipped to it, which covers the inner half of its
  // outline, so the outline is drawn once more.
  c.Stroke(barrel, toon::OutlineOf(wood), 8.f);
  // Brass-framed window.
  const Color brass = Color::Hex(0xE0B04A);
  Window(c, Path().AddRoundRect(206, 300, 288, 400, 140), brass);
  for (int i = 0; i < 8; ++i) {
    const float a = static_cast<float>(i) * kPi / 4.f;
    // The ellipse of 158 by 212 is slightly larger than the window's half size of 144 by 200,
    // which keeps the bolts on the brass frame. It has to follow any change to the window.
    Bolt(c, 350 + std::cos(a) * 158, 500 + std::sin(a) * 212, 7, brass);
  }
  // Wooden tub on top.
  Path tub;
  tub.MoveTo(170, 110).LineTo(530, 110).LineTo(500, 230).LineTo(200, 230).Close();
  toon::Body(c, tub, wood.Lighter(0.1f), toon::Style(6.f, 0.14f, 0.2f));
  c.FillEllipse(350, 110, 190, 26, wood.Darker(0.1f));
  c.Stroke(Path().AddEllipse(350, 110, 190, 26), toon::OutlineOf(wood), 6.f);
  c.FillEllipse(350, 112, 160, 15, Color::Hex(0x3A2418));
  // Brass tap.
  Nozzle(c, 722, brass, false);
  toon::Body(c, Path().AddRoundRect(392, 716, 70, 22, 10), brass, toon::Style(5.f, 0.1f, 0.5f));
}

void Space(Canvas& c) {
  const Color silver = Color::Hex(0xCBD4E2);
  const Color pink = Color::Hex(0xFF4FA0);
  // Fins.
  for (float s : {-1.f, 1.f}) {
    Path fin;
    // The fin's inner edge, 200 from the middle, lies behind the hull, which is painted next, so
    // no joint shows.
    fin.MoveTo(350 + s * 200, 520).QuadTo(350 + s * 330, 640, 350 + s * 320, 880).LineTo(350 + s * 200, 800).Close();
    toon::Body(c, fin, pink, toon::Style(7.f, 0.16f, 0.3f));
  }
  Path body;
  body.MoveTo(350, 90).CubicTo(560, 120, 600, 420, 570, 860).LineTo(130, 860).CubicTo(100, 420, 140, 120, 350, 90).Close();
  c.Fill(body, ChromePaint(120, 580, silver));
  toon::InnerShade(c, body, Color::Hex(0x56607A, 0.3f), 14, 10);
  c.Stroke(body, Color::Hex(0x4D5670), 8.f);
  // Pink bands and glowing lights.
  c.Save();
  c.Clip(body);
  c.FillRect(80, 740, 560, 40, pink);
  c.FillRect(80, 740, 560, 8, pink.Lighter(0.3f));
  c.Restore();
  for (int i = 0; i < 4; ++i) {
    // The lights stand at 235, 312, 389 and 466. The middle gap leaves 320 to 381 free between the
    // white dots, just enough for the nozzle's 60 wide tip.
    const float x = 235.f + static_cast<float>(i) * 77.f;
    toon::Glow(c, x, 818, 22, Color::Hex(0x7CF5FF, 0.8f));
    c.FillCircle(x, 818, 8, Color::White());
  }
  Window(c, Path().AddRoundRect(208, 280, 284, 420, 142), pink);
  // Glowing intake ring at the top.
  toon::Glow(c, 350, 170, 170, Color::Hex(0x9CF8FF, 0.5f));
  Path ring;
  ring.AddEllipse(350, 170, 150, 34);
  // The ring is one path stroked twice: 26 wide in dark, then 16 in cyan, leaving a 5 wide border
  // inside and outside. The dark opening follows to fill the middle.
  c.Stroke(ring, Color::Hex(0x4D5670), 26.f);
  c.Stroke(ring, Color::Hex(0x7CF5FF), 16.f);
  c.FillEllipse(350, 172, 134, 20, Color::Hex(0x1A1F33));
  Nozzle(c, 722, pink, false);
}

using MachineFn = void (*)(Canvas&);
// The position here is the number in the item names and also selects the entry in kBelts.
// AddMachines ties the extra items of machines 3 and 5 to Robot and Space by number, so reordering
// this list means changing those names too.
constexpr MachineFn kMachines[] = {Classic, Modern, Industrial, Robot, Wooden, Space};

struct BeltStyle {
  Color frame;
  Color tread;
};
// Needs at least one entry per machine, since AddMachines indexes it by the length of kMachines.
// The drawing callbacks keep pointers into it, so it must live as long as they do.
const BeltStyle kBelts[] = {
    {Color::Hex(0xC7342F), Color::Hex(0x4A4F5E)}, {Color::Hex(0x22978C), Color::Hex(0x3C5A60)},
    {Color::Hex(0xE8A91F), Color::Hex(0x3A3A44)}, {Color::Hex(0x7048C8), Color::Hex(0x3E3A5E)},
    {Color::Hex(0x8A5A32), Color::Hex(0x5A4636)}, {Color::Hex(0xE0408C), Color::Hex(0x4A5066)},
};

// 700 wide and seamless: every repeating element has a period that divides 700.
void Belt(Canvas& c, const BeltStyle& s) {
  // The tread spans y 10 to 70 and the rails, drawn later, cover 0 to 16 and 64 to 80, hiding its
  // edges.
  c.FillRect(0, 10, 700, 60, s.tread);
  for (int i = 0; i < 14; ++i) {
    // 14 steps of 50 make 700, and the last stripe starts at 650 and ends at 690, so none is cut
    // by the right edge.
    const float x = static_cast<float>(i) * 50.f;
    c.Fill(Path().AddPolygon({{x + 8, 18}, {x + 24, 18}, {x + 40, 62}, {x + 24, 62}}), s.tread.Lighter(0.12f));
  }
  c.FillRect(0, 14, 700, 6, Color::White(0.15f));
  for (float y : {0.f, 64.f}) {
    c.FillRect(0, y, 700, 16, s.frame);
    c.FillRect(0, y, 700, 4, s.frame.Lighter(0.3f));
    c.FillRect(0, y + 13, 700, 3, s.frame.Darker(0.3f));
  }
  for (int i = 0; i < 10; ++i) {
    // Starting at half a step keeps the rhythm across a join: the last rivet is at 665 and the
    // next belt's first is 70 further on.
    const float x = 35.f + static_cast<float>(i) * 70.f;
    c.FillCircle(x, 8, 3.5f, s.frame.Darker(0.35f));
    c.FillCircle(x, 72, 3.5f, s.frame.Darker(0.35f));
  }
}

// The conveyor's sliding sheets, each one long strip (no tiling, so no seams): the tread with
// the belt's stripes every 50, and a faint glint every 100 laid over it, moving slower.
constexpr float kSheetLength = 1750;

void BeltTread(Canvas& c, const BeltStyle& s) {
  c.FillRect(0, 0, kSheetLength, 48, s.tread);
  // Stripes have the same shape, slant and spacing as in Belt. The last begins at 1700 and ends at
  // 1740, inside the sheet, and shifting the sheet by 50 brings the pattern back onto itself.
  for (float x = 0; x < kSheetLength; x += 50) {
    c.Fill(Path().AddPolygon({{x + 8, 2}, {x + 24, 2}, {x + 40, 46}, {x + 24, 46}}), s.tread.Lighter(0.12f));
  }
  c.FillRect(0, 0, kSheetLength, 5, Color::White(0.15f));
  c.FillRect(0, 43, kSheetLength, 5, Color::Black(0.12f));
}

void BeltGlint(Canvas& c) {
  // Glints lie at 50, 150 and so on up to 1650. They use white alone, so one sheet serves the
  // belts of every machine.
  for (float x = 50; x < kSheetLength; x += 100) {
    c.FillEllipse(x, 24, 26, 20, Paint::Radial(x, 24, 26, Color::White(0.22f), Color::White(0.f)));
    c.FillCircle(x - 6, 14, 3.f, Color::White(0.85f));
  }
}

void Blade(Canvas& c) {
  const Color steel = Color::Hex(0xC4CEDA);
  // Teeth pointing up.
  Path teeth;
  teeth.MoveTo(30, 70);
  for (int i = 0; i < 12; ++i) {
    const float x = 30.f + static_cast<float>(i) * 28.33f;
    // Twelve teeth of 28.33 run from 30 to about 370, inside the bar's 10 to 390. Their feet at y
    // 70 lie below the bar's top at 62, so the bar, drawn next, hides the straight closing edge.
    teeth.LineTo(x + 14, 14).LineTo(x + 28.33f, 70);
  }
  teeth.Close();
  c.Fill(teeth, Paint::Linear(0, 14, 0, 70, Color::White(), steel.Darker(0.15f)));
  c.Stroke(teeth, Color::Hex(0x56627A), 4.f);
  Path bar;
  bar.AddRoundRect(10, 62, 380, 44, 16);
  c.Fill(bar, Paint::Linear(0, 62, 0, 106, {{0.f, Color::White()}, {0.4f, steel}, {1.f, steel.Darker(0.35f)}}));
  c.Stroke(bar, Color::Hex(0x56627A), 5.f);
  Bolt(c, 40, 84, 11);
  Bolt(c, 360, 84, 11);
  c.Fill(Path().AddRoundRect(70, 70, 260, 6, 3), Color::White(0.7f));
}

// How far the machines' own press arms reach up beyond the hand: off the top of the screen.
constexpr float kArmLength = 1100;

void RobotHand(Canvas& c) {
  const Color purple = Color::Hex(0x8E5BE8);
  const Color light = Color::Hex(0xC9B3FF);
  // Segmented arm from above the screen.
  Path upper;
  // The column ends at 1140, 40 below the point where the hand's own arm begins. That overlap is
  // larger than the arm's corner radius of 30, so no gap opens beside its rounded top.
  upper.AddRect(112, -20, 76, kArmLength + 60);
  toon::Body(c, upper, light, toon::Style(6.f, 0.16f, 0.f));
  for (float y = 60; y < kArmLength; y += 70) c.FillRect(114, y, 72, 8, purple.WithAlpha(0.6f));
  // From here on, coordinates are those of the 300 x 420 hand box at the lower end. The shift
  // stays in force to the end of the function, so anything meant for the long arm belongs above
  // it.
  c.Translate(0, kArmLength);
  Path arm;
  arm.AddRoundRect(112, 0, 76, 250, 30);
  toon::Body(c, arm, light, toon::Style(6.f, 0.16f, 0.4f));
  for (float y : {60.f, 130.f, 200.f}) c.FillRect(114, y, 72, 8, purple.WithAlpha(0.6f));
  toon::Body(c, Path().AddCircle(150, 250, 44), purple, toon::Style(6.f, 0.16f, 0.5f));
  // Palm pad and three chunky fingers pointing down.
  for (int i = 0; i < 3; ++i) {
    const float x = 90.f + static_cast<float>(i) * 60.f;
    Path finger;
    // Fingers are drawn before the palm, which covers their upper ends down to y 350. They end at
    // 410, 10 above the bottom of the box.
    finger.AddRoundRect(x - 24, 300, 48, 110, 24);
    toon::Body(c, finger, light, toon::Style(6.f, 0.16f, 0.4f));
    c.FillRect(x - 22, 350, 44, 7, purple.WithAlpha(0.5f));
  }
  Path palm;
  palm.AddRoundRect(50, 270, 200, 80, 36);
  toon::Body(c, palm, purple, toon::Style(7.f, 0.16f, 0.45f));
  Bolt(c, 150, 310, 12);
}

void PistonHand(Canvas& c) {
  const Color pink = Color::Hex(0xFF4FA0);
  Path upper;
  // This has the same x range as the rod below, so Chrome gives both the same gradient and the
  // shine runs straight through. The sleeve, drawn later, covers the seam.
  upper.AddRect(120, -20, 60, kArmLength + 40);
  Chrome(c, upper);
  c.Translate(0, kArmLength);
  Path rod;
  rod.AddRect(120, 0, 60, 280);
  Chrome(c, rod);
  Path sleeve;
  sleeve.AddRoundRect(96, 0, 108, 150, 18);
  toon::Body(c, sleeve, pink, toon::Style(6.f, 0.16f, 0.4f));
  for (float y : {40.f, 100.f}) {
    toon::Glow(c, 150, y, 14, Color::Hex(0x7CF5FF, 0.9f));
    c.FillCircle(150, y, 5, Color::White());
  }
  Path pad;
  // The pad's top edge at y 280 is exactly where the rod ends; move one and the other must follow.
  pad.MoveTo(40, 330).QuadTo(40, 280, 100, 280).LineTo(200, 280).QuadTo(260, 280, 260, 330).LineTo(270, 400)
      .QuadTo(270, 416, 254, 416).LineTo(46, 416).QuadTo(30, 416, 30, 400).Close();
  c.Fill(pad, ChromePaint(30, 270));
  c.Stroke(pad, Color::Hex(0x4D5670), 7.f);
  c.Fill(Path().AddRoundRect(36, 380, 228, 30, 12), pink);
  c.Stroke(Path().AddRoundRect(36, 380, 228, 30, 12), toon::OutlineOf(pink), 5.f);
}

}  // namespace

void AddMachines(ItemList& out) {
  for (int i = 0; i < static_cast<int>(std::size(kMachines)); ++i) {
    // The callbacks run after this loop has ended, so they capture the function pointer and the
    // belt pointer by value rather than referring to the loop's variables.
    const MachineFn fn = kMachines[i];
    const BeltStyle* belt = &kBelts[i];
    const std::string base = "machine/" + std::to_string(i);
    out.push_back({base, 700, 900, 0.5f, 0.5f, [fn](Canvas& c) { fn(c); }});
    out.push_back({base + "/belt", 700, 80, 0.5f, 0.5f, [belt](Canvas& c) { Belt(c, *belt); }});
    out.push_back({base + "/belt/tread", kSheetLength, 48, 0.5f, 0.5f, [belt](Canvas& c) { BeltTread(c, *belt); }});
  }
  out.push_back({"machine/belt/glint", kSheetLength, 48, 0.5f, 0.5f, BeltGlint});
  out.push_back({"machine/belt/band", 700, 48, 0.5f, 0.5f, [](Canvas& c) { c.FillRect(0, 0, 700, 48, Color::White()); }});
  out.push_back({"machine/blade", 400, 120, 0.5f, 0.5f, Blade});
  // The box is the 420 high hand plus the arm, 1520 in total. With the origin at the bottom edge,
  // a longer arm only grows upwards and the hand stays where it is placed.
  out.push_back({"machine/3/hand", 300, 420 + kArmLength, 0.5f, 1.f, RobotHand});
  // Same box and origin as the machine itself, so placing both at one position lines the face up.
  out.push_back({"machine/3/face", 700, 900, 0.5f, 0.5f, RobotFace});
  out.push_back({"machine/5/hand", 300, 420 + kArmLength, 0.5f, 1.f, PistonHand});
}

}  // namespace fp::art::items
