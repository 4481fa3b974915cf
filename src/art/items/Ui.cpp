// User-interface pictures: buttons, panels, bars, coins, stars, the spin wheel, icons, the
// order bubble, the logo, and the plain white shapes the UI tints at run time.
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "art/FruitPalette.h"
#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

// Also reached by the second unnamed namespace near the end of the file, where InfoIcon draws with
// it and Switch gets it through LineGlyph.
const Color kInk = Color::Hex(0x2E3A6A);

// A chunky 3D button: darker base below, glossy face above.
void Button3D(Canvas& c, float x, float y, float w, float h, float r, Color col) {
  // The base starts this far below the face and ends this far below it too, so a dark lip shows
  // underneath. A height of 142 gives a lip of about 12.8 and a face of about 129.
  const float depth = h * 0.09f;
  c.FillRoundRect(x, y + depth, w, h - depth, r, col.Darker(0.35f));
  Path face;
  face.AddRoundRect(x, y, w, h - depth, r);
  c.Fill(face, Paint::Linear(0, y, 0, y + h - depth, col.Lighter(0.25f), col));
  c.Save();
  // Keeps the light band inside the face's rounded corners, which matters most when r is large, as
  // on the round button.
  c.Clip(face);
  c.FillRoundRect(x + r * 0.4f, y + (h - depth) * 0.08f, w - r * 0.8f, (h - depth) * 0.38f, (h - depth) * 0.19f, Color::White(0.32f));
  c.Restore();
  Path all;
  all.AddRoundRect(x, y, w, h, r);
  // Goes around face and lip together so they read as one solid block. The width is 4% of the
  // height but at least 4: a height of 142 gives 5.68, and heights up to 100 stay at 4.
  c.Stroke(all, toon::OutlineOf(col), std::max(4.f, h * 0.04f));
}

// Scales to any size large enough for its fixed margins: the header takes the top 110, the cream
// card ends 56 above the bottom and 28 from the sides. At 900 by 1100 the card is 844 by 934. The
// width and height must match the canvas of the entry that calls it.
void Panel(Canvas& c, float w, float h) {
  const Color frame = Color::Hex(0x7A5AD8);
  // The shadow reaches h while the frame stops at h - 10, leaving a strip of 10 visible below.
  c.FillRoundRect(6, 14, w - 12, h - 14, 60, Color::Black(0.18f));
  Path outer;
  outer.AddRoundRect(0, 0, w, h - 10, 60);
  c.Fill(outer, Paint::Linear(0, 0, 0, h, frame.Lighter(0.2f), frame.Darker(0.1f)));
  c.Stroke(outer, toon::OutlineOf(frame), 8.f);
  Path inner;
  inner.AddRoundRect(28, 110, w - 56, h - 166, 40);
  c.Fill(inner, Paint::Linear(0, 110, 0, h - 56, Color::Hex(0xFFFBF2), Color::Hex(0xFFEFD6)));
  // Negative offsets shade the top and left edges, so the card looks set into the frame.
  toon::InnerShade(c, inner, Color::Hex(0xC9A878, 0.35f), -6, -10);
  c.Stroke(inner, frame.Darker(0.25f), 5.f);
  // Header gloss.
  c.FillRoundRect(40, 18, w - 80, 34, 17, Color::White(0.3f));
}

Path Gear(float cx, float cy, float r) {
  std::vector<Point> pts;
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(teeth * 4);
    // Four points make a tooth and the gap after it: two on the outer radius, then two at 76% of
    // it. Eight teeth give 32 points, 11.25 degrees apart.
    const float rr = (i % 4 < 2) ? r : r * 0.76f;
    pts.push_back({cx + std::cos(a + kPi / (teeth * 4)) * rr, cy + std::sin(a + kPi / (teeth * 4)) * rr});
  }
  Path p = toon::RoundedPolygon(pts, r * 0.06f);
  // This circle becomes the axle hole only under even-odd filling, which is why Icon passes that
  // rule for the gear.
  p.AddCircle(cx, cy, r * 0.32f);
  return p;
}

// White glyph with the house's dark outline and a soft drop shadow.
void Glyph(Canvas& c, const Path& p, FillRule rule = FillRule::NonZero, Color fill = Color::White()) {
  // The shadow uses the caller's fill rule too, so a hole in the glyph isn't darkened by a solid
  // shadow behind it. The pair of Save and Restore confines the shift of 5 to the shadow.
  c.Save();
  c.Translate(0, 5);
  c.Fill(p, Color::Black(0.18f), rule);
  c.Stroke(p, Color::Black(0.18f), 12.f);
  c.Restore();
  // Half of this line falls inside the shape and is covered by the fill that follows, leaving an
  // outline of 6 around it. In the other order the line would eat into the white.
  c.Stroke(p, kInk, 12.f);
  c.Fill(p, fill, rule);
}

// The counterpart of Glyph for open lines, which have no area to fill. The outline is a wider
// stroke underneath: 12 more in total shows as 6 of ink on both sides. Crossing lines should be
// passed as one path, because then all the ink is laid before any colour and no dark seam cuts
// through the crossing.
void LineGlyph(Canvas& c, const Path& p, float width, Color col = Color::White()) {
  c.Save();
  c.Translate(0, 5);
  c.Stroke(p, Color::Black(0.18f), width + 12);
  c.Restore();
  c.Stroke(p, kInk, width + 12);
  c.Stroke(p, col, width);
}

Path Speaker() {
  return toon::RoundedPolygon({{18, 46}, {38, 46}, {64, 24}, {64, 96}, {38, 74}, {18, 74}}, 5);
}

// The inner rectangle is the screen and needs even-odd filling to stay open; with the nonzero rule
// the phone would be a solid block.
Path Phone() {
  Path p;
  p.AddRoundRect(38, 16, 44, 88, 10);
  p.AddRoundRect(46, 28, 28, 58, 4);
  return p;
}

// Picks the picture by name and draws it in a 120 by 120 box. A name without a branch draws
// nothing and raises no error, so a new icon needs a branch here as well as its name in the list
// in AddUi.
void Icon(Canvas& c, const std::string& name) {
  if (name == "settings") {
    Glyph(c, Gear(60, 60, 44), FillRule::EvenOdd);
  } else if (name == "inventory") {
    Path box;
    box.AddRoundRect(18, 44, 84, 62, 10);
    Glyph(c, box);
    // Drawn after the box and reaching down to 52, past the box's top at 44, so the lid hides the
    // upper edge. It also overhangs by 6 on both sides.
    Path lid;
    lid.AddRoundRect(12, 28, 96, 24, 8);
    Glyph(c, lid, FillRule::NonZero, Color::Hex(0xFFD23A));
    c.FillRoundRect(48, 60, 24, 12, 5, kInk);
  } else if (name == "customize") {
    Path pal;
    pal.MoveTo(60, 14).CubicTo(110, 14, 116, 70, 96, 78).CubicTo(80, 84, 86, 100, 70, 106).CubicTo(20, 112, 8, 60, 20, 40)
        .CubicTo(30, 22, 44, 14, 60, 14).Close();
    // The thumb hole, cut out by the even-odd rule passed on the next line.
    pal.AddCircle(74, 88, 8);
    Glyph(c, pal, FillRule::EvenOdd);
    const Color dots[] = {Color::Hex(0xE8413C), Color::Hex(0xFFD23A), Color::Hex(0x3D8FE0), Color::Hex(0x5DBB6A)};
    const float pos[][2] = {{40, 40}, {64, 32}, {86, 46}, {34, 66}};
    for (int i = 0; i < 4; ++i) c.FillCircle(pos[i][0], pos[i][1], 9, dots[i]);
  } else if (name == "background") {
    Path frame;
    frame.AddRoundRect(12, 22, 96, 76, 10);
    Glyph(c, frame);
    c.Fill(Path().MoveTo(20, 90).LineTo(50, 52).LineTo(70, 76).LineTo(82, 62).LineTo(100, 90).Close(), Color::Hex(0x5DBB6A));
    c.FillCircle(84, 42, 9, Color::Hex(0xFFD23A));
  } else if (name == "spin") {
    Path wheel;
    wheel.AddCircle(60, 62, 46);
    Glyph(c, wheel);
    const Color cols[] = {Color::Hex(0xFF5C8A), Color::Hex(0xFFD23A), Color::Hex(0x3DB8F0), Color::Hex(0x7ED957)};
    for (int i = 0; i < 8; ++i) {
      // Starts half a wedge before the top, at -112.5 degrees, so the first wedge is centred there
      // as on the big Wheel. With four colours for eight wedges, opposite wedges match.
      const float a = Deg(-90 - 22.5f + static_cast<float>(i) * 45.f);
      c.Fill(Path().AddPie(60, 62, 40, a, a + Deg(45)), cols[i % 4]);
    }
    c.FillCircle(60, 62, 10, Color::White());
    c.Stroke(Path().AddCircle(60, 62, 10), kInk, 4.f);
    // Comes last because its tip at y 26 lies over the wheel, whose upper edge is at 16.
    Glyph(c, Path().AddPolygon({{50, 6}, {70, 6}, {60, 26}}), FillRule::NonZero, Color::Hex(0xE8413C));
  } else if (name == "sound_on" || name == "sound_off") {
    // Both states share the speaker; the test below adds either the waves or the cross, so the two
    // icons keep the same position when one replaces the other.
    Glyph(c, Speaker());
    if (name == "sound_on") {
      LineGlyph(c, Path().AddArc(66, 60, 20, 20, Deg(-45), Deg(45)), 7);
      // The outer wave reaches x 102, plus 9.5 for half its outlined width, which still fits the
      // box of 120.
      LineGlyph(c, Path().AddArc(66, 60, 36, 36, Deg(-45), Deg(45)), 7);
    } else {
      LineGlyph(c, Path().MoveTo(78, 44).LineTo(106, 76).MoveTo(106, 44).LineTo(78, 76), 8, Color::Hex(0xFF5C6A));
    }
  } else if (name == "vibration_on" || name == "vibration_off") {
    Glyph(c, Phone(), FillRule::EvenOdd);
    if (name == "vibration_on") {
      LineGlyph(c, Path().MoveTo(24, 40).LineTo(16, 50).LineTo(24, 60).LineTo(16, 70).LineTo(24, 80), 5);
      LineGlyph(c, Path().MoveTo(96, 40).LineTo(104, 50).LineTo(96, 60).LineTo(104, 70).LineTo(96, 80), 5);
    } else {
      LineGlyph(c, Path().MoveTo(22, 22).LineTo(98, 98), 8, Color::Hex(0xFF5C6A));
    }
  } else if (name == "close") {
    LineGlyph(c, Path().MoveTo(32, 32).LineTo(88, 88).MoveTo(88, 32).LineTo(32, 88), 16);
  } else if (name == "home") {
    Glyph(c, toon::RoundedPolygon({{60, 14}, {108, 56}, {94, 56}, {94, 104}, {26, 104}, {26, 56}, {12, 56}}, 6));
    c.FillRoundRect(50, 72, 20, 32, 5, Color::Hex(0xE8A23A));
  } else if (name == "restart") {
    // Covers 290 degrees and leaves a gap of 70 near the top. The arc's start at -60 degrees lies
    // at about (77, 33), where the triangle below covers it as the arrowhead.
    LineGlyph(c, Path().AddArc(60, 62, 34, 34, Deg(-60), Deg(230)), 14);
    Glyph(c, Path().AddPolygon({{80, 12}, {104, 42}, {68, 48}}));
  } else if (name == "next") {
    Glyph(c, toon::RoundedPolygon({{34, 18}, {100, 60}, {34, 102}}, 10));
  } else if (name == "rate") {
    Glyph(c, toon::Star(60, 62, 50, 22, 5), FillRule::NonZero, Color::Hex(0xFFD23A));
  } else if (name == "privacy") {
    Path shield;
    shield.MoveTo(60, 10).LineTo(100, 24).CubicTo(100, 70, 84, 96, 60, 110).CubicTo(36, 96, 20, 70, 20, 24).Close();
    Glyph(c, shield);
    c.FillRoundRect(44, 54, 32, 28, 6, kInk);
    // Angles from pi to 2 pi trace the upper half, as y grows downwards, giving the small lock its
    // shackle.
    c.Stroke(Path().AddArc(60, 54, 10, 12, kPi, 2 * kPi), kInk, 6.f);
  } else if (name == "terms") {
    Glyph(c, toon::RoundedPolygon({{24, 10}, {78, 10}, {96, 28}, {96, 110}, {24, 110}}, 6));
    // The fourth line is shorter, 26 instead of 44, like the end of a paragraph.
    for (int i = 0; i < 4; ++i) c.FillRoundRect(38, 38 + static_cast<float>(i) * 16, i == 3 ? 26 : 44, 7, 3.5f, kInk);
  } else if (name == "more") {
    for (int i = 0; i < 3; ++i) Glyph(c, Path().AddCircle(24 + static_cast<float>(i) * 36, 60, 13));
  } else if (name == "nointernet") {
    // Three arcs around the dot's centre with radii 22, 42 and 62. The dot and then the red slash
    // are drawn after them so that the slash crosses the whole sign.
    for (int i = 0; i < 3; ++i) {
      const float r = 22 + static_cast<float>(i) * 20;
      LineGlyph(c, Path().AddArc(60, 96, r, r, Deg(-135), Deg(-45)), 9);
    }
    Glyph(c, Path().AddCircle(60, 96, 9));
    LineGlyph(c, Path().MoveTo(20, 20).LineTo(100, 100), 9, Color::Hex(0xFF5C6A));
  }
}

void HandPointer(Canvas& c) {
  const Color skin = Color::Hex(0xFFFFFF);
  // A white cartoon glove pointing up-left, the tutorial's guide.
  c.Save();
  // Turns the hand about the middle of its 200 by 240 canvas. The glove is laid out upright below
  // and ends with its fingertip around (56, 40), which the anchor given in AddUi relies on.
  c.Translate(100, 120);
  c.Rotate(Deg(-20));
  c.Translate(-100, -120);
  Path finger = toon::Capsule(86, 30, 86, 120, 22);
  Path palm;
  palm.AddRoundRect(50, 100, 110, 110, 40);
  Path knuck = toon::Capsule(120, 104, 120, 130, 20);
  Path knuck2 = toon::Capsule(150, 112, 150, 136, 18);
  Path thumb = toon::Capsule(58, 150, 30, 118, 18);
  Path cuff;
  cuff.AddRoundRect(62, 196, 90, 36, 12);
  // All outlines go down before any fill. The fills then cover the lines where finger, thumb,
  // knuckles and palm meet, so five separate shapes read as one hand; outlining and filling them
  // one by one would leave ink across the joints.
  for (const Path* p : {&finger, &palm, &knuck, &knuck2, &thumb}) c.Stroke(*p, kInk, 14.f);
  for (const Path* p : {&finger, &palm, &knuck, &knuck2, &thumb}) c.Fill(*p, Paint::Linear(40, 0, 170, 0, skin, Color::Hex(0xDCE2F0)));
  c.Stroke(Path().MoveTo(104, 110).LineTo(104, 140).MoveTo(136, 118).LineTo(136, 144), Color::Hex(0xB8C0D4), 4.f);
  // Painted after the palm, which ends at 210, so the cuff's top edge at 196 closes the wrist.
  toon::Body(c, cuff, Color::Hex(0x3D8FE0), toon::Style(6.f, 0.1f, 0.4f));
  toon::Gloss(c, 78, 60, 6, 18, 0.f, 0.8f);
  c.Restore();
}

// All measures are fractions of r, so the same code serves the large coin and the small ones in
// price pills. The dark disc sits 8% of r lower and shows as the coin's thickness: about 3.5 for r
// of 44.
void Coin(Canvas& c, float cx, float cy, float r) {
  const Color gold = Color::Hex(0xFFC83A);
  c.FillCircle(cx, cy + r * 0.08f, r, gold.Darker(0.35f));
  Path face;
  face.AddCircle(cx, cy, r);
  c.Fill(face, Paint::Linear(0, cy - r, 0, cy + r, Color::Hex(0xFFE680), gold));
  c.Stroke(Path().AddCircle(cx, cy, r * 0.76f), gold.Darker(0.25f), r * 0.08f);
  c.Fill(toon::Star(cx, cy, r * 0.48f, r * 0.22f, 5), Color::Hex(0xFFF3B0));
  c.Stroke(toon::Star(cx, cy, r * 0.48f, r * 0.22f, 5), gold.Darker(0.3f), r * 0.06f);
  c.Save();
  // Holds the highlight within the face; the outline comes after Restore so that the clip doesn't
  // halve it.
  c.Clip(face);
  toon::Gloss(c, cx - r * 0.4f, cy - r * 0.45f, r * 0.28f, r * 0.12f, -0.7f, 0.7f);
  c.Restore();
  c.Stroke(face, toon::OutlineOf(gold), r * 0.09f);
}

void StarIcon(Canvas& c, bool on) {
  const Color col = on ? Color::Hex(0xFFC83A) : Color::Hex(0xB8BCCB);
  const Path star = toon::Star(80, 86, 74, 34, 5);
  toon::BodyStyle s = toon::Style(8.f, 0.18f, on ? 0.6f : 0.3f);
  // Lowers the highlight because the upper left of a star's box is mostly empty. The centre moves
  // from about y 41 to 52, nearer the left arm, and Body's clip removes what still falls outside.
  s.glossY = 0.3f;
  toon::Body(c, star, col, s);
  if (on) c.Fill(toon::Star(80, 86, 40, 18, 5), Color::Hex(0xFFE680, 0.8f));
}

void Lock(Canvas& c) {
  // The shackle is the same path stroked twice, 22 dark and then 12 light, leaving an edge of 5 on
  // both sides. Its legs run down to 58 and the body, starting at 52, hides their ends, so the
  // body must be drawn later.
  c.Stroke(Path().MoveTo(34, 58).LineTo(34, 40).CubicTo(34, 4, 86, 4, 86, 40).LineTo(86, 58), Color::Hex(0x5A6272), 22.f);
  c.Stroke(Path().MoveTo(34, 58).LineTo(34, 40).CubicTo(34, 4, 86, 4, 86, 40).LineTo(86, 58), Color::Hex(0xC9D0DC), 12.f);
  Path body;
  body.AddRoundRect(16, 52, 88, 62, 16);
  toon::Body(c, body, Color::Hex(0xFFC83A), toon::Style(7.f, 0.18f, 0.5f));
  c.FillCircle(60, 78, 9, Color::Hex(0x7A4A1A));
  c.FillRoundRect(56, 80, 8, 20, 4, Color::Hex(0x7A4A1A));
}

void Video(Canvas& c) {
  const Color col = Color::Hex(0xFF5C8A);
  Path body;
  body.AddRoundRect(8, 30, 78, 62, 16);
  toon::Body(c, body, col, toon::Style(7.f, 0.14f, 0.5f));
  // Starts at x 84, just inside the body's right edge at 86, so no gap opens between the two.
  Path lens = toon::RoundedPolygon({{84, 56}, {112, 38}, {112, 84}, {84, 66}}, 5);
  toon::Body(c, lens, col, toon::Style(7.f, 0.14f, 0.f));
  c.Fill(toon::RoundedPolygon({{36, 46}, {62, 61}, {36, 76}}, 4), Color::White());
}

// Wheel indexes this by segment number from 0 to 7, so it must hold at least eight colours.
const Color kWheelColors[] = {Color::Hex(0xFF5C8A), Color::Hex(0xFFD23A), Color::Hex(0x3DB8F0), Color::Hex(0x7ED957),
                              Color::Hex(0xB07AF5), Color::Hex(0xFF9A3A), Color::Hex(0x3DD6C0), Color::Hex(0xFF7A6A)};

// Segment i is centred at -90 + 45 i degrees (segment 0 at the top, going clockwise).
void Wheel(Canvas& c) {
  // Built outwards in and back to front around one centre: rim to 440, segments to 390, then the
  // lights in the band between, then the hub of 70 covering the point where the segments meet.
  const float cx = 450, cy = 450;
  c.FillCircle(cx, cy + 12, 440, Color::Black(0.2f));
  Path rim;
  rim.AddCircle(cx, cy, 440);
  c.Fill(rim, Paint::Linear(0, 10, 0, 890, Color::Hex(0xFFD25A), Color::Hex(0xE89A1E)));
  c.Stroke(rim, Color::Hex(0x8A4A12), 8.f);
  for (int i = 0; i < 8; ++i) {
    // The start edge is half a segment before the centre: segment 0 runs from -112.5 to -67.5
    // degrees.
    const float a0 = Deg(-90.f - 22.5f + static_cast<float>(i) * 45.f);
    Path seg;
    seg.AddPie(cx, cy, 390, a0, a0 + Deg(45));
    c.Fill(seg, Paint::Radial(cx, cy, 390, kWheelColors[i].Lighter(0.35f), kWheelColors[i]));
    c.Stroke(seg, Color::White(), 6.f);
  }
  // A positive dy with no dx shades just the lower edge. It follows the segments so that they are
  // all darkened as one disc, and precedes the lights and hub, which stay bright.
  toon::InnerShade(c, Path().AddCircle(cx, cy, 390), Color::Black(0.15f), 0, 14);
  c.Stroke(Path().AddCircle(cx, cy, 392), Color::Hex(0x8A4A12), 6.f);
  // Rim lights.
  for (int i = 0; i < 24; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 24.f;
    // A radius of 416 is midway between the ring at 392 and the rim's edge at 440. The 24 lights
    // are 15 degrees apart and alternate white and cream.
    const float x = cx + std::cos(a) * 416, y = cy + std::sin(a) * 416;
    c.FillCircle(x, y, 11, i % 2 ? Color::White() : Color::Hex(0xFFF3B0));
    c.Stroke(Path().AddCircle(x, y, 11), Color::Hex(0xB8741A), 3.f);
  }
  // Hub.
  toon::Body(c, Path().AddCircle(cx, cy, 70), Color::Hex(0xFFD25A), toon::Style(8.f, 0.18f, 0.6f));
  c.Fill(toon::Star(cx, cy, 40, 18, 5), Color::White());
}

void Pointer(Canvas& c) {
  const Color red = Color::Hex(0xE8413C);
  Path p;
  p.MoveTo(60, 150).CubicTo(40, 110, 10, 80, 10, 54).CubicTo(10, 20, 36, 4, 60, 4).CubicTo(84, 4, 110, 20, 110, 54)
      .CubicTo(110, 80, 80, 110, 60, 150).Close();
  toon::Body(c, p, red, toon::Style(7.f, 0.16f, 0.5f));
  c.FillCircle(60, 52, 18, Color::White());
  c.Stroke(Path().AddCircle(60, 52, 18), toon::OutlineOf(red), 4.f);
}

void Segment(Canvas& c) {
  // A 45 degree wedge of the 430-radius wheel, apex at the bottom centre.
  Path seg;
  // The wedge is about 329 wide at its ends and rises from 436 to 6, filling the 340 by 440 canvas
  // with a small margin. It is plain white so it can be tinted.
  seg.AddPie(170, 436, 430, Deg(-90 - 22.5f), Deg(-90 + 22.5f));
  c.Fill(seg, Color::White());
}

void Bubble(Canvas& c) {
  Path b;
  b.AddRoundRect(10, 10, 480, 500, 70);
  // The tail starts at 500, 10 above the box's lower edge, so that it joins the box without a gap.
  b.MoveTo(90, 500).LineTo(60, 590).LineTo(190, 500).Close();
  c.Save();
  c.Translate(0, 8);
  c.Fill(b, Color::Black(0.15f));
  c.Restore();
  // Stroked before the white fill, which hides the inner half of the line and leaves 5 visible
  // outside.
  c.Stroke(b, Color::Hex(0x8A7AB8), 10.f);
  c.Fill(b, Color::White());
  c.Fill(Path().AddRoundRect(40, 26, 420, 40, 20), Color::Hex(0xEEF4FF));
}

// Rounded stroke letters for the logo, in a 100-unit tall box.
Path Letter(char ch, float& width) {
  Path p;
  switch (ch) {
    case 'F': width = 54; p.MoveTo(0, 100).LineTo(0, 0).LineTo(54, 0).MoveTo(0, 48).LineTo(42, 48); break;
    case 'R': width = 62; p.MoveTo(0, 100).LineTo(0, 0).LineTo(30, 0).CubicTo(66, 0, 66, 54, 30, 54).LineTo(0, 54).MoveTo(30, 54).LineTo(62, 100); break;
    case 'U': width = 64; p.MoveTo(0, 0).LineTo(0, 62).CubicTo(0, 108, 64, 108, 64, 62).LineTo(64, 0); break;
    case 'I': width = 0; p.MoveTo(0, 30).LineTo(0, 100); break;
    case 'T': width = 64; p.MoveTo(0, 0).LineTo(64, 0).MoveTo(32, 0).LineTo(32, 100); break;
    case 'P': width = 58; p.MoveTo(0, 100).LineTo(0, 0).LineTo(28, 0).CubicTo(66, 0, 66, 56, 28, 56).LineTo(0, 56); break;
    case 'E': width = 54; p.MoveTo(54, 0).LineTo(0, 0).LineTo(0, 100).LineTo(54, 100).MoveTo(0, 50).LineTo(44, 50); break;
    case 'S': width = 58; p.MoveTo(56, 10).CubicTo(44, -4, 2, -4, 2, 26).CubicTo(2, 52, 58, 46, 58, 74).CubicTo(58, 106, 10, 106, 0, 88); break;
    default: width = 40; break;
  }
  return p;
}

// Draws a zero-terminated text letter by letter from x. Colours repeat after four, so the array
// must hold at least four entries.
void Word(Canvas& c, const char* text, float x, float y, float scale, const Color* colors) {
  float cursor = x;
  int i = 0;
  for (const char* t = text; *t; ++t, ++i) {
    float w = 0;
    const Path glyph = Letter(*t, w);
    c.Save();
    c.Translate(cursor, y);
    c.Scale(scale);
    StrokeStyle outline;
    // The three strokes nest: 52 of outline under 34 of colour leaves 9 of dark edge on both
    // sides, with a line of 9 as the shine. They are set before the scaling takes effect, so all
    // grow with the letter.
    outline.width = 52;
    StrokeStyle body;
    body.width = 34;
    StrokeStyle shine;
    shine.width = 9;
    c.Save();
    c.Translate(0, 10);
    c.Stroke(glyph, Color::Black(0.2f), outline);
    c.Restore();
    c.Stroke(glyph, Color::Hex(0x5A2A4A), outline);
    const Color col = colors[i % 4];
    c.Stroke(glyph, Paint::Linear(0, -20, 0, 120, col.Lighter(0.35f), col.Darker(0.1f)), body);
    c.Save();
    // Shifts the shine up and left to look like light on a rounded tube.
    c.Translate(-5, -6);
    c.Stroke(glyph, Color::White(0.55f), shine);
    c.Restore();
    if (*t == 'I') {
      // The dot of the I is a little leaf.
      toon::Body(c, toon::Leaf(-20, 4, 26, -18, 0.35f), Color::Hex(0x5DBB6A), toon::Style(8.f, 0.1f, 0.f));
    }
    c.Restore();
    // The 70 makes room for the outline of 52 and leaves a gap of 18, before scaling. At scale 1.1
    // the F of FRUIT, 54 wide, moves the cursor from 170 to 306.4.
    cursor += (w + 70) * scale;
  }
}

void Logo(Canvas& c) {
  // Juice splash behind the lettering.
  c.Fill(toon::Cloud(450, 200, 380, 150, 14, 0.05f), Color::Hex(0xFFB347, 0.9f));
  c.Fill(toon::Cloud(450, 200, 330, 120, 12, 0.05f, 0.4f), Color::Hex(0xFFD36E));
  for (int i = 0; i < 6; ++i) {
    // Six loose drops, 60 degrees apart, on an ellipse wider than the splash.
    const float a = Deg(static_cast<float>(i) * 60.f + 20.f);
    c.FillCircle(450 + std::cos(a) * 420, 200 + std::sin(a) * 175, 16, Color::Hex(0xFFB347));
  }
  const Color top[] = {Color::Hex(0xFF5C6A), Color::Hex(0xFF9A1F), Color::Hex(0x8CCB3A), Color::Hex(0xB07AF5)};
  const Color bottom[] = {Color::Hex(0x3DB8F0), Color::Hex(0xFF5C8A), Color::Hex(0xFFC83A), Color::Hex(0x5DBB6A)};
  c.Save();
  // Tilts both words together about the centre of the 900 by 400 canvas. The fruits are drawn
  // after Restore, so they aren't tilted and lie on top of the lettering.
  c.Translate(450, 200);
  c.Rotate(Deg(-4));
  c.Translate(-450, -200);
  Word(c, "FRUIT", 170, 62, 1.1f, top);
  Word(c, "PRESS", 150, 222, 1.1f, bottom);
  c.Restore();
  DrawFruit(c, 1, 826, 96, 128);
  DrawFruit(c, 3, 76, 318, 108);
}

void Splash(Canvas& c) {
  Path blob = toon::Cloud(100, 100, 62, 58, 9, 0.09f, 0.3f);
  c.Fill(blob, Color::White());
  for (int i = 0; i < 7; ++i) {
    const float a = Deg(static_cast<float>(i) * 51.f + 10.f);
    // Distance and size cycle together in threes: 74 with 6, 79 with 8.5, 84 with 11. The farthest
    // edge is 95 from the centre, inside the half width of 100. Steps of 51 degrees spread seven
    // drops almost evenly around the circle.
    const float r = 74 + static_cast<float>(i % 3) * 5;
    c.FillCircle(100 + std::cos(a) * r, 100 + std::sin(a) * r, 6 + static_cast<float>(i % 3) * 2.5f, Color::White());
  }
}

}  // namespace

// These three wrappers let other source files use drawings that are private to this one:
// Panels.cpp builds its coin piles, locked tile and large panel with them.
void DrawCoin(Canvas& canvas, float cx, float cy, float r) { Coin(canvas, cx, cy, r); }
void DrawPanel(Canvas& canvas, float w, float h) { Panel(canvas, w, h); }
void DrawPadlock(Canvas& canvas) { Lock(canvas); }

// Registers the pictures as a name, a canvas size, an anchor given as fractions of that size, and
// the function that draws. Nothing is drawn here. The coordinates in a drawing function assume the
// size written in its entry, so the two must be changed together.
void AddUi(ItemList& out) {
  const std::pair<const char*, Color> buttons[] = {{"green", Color::Hex(0x5DCB4A)},
                                                   {"orange", Color::Hex(0xFF9A1F)},
                                                   {"blue", Color::Hex(0x3DA2F0)},
                                                   {"red", Color::Hex(0xF0484A)}};
  for (const auto& [name, col] : buttons) {
    // A plain copy for the lambda to capture by value. The lambda is stored in the list and the
    // array is local to this function, so a reference to it would dangle.
    const Color color = col;
    out.push_back({std::string("ui/button/") + name, 420, 150, 0.5f, 0.5f,
                   [color](Canvas& c) { Button3D(c, 4, 4, 412, 142, 60, color); }});
  }
  out.push_back({"ui/button/round", 160, 160, 0.5f, 0.5f, [](Canvas& c) { Button3D(c, 4, 4, 152, 152, 72, Color::Hex(0xFFB627)); }});
  out.push_back({"ui/panel", 900, 1100, 0.5f, 0.5f, [](Canvas& c) { Panel(c, 900, 1100); }});
  out.push_back({"ui/panel/small", 800, 600, 0.5f, 0.5f, [](Canvas& c) { Panel(c, 800, 600); }});
  // Back and fills share the size 600 by 60 and an anchor at the middle of the left end, so they
  // line up when placed at the same point. The fills are inset by 6 against 2 here, which leaves a
  // dark rim of 4 around them.
  out.push_back({"ui/bar/back", 600, 60, 0.f, 0.5f, [](Canvas& c) {
                   Path p;
                   p.AddRoundRect(2, 2, 596, 56, 28);
                   c.Fill(p, Color::Hex(0x3A2A5A, 0.85f));
                   // The negative dy shades the upper edge, making the bar look hollow.
                   toon::InnerShade(c, p, Color::Black(0.35f), 0, -6);
                   c.Stroke(p, Color::Hex(0x2A1A40), 4.f);
                 }});
  // Bar fills: green (the default), and orange and pink for the completion panel's bars.
  const std::pair<const char*, std::pair<uint32_t, uint32_t>> fills[] = {
      {"ui/bar/fill", {0xA8F06A, 0x4DBB3A}}, {"ui/bar/fill/orange", {0xFFC46A, 0xF0822A}}, {"ui/bar/fill/pink", {0xFFB3D1, 0xE8578E}}};
  for (const auto& [name, shades] : fills) {
    // Copied by value for the same reason as the button colour; the two shades become the ends of
    // the fill's gradient.
    const Color top = Color::Hex(shades.first), bottom = Color::Hex(shades.second);
    out.push_back({name, 600, 60, 0.f, 0.5f, [top, bottom](Canvas& c) {
                     Path p;
                     p.AddRoundRect(6, 6, 588, 48, 24);
                     c.Fill(p, Paint::Linear(0, 6, 0, 54, top, bottom));
                     c.FillRoundRect(20, 12, 560, 14, 7, Color::White(0.45f));
                   }});
  }
  out.push_back({"ui/coin", 100, 100, 0.5f, 0.5f, [](Canvas& c) { Coin(c, 50, 48, 44); }});
  out.push_back({"ui/coinbar", 480, 110, 0.5f, 0.5f, [](Canvas& c) {
                   Path p;
                   p.AddRoundRect(30, 20, 440, 72, 36);
                   c.Fill(p, Color::Hex(0x3A2A5A, 0.75f));
                   c.Stroke(p, Color::White(0.85f), 5.f);
                   // The coin spans x 8 to 104 and overhangs the pill, which starts at 30. It is
                   // drawn last to cover the pill's rounded end.
                   Coin(c, 56, 55, 48);
                 }});
  out.push_back({"ui/star/on", 160, 160, 0.5f, 0.5f, [](Canvas& c) { StarIcon(c, true); }});
  out.push_back({"ui/star/off", 160, 160, 0.5f, 0.5f, [](Canvas& c) { StarIcon(c, false); }});
  out.push_back({"ui/lock", 120, 120, 0.5f, 0.5f, Lock});
  out.push_back({"ui/video", 120, 120, 0.5f, 0.5f, Video});
  out.push_back({"ui/wheel", 900, 900, 0.5f, 0.5f, Wheel});
  out.push_back({"ui/wheel/pointer", 120, 160, 0.5f, 0.9f, Pointer});
  // The anchor of 436 / 440 falls exactly on the wedge's apex, so turning the picture swings it
  // around the wheel's centre.
  out.push_back({"ui/wheel/segment", 340, 440, 0.5f, 436.f / 440.f, Segment});
  for (const char* icon : {"settings", "inventory", "customize", "background", "spin", "sound_on", "sound_off",
                           "vibration_on", "vibration_off", "close", "home", "restart", "next", "rate", "privacy",
                           "terms", "more", "nointernet"}) {
    // Owning a string here lets the stored lambda keep its own copy, which Icon later compares
    // with its known names.
    const std::string name = icon;
    out.push_back({"ui/icon/" + name, 120, 120, 0.5f, 0.5f, [name](Canvas& c) { Icon(c, name); }});
  }
  // The anchor is at (60, 24), inside the tilted fingertip, so placing the picture at a point
  // makes the finger touch it. Changing the tilt or the finger in HandPointer means working out
  // these fractions again.
  out.push_back({"ui/icon/hand_pointer", 200, 240, 0.3f, 0.1f, HandPointer});
  out.push_back({"ui/bubble", 500, 600, 0.5f, 0.5f, Bubble});
  out.push_back({"ui/logo", 900, 400, 0.5f, 0.5f, Logo});
  out.push_back({"ui/white", 16, 16, 0.5f, 0.5f, [](Canvas& c) { c.FillRect(0, 0, 16, 16, Color::White()); }});
  out.push_back({"ui/circle", 64, 64, 0.5f, 0.5f, [](Canvas& c) { c.FillCircle(32, 32, 31, Color::White()); }});
  out.push_back({"ui/particle", 32, 32, 0.5f, 0.5f, [](Canvas& c) {
                   // The fade reaches zero exactly at the canvas edge, so the square border
                   // doesn't show.
                   c.FillCircle(16, 16, 16, Paint::Radial(16, 16, 16, {{0.f, Color::White()}, {0.4f, Color::White(0.7f)}, {1.f, Color::White(0.f)}}));
                 }});
  // Juice effects, drawn white and tinted with the juice: the darker rim keeps a pale juice
  // visible on a pale background, the gloss makes it read as liquid.
  out.push_back({"fx/drop", 48, 48, 0.5f, 0.5f, [](Canvas& c) {
                   // The grey disc is 22 in radius and the white one 17, leaving a rim of 5.
                   c.FillCircle(24, 24, 22, Color::Hex(0x8A8A8A));
                   c.FillCircle(24, 24, 17, Color::White());
                   c.FillEllipse(17, 16, 6, 4, Color::White());
                 }});
  out.push_back({"fx/pulp", 56, 48, 0.5f, 0.5f, [](Canvas& c) {
                   const Path chunk = Path().AddPolygon({{6, 30}, {14, 8}, {34, 4}, {52, 18}, {48, 40}, {24, 44}});
                   // Half of this stroke is covered by the white fill, so the grey rim is 3 wide.
                   c.Stroke(chunk, Color::Hex(0x9A9A9A), 6.f);
                   c.Fill(chunk, Color::White());
                   c.FillEllipse(24, 18, 8, 5, Color::White(0.9f));
                 }});
  out.push_back({"ui/confetti", 16, 24, 0.5f, 0.5f, [](Canvas& c) { c.FillRoundRect(0, 0, 16, 24, 3, Color::White()); }});
  out.push_back({"ui/splash", 200, 200, 0.5f, 0.5f, Splash});
  // The cue at the end of a choice bar that scrolls: a chevron pointing right on a soft pill.
  out.push_back({"ui/more", 64, 120, 0.5f, 0.5f, [](Canvas& c) {
                   c.FillRoundRect(2, 2, 60, 116, 30, Color::Hex(0x3A2A5A, 0.8f));
                   c.Stroke(Path().MoveTo(20, 30).LineTo(44, 60).LineTo(20, 90), Color::White(), 10.f);
                 }});
}

}  // namespace fp::art::items

namespace fp::art::items {
namespace {

// Both states use the same pill and differ in colour, knob position and mark. The knob centres 66
// and 174 are equally far from the middle at 120, and the mark takes the side the knob leaves
// free: the tick spans 44 to 90, the cross 150 to 190.
void Switch(Canvas& c, bool on) {
  const Color col = on ? Color::Hex(0x5DCB4A) : Color::Hex(0xA9AFC0);
  Path pill;
  pill.AddRoundRect(6, 10, 228, 100, 50);
  c.Fill(pill, Paint::Linear(0, 10, 0, 110, col.Darker(0.2f), col.Lighter(0.15f)));
  // The positive dy shades the pill's lower edge.
  toon::InnerShade(c, pill, Color::Black(0.25f), 0, 8);
  c.Stroke(pill, toon::OutlineOf(col), 6.f);
  const float knobX = on ? 174 : 66;
  toon::SoftShadow(c, knobX, 70, 40, 14, 0.25f);
  toon::Body(c, Path().AddCircle(knobX, 60, 40), Color::Hex(0xFFFFFF), toon::Style(6.f, 0.12f, 0.6f));
  if (on) {
    LineGlyph(c, Path().MoveTo(44, 62).LineTo(62, 78).LineTo(90, 44), 7);
  } else {
    LineGlyph(c, Path().MoveTo(150, 46).LineTo(190, 78).MoveTo(190, 46).LineTo(150, 78), 7);
  }
}

// A lock overlay over a 200 x 200 item button: tinted glass with the padlock, and what opens it.
void LockOverlay(Canvas& c, bool video) {
  Path glass;
  glass.AddRoundRect(6, 6, 188, 188, 40);
  // Translucent, so the item under the overlay stays recognisable.
  c.Fill(glass, Color::Hex(0x2A1A40, 0.62f));
  c.Stroke(glass, Color::White(0.8f), 5.f);
  c.Save();
  // Centres the padlock's 120 wide box on the 200 wide button and keeps it high: its body ends at
  // 122, with the lower part left for the video sign or the price.
  c.Translate(40, 8);
  c.Scale(1.0f);
  Lock(c);
  c.Restore();
  if (video) {
    c.Save();
    c.Translate(56, 112);
    // At three quarters the video sign's box is 90 wide, so the shift of 56 places it almost at
    // the middle, and its body ends at about y 181.
    c.Scale(0.75f);
    Video(c);
    c.Restore();
  } else {
    // A price pill: the coin on the left, the label (a text child) beside it.
    c.FillRoundRect(18, 126, 164, 58, 29, Color::Hex(0x3A2A5A, 0.9f));
    c.Stroke(Path().AddRoundRect(18, 126, 164, 58, 29), Color::White(0.85f), 4.f);
    // Centred on the pill's height, 126 plus half of 58, and ending at x 70, which leaves the rest
    // of the pill for the label.
    Coin(c, 46, 155, 24);
  }
}

void PriceTag(Canvas& c) {
  Path p;
  p.AddRoundRect(4, 8, 212, 64, 32);
  c.Fill(p, Color::Hex(0x3A2A5A, 0.85f));
  c.Stroke(p, Color::White(0.85f), 4.f);
  Coin(c, 38, 40, 28);
}

void RatePanel(Canvas& c) {
  // The same size as the "ui/panel/rate" entry, which must stay equal to it.
  Panel(c, 800, 760);
  for (int i = 0; i < 5; ++i) {
    const float x = 160 + static_cast<float>(i) * 120;
    // Lays the five stars in a shallow arch: 250, 226, 210, 226, 250. Their x runs from 160 to
    // 640, centred on the panel's middle at 400.
    const float y = i == 2 ? 210 : (i == 1 || i == 3) ? 226 : 250;
    toon::Body(c, toon::Star(x, y, 50, 23, 5), Color::Hex(0xFFC83A), toon::Style(6.f, 0.18f, 0.6f));
  }
}

void Dots(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    // The dots grow from 12 to 19 to 26 while moving right and up, like a trail leading to a
    // thought bubble.
    const float r = 12 + static_cast<float>(i) * 7;
    const float x = 24 + static_cast<float>(i) * 52, y = 96 - static_cast<float>(i) * 36;
    c.FillCircle(x, y + 4, r, Color::Black(0.15f));
    c.FillCircle(x, y, r, Color::White());
    c.Stroke(Path().AddCircle(x, y, r), Color::Hex(0x8A7AB8), 5.f);
  }
}

void InfoIcon(Canvas& c) {
  Glyph(c, Path().AddCircle(60, 60, 46));
  c.FillCircle(60, 36, 9, kInk);
  c.FillRoundRect(52, 52, 16, 42, 7, kInk);
}

void FreeCoinsIcon(Canvas& c) {
  // Stacked from the bottom up, at y 86, 70 and 54, so a later coin overlaps the one below it. The
  // video sign is drawn over the pile's lower right at little more than half size.
  for (int i = 0; i < 3; ++i) Coin(c, 48, 86 - static_cast<float>(i) * 16, 34);
  c.Save();
  c.Translate(54, 50);
  c.Scale(0.55f);
  Video(c);
  c.Restore();
}

}  // namespace

// Works like AddUi for the menu's pictures. The small lambdas fix the flag that chooses between
// two states, since a stored drawing function receives only the canvas.
void AddMenuUi(ItemList& out) {
  out.push_back({"ui/switch/on", 240, 120, 0.5f, 0.5f, [](Canvas& c) { Switch(c, true); }});
  out.push_back({"ui/switch/off", 240, 120, 0.5f, 0.5f, [](Canvas& c) { Switch(c, false); }});
  out.push_back({"ui/lock/coin", 200, 200, 0.5f, 0.5f, [](Canvas& c) { LockOverlay(c, false); }});
  out.push_back({"ui/lock/video", 200, 200, 0.5f, 0.5f, [](Canvas& c) { LockOverlay(c, true); }});
  out.push_back({"ui/pricetag", 220, 80, 0.5f, 0.5f, PriceTag});
  out.push_back({"ui/panel/rate", 800, 760, 0.5f, 0.5f, RatePanel});
  out.push_back({"ui/dots", 180, 130, 0.5f, 0.5f, Dots});
  out.push_back({"ui/icon/info", 120, 120, 0.5f, 0.5f, InfoIcon});
  out.push_back({"ui/icon/freecoins", 120, 120, 0.5f, 0.5f, FreeCoinsIcon});
}

}  // namespace fp::art::items
