// The twelve fruits, drawn once each in a 260-unit box centred on the origin, and their
// catalogue variants (whole, button, limit icon, wheel icon, reward picture).
#include <array>
#include <cmath>
#include <string>

#include "art/FruitPalette.h"
#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::BodyStyle;
using toon::Deg;

const Color kStem = Color::Hex(0x7A4A2A);
const Color kLeaf = Color::Hex(0x58B039);

// Strokes the same path twice, a wide outline and then the colour on top. The outline is 7 units
// wider than the fill, so 3.5 units show on each side whatever the value of w.
void Stem(Canvas& c, const Path& p, float w, Color col = kStem) {
  c.Stroke(p, toon::OutlineOf(col), w + 7.f);
  c.Stroke(p, col, w);
}

// (x0, y0) is the end where the leaf is attached and (x1, y1) is the tip. The vein lies on the
// straight line between them, from 10% to 80% of the way, so it stops short of both ends.
void LeafAt(Canvas& c, float x0, float y0, float x1, float y1, float bulge = 0.3f,
            Color col = kLeaf) {
  const Path leaf = toon::Leaf(x0, y0, x1, y1, bulge);
  BodyStyle s;
  s.outline = 5.f;
  s.gloss = 0.f;
  s.shade = 0.12f;
  toon::Body(c, leaf, col, s);
  Path vein;
  vein.MoveTo(x0 + (x1 - x0) * 0.1f, y0 + (y1 - y0) * 0.1f);
  vein.LineTo(x0 + (x1 - x0) * 0.8f, y0 + (y1 - y0) * 0.8f);
  c.Stroke(vein, toon::OutlineOf(col).WithAlpha(0.55f), 3.f);
}

void Apple(Canvas& c, const Color& skin) {
  // Moves and rotations made in the fruit functions are not undone there. DrawFruit wraps each
  // call in Save and Restore, so a direct call would leave the canvas shifted.
  c.Translate(0, 10);
  Path body;
  // The right half runs down to (0, 102) and the left half returns with the same control points, x
  // negated and in reverse order. Change points in pairs to keep the apple symmetric.
  body.MoveTo(0, -72)
      .CubicTo(28, -106, 114, -102, 114, -22)
      .CubicTo(116, 50, 76, 110, 36, 110)
      .CubicTo(18, 109, 10, 102, 0, 102)
      .CubicTo(-10, 102, -18, 109, -36, 110)
      .CubicTo(-76, 110, -116, 50, -114, -22)
      .CubicTo(-114, -102, -28, -106, 0, -72)
      .Close();
  // Drawn before the body. The stem starts at y = -70, 2 units below the notch at -72, so the body
  // covers its root.
  Stem(c, Path().MoveTo(0, -70).QuadTo(0, -100, 14, -122), 11.f);
  BodyStyle s;
  s.glossX = 0.26f;
  s.glossY = 0.28f;
  toon::Body(c, body, skin, s);
  // The dimple around the stem.
  c.Stroke(Path().MoveTo(-16, -70).QuadTo(0, -60, 16, -70), toon::OutlineOf(skin).WithAlpha(0.6f), 4.f);
  LeafAt(c, 10, -100, 74, -124, 0.3f);
}

void Orange(Canvas& c, const Color& skin) {
  Path body;
  body.AddCircle(0, 6, 112);
  BodyStyle s;
  s.glossX = 0.28f;
  s.glossY = 0.24f;
  toon::Body(c, body, skin, s);
  // Peel pores.
  c.Save();
  c.Clip(body);
  const Color pore = skin.Darker(0.25f).WithAlpha(0.35f);
  for (int i = 0; i < 26; ++i) {
    // Each pore turns by the golden angle, about 137.5 degrees, so no rows or spokes form. The
    // square root in the radius spreads the dots evenly instead of crowding the middle. The radius
    // runs from 22 to about 100, which keeps the dots inside the 112 circle.
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 22.f + 80.f * std::sqrt(static_cast<float>(i) / 26.f);
    const float x = r * std::cos(a), y = 6.f + r * std::sin(a);
    if (x < -40 && y < -20) continue;  // keep the highlight clean
    c.FillCircle(x, y, 3.2f, pore);
  }
  c.Restore();
  // Navel star and leaf.
  c.Fill(toon::Star(0, -100, 16, 7, 5), Color::Hex(0x6E9E2E));
  Stem(c, Path().MoveTo(0, -100).LineTo(4, -116), 8.f);
  LeafAt(c, 4, -110, 70, -132, 0.3f);
}

void Banana(Canvas& c, const Color& skin) {
  c.Rotate(Deg(-6));
  Path body;
  // The outline ends at (46, -108) and closes with a short straight edge back to (72, -112). That
  // edge is the cut top where the stem joins.
  body.MoveTo(72, -112)
      .CubicTo(120, -40, 90, 64, -20, 98)
      .CubicTo(-62, 110, -98, 104, -120, 88)
      .CubicTo(-104, 76, -74, 70, -44, 58)
      .CubicTo(28, 24, 56, -40, 46, -108)
      .Close();
  // Stem.
  Path stem;
  // The stem reaches down to y = -102, past the top of the body, and is painted first so that the
  // body hides the joint.
  stem.AddRoundRect(42, -134, 26, 32, 7);
  toon::Body(c, stem, Color::Hex(0x9BB33A), toon::Style(4.f, 0.1f, 0.f));
  BodyStyle s;
  s.glossX = 0.72f;
  s.glossY = 0.3f;
  s.glossW = 0.05f;
  s.glossH = 0.16f;
  s.glossAngle = 0.35f;
  s.shadeDx = 0.06f;
  s.shadeDy = 0.1f;
  toon::Body(c, body, skin, s);
  // Ridge.
  c.Save();
  c.Clip(body);
  c.Stroke(Path().MoveTo(62, -100).CubicTo(92, -30, 50, 60, -60, 84), skin.Darker(0.2f).WithAlpha(0.5f), 4.f);
  c.Restore();
  // Dark tip.
  c.Fill(Path().AddEllipse(-117, 88, 9, 6), Color::Hex(0x5A3A22));
}

void Strawberry(Canvas& c, const Color& skin) {
  c.Translate(0, 8);
  Path body;
  body.MoveTo(0, -80)
      .CubicTo(62, -96, 120, -72, 112, -10)
      .CubicTo(104, 52, 42, 110, 0, 116)
      .CubicTo(-42, 110, -104, 52, -112, -10)
      .CubicTo(-120, -72, -62, -96, 0, -80)
      .Close();
  BodyStyle s;
  s.glossY = 0.3f;
  toon::Body(c, body, skin, s);
  c.Save();
  c.Clip(body);
  const Color seed = Color::Hex(0xFFE27A);
  for (int row = 0; row < 6; ++row) {
    const float y = -50.f + static_cast<float>(row) * 28.f;
    // Rows narrow towards the point: the half-width falls from 100 in row 0 to 25 in row 5. Odd
    // rows start 14 units further in, about half the 30-unit step, which staggers the seeds. Row 5
    // therefore gets seeds at x = -11 and 19.
    const float half = 100.f - static_cast<float>(row) * 15.f;
    for (float x = -half + ((row % 2) ? 14.f : 0.f); x <= half; x += 30.f) {
      // Leaves the upper left free of seeds. Row 0 drops x = -100 and -70 but keeps -40, because
      // the test is strict.
      if (x < -40 && y < -20) continue;
      c.Save();
      c.Translate(x, y);
      // The tilt grows with the distance from the centre line and changes sign across it, so the
      // seeds lean with the curve of the fruit. At x = 80 it is 0.32 radians.
      c.Rotate(x * 0.004f);
      c.FillEllipse(0, 1.5f, 4.f, 6.f, skin.Darker(0.35f).WithAlpha(0.5f));
      c.FillEllipse(0, 0, 3.2f, 5.2f, seed);
      c.Restore();
    }
  }
  c.Restore();
  // Leafy crown.
  for (int i = 0; i < 7; ++i) {
    // Seven leaves fan out from -165 to -15 degrees in steps of 25. Negative angles point up
    // because y grows downwards. Even leaves are longer, and the 0.55 factor on the next lines
    // flattens the fan.
    const float a = Deg(-180.f + 15.f + static_cast<float>(i) * 25.f);
    const float len = (i % 2) ? 48.f : 62.f;
    LeafAt(c, 0, -84, std::cos(a) * len, -84 + std::sin(a) * len * 0.55f + 6, 0.28f,
           Color::Hex(0x4FAE3A));
  }
  Stem(c, Path().MoveTo(0, -90).QuadTo(2, -110, 12, -122), 9.f, Color::Hex(0x4E8F2A));
}

void Watermelon(Canvas& c, const Color& skin) {
  c.Translate(0, -6);
  c.Rotate(Deg(-8));
  const float top = -58.f, r = 124.f;
  // Builds a half disc hanging below the flat cut at y = top. All layers use the same centre and
  // differ only in radius, so the bands stay concentric: 124 for the rind, then 112, 104 and 98
  // for the flesh.
  auto bowl = [&](float rr) {
    Path p;
    p.MoveTo(rr, top);
    p.AddArc(0, top, rr, rr, 0.f, toon::kPi, true);
    p.Close();
    return p;
  };
  const Path rind = bowl(r);
  toon::Body(c, rind, Color::Hex(0x3E9B3A), toon::Style(6.f, 0.1f, 0.f));
  c.Fill(bowl(r - 12), Color::Hex(0xB8E38A));
  c.Fill(bowl(r - 20), Color::Hex(0xF4F7D8));
  const Path flesh = bowl(r - 26);
  c.Fill(flesh, Paint::Radial(0, top, r - 26, skin.Lighter(0.12f), skin));
  toon::InnerShade(c, flesh, skin.Darker(0.3f).WithAlpha(0.25f), 0, 8);
  // Seeds.
  const Color seed = Color::Hex(0x2A1A1E);
  const float seeds[][2] = {{-60, -30}, {-20, -18}, {22, -26}, {62, -34}, {-40, 14},
                            {0, 22},    {40, 12},   {-14, 50}, {20, 52}};
  for (const auto& s : seeds) {
    c.Save();
    c.Translate(s[0], top + 30 + s[1] + 20);
    c.Rotate(s[0] * 0.01f);
    c.FillEllipse(0, 0, 5.5f, 8.5f, seed);
    c.FillEllipse(-1.5f, -3, 1.6f, 2.6f, Color::White(0.6f));
    c.Restore();
  }
  // A thin gloss along the cut face.
  c.Fill(Path().AddRoundRect(-r + 30, top + 4, 2 * r - 100, 7, 3.5f), Color::White(0.35f));
  toon::Outline(c, rind, toon::OutlineOf(Color::Hex(0x3E9B3A)), 6.f);
  // Rind stripes on the outer band.
  c.Save();
  // The stripes run from r - 11 to r + 4, past the edge of the rind. The clip trims their outer
  // ends to the curve.
  c.Clip(rind);
  // Starts at 1 and stops at 7 because stripes at 0 and 8 would lie along the flat cut. The rest
  // are 22.5 degrees apart.
  for (int i = 1; i < 8; ++i) {
    const float a = toon::kPi * static_cast<float>(i) / 8.f;
    c.Stroke(Path().MoveTo(std::cos(a) * (r - 11), top + std::sin(a) * (r - 11))
                 .LineTo(std::cos(a) * (r + 4), top + std::sin(a) * (r + 4)),
             Color::Hex(0x22702A), 7.f);
  }
  c.Restore();
  // Strokes the edge again because the stripes were painted over the inner half of the earlier
  // outline.
  c.Stroke(rind, toon::OutlineOf(Color::Hex(0x3E9B3A)), 6.f);
}

void Grape(Canvas& c, const Color& skin) {
  c.Translate(0, 12);
  Stem(c, Path().MoveTo(0, -72).QuadTo(-4, -100, 8, -124), 10.f);
  // Lobed grape leaf behind the bunch.
  Path leaf = toon::Cloud(44, -92, 40, 24, 5, 0.12f, 0.3f);
  toon::Body(c, leaf, Color::Hex(0x5DAE3C), toon::Style(5.f, 0.12f, 0.f));
  c.Stroke(Path().MoveTo(12, -92).LineTo(74, -96), Color::Hex(0x3C7A2A, 0.6f), 3.f);
  // Listed from the top row to the bottom one, which is also the paint order, so lower grapes
  // overlap those above. Neighbours in a row are about 52 apart with a radius of 30, so they
  // always overlap a little.
  const float rows[][2] = {{-78, -48}, {-26, -52}, {26, -52}, {78, -48}, {-52, -4}, {0, -6},
                           {52, -4},   {-26, 40},  {26, 40},  {0, 84}};
  BodyStyle s;
  s.outline = 5.f;
  s.glossX = 0.3f;
  s.glossY = 0.26f;
  s.glossW = 0.2f;
  s.glossH = 0.12f;
  s.shadeDx = 0.12f;
  s.shadeDy = 0.16f;
  for (const auto& g : rows) {
    Path grape;
    grape.AddCircle(g[0], g[1], 30);
    toon::Body(c, grape, skin, s);
  }
}

void Kiwi(Canvas& c, const Color& skin) {
  const Color brown = Color::Hex(0x9A6B3E);
  Path whole;
  whole.AddEllipse(-30, -24, 96, 78);
  toon::Body(c, whole, brown, toon::Style(6.f, 0.18f, 0.3f));
  // Fuzz specks.
  c.Save();
  c.Clip(whole);
  for (int i = 0; i < 30; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 10.f + 80.f * std::sqrt(static_cast<float>(i) / 30.f);
    // The 0.8 factor squashes the spiral to roughly the shape of the 96 by 78 ellipse. The largest
    // radius is about 89 across and 71 down, so the specks stay inside.
    c.FillCircle(-30 + r * std::cos(a), -24 + r * 0.8f * std::sin(a), 2.2f, brown.Darker(0.3f).WithAlpha(0.45f));
  }
  c.Restore();
  // The cut slice in front.
  const float cx = 44, cy = 40, rr = 78;
  Path slice;
  slice.AddCircle(cx, cy, rr);
  // Fills the whole slice with brown first. The flesh that follows is 7 units smaller in radius,
  // which leaves a ring of skin around it.
  c.Fill(slice, brown.Lighter(0.1f));
  c.FillCircle(cx, cy, rr - 7, Paint::Radial(cx, cy, rr - 7, {{0.f, skin.Lighter(0.45f)}, {0.5f, skin.Lighter(0.1f)}, {1.f, skin}}));
  // Rays and seeds around the pale core.
  for (int i = 0; i < 18; ++i) {
    const float a = static_cast<float>(i) * 2 * toon::kPi / 18.f;
    // The ray starts, the seeds and the pale core all have a vertical radius 4 less than the
    // horizontal one (28 and 24, 36 and 32, 22 and 18). Change them together or the gap around the
    // core becomes uneven.
    c.Stroke(Path().MoveTo(cx + std::cos(a) * 28, cy + std::sin(a) * 24).LineTo(cx + std::cos(a) * 62, cy + std::sin(a) * 62),
             Color::Hex(0xE7F5B8, 0.5f), 3.f);
    c.Save();
    c.Translate(cx + std::cos(a) * 36, cy + std::sin(a) * 32);
    c.Rotate(a);
    c.FillEllipse(0, 0, 6, 3.2f, Color::Hex(0x241A14));
    c.Restore();
  }
  c.FillEllipse(cx, cy, 22, 18, Color::Hex(0xF6F8DC));
  c.Save();
  c.Clip(slice);
  toon::Gloss(c, cx - 30, cy - 38, 20, 9, -0.6f, 0.5f);
  c.Restore();
  c.Stroke(slice, toon::OutlineOf(brown), 6.f);
}

void Pineapple(Canvas& c, const Color& skin) {
  const Color leafCol = Color::Hex(0x3FA14A);
  // Crown.
  const float leaves[][3] = {{-90, 88, 0.22f},  {-62, 74, 0.24f}, {-118, 74, 0.24f},
                             {-40, 56, 0.26f},  {-140, 56, 0.26f}};
  // Each row holds an angle in degrees, a length and a bulge. Only the middle leaf is longer than
  // 80, so it alone gets the lighter green. The roots at y = -52 lie inside the body, whose top is
  // at -58, and are covered when it is drawn.
  for (const auto& l : leaves) {
    const float a = Deg(l[0]);
    const Path leaf = toon::Leaf(0, -52, std::cos(a) * l[1], -52 + std::sin(a) * l[1] * 1.2f, l[2]);
    toon::Body(c, leaf, l[1] > 80 ? leafCol.Lighter(0.1f) : leafCol, toon::Style(5.f, 0.12f, 0.f));
  }
  Path body;
  body.AddEllipse(0, 34, 80, 92);
  BodyStyle s;
  s.glossX = 0.28f;
  s.glossY = 0.2f;
  toon::Body(c, body, skin, s);
  c.Save();
  c.Clip(body);
  const Color line = skin.Darker(0.35f).WithAlpha(0.6f);
  for (int i = -6; i <= 6; ++i) {
    const float o = static_cast<float>(i) * 30.f;
    // The two strokes mirror each other in x and cross into a diamond lattice. They run well past
    // the fruit and rely on the clip.
    c.Stroke(Path().MoveTo(-120 + o, -70).LineTo(120 + o, 150), line, 3.5f);
    c.Stroke(Path().MoveTo(120 + o, -70).LineTo(-120 + o, 150), line, 3.5f);
  }
  for (int i = -6; i <= 6; ++i) {
    for (int j = -6; j <= 6; ++j) {
      // Shifts odd rows by half a column. In C++ a negative odd j gives -1 for j % 2, which still
      // counts as true, so rows above and below the middle alternate alike.
      const float x = static_cast<float>(i) * 30.f + ((j % 2) ? 15.f : 0.f);
      const float y = 40.f + static_cast<float>(j) * 15.f;
      c.FillCircle(x, y + 0.f, 3.f, Color::Hex(0x9A5A1A, 0.55f));
    }
  }
  c.Restore();
  // Comes after the lattice, which would otherwise run over the inner half of the edge.
  toon::Outline(c, body, toon::OutlineOf(skin), 6.f);
}

void Mango(Canvas& c, const Color& skin) {
  c.Rotate(Deg(-32));
  Path body;
  body.AddSmoothClosed({{6, -114}, {62, -96}, {96, -30}, {92, 48}, {50, 102}, {-12, 112},
                        {-64, 80}, {-70, 16}, {-58, -40}, {-36, -96}});
  const Box b = body.Bounds();
  // Runs from the upper right corner of the bounds to the lower left, in the rotated space of the
  // fruit. The palette skin is only the stop at 0.35, while the red, yellow and green stops are
  // fixed.
  c.Fill(body, Paint::Linear(b.x1, b.y0, b.x0, b.y1,
                             {{0.f, Color::Hex(0xE8402E)}, {0.35f, skin}, {0.75f, Color::Hex(0xFFD23E)},
                              {1.f, Color::Hex(0xB9D640)}}));
  toon::InnerShade(c, body, skin.Darker(0.45f).WithAlpha(0.3f), 12, 12);
  c.Save();
  c.Clip(body);
  toon::Gloss(c, -26, -56, 14, 30, 0.25f, 0.55f);
  c.Restore();
  toon::Outline(c, body, toon::OutlineOf(skin), 6.f);
  Stem(c, Path().MoveTo(6, -110).QuadTo(4, -122, 12, -132), 8.f);
  LeafAt(c, 10, -124, 84, -112, 0.26f);
}

void Lemon(Canvas& c, const Color& skin) {
  c.Rotate(Deg(-24));
  Path body;
  body.MoveTo(-124, 0)
      .CubicTo(-112, -4, -106, -10, -100, -24)
      .CubicTo(-80, -98, 80, -98, 100, -24)
      .CubicTo(106, -10, 112, -4, 124, 0)
      .CubicTo(112, 4, 106, 10, 100, 24)
      .CubicTo(80, 98, -80, 98, -100, 24)
      .CubicTo(-106, 10, -112, 4, -124, 0)
      .Close();
  BodyStyle s;
  s.glossX = 0.3f;
  s.glossY = 0.26f;
  s.glossAngle = -0.3f;
  toon::Body(c, body, skin, s);
  c.Save();
  c.Clip(body);
  for (int i = 0; i < 18; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 14.f + 66.f * std::sqrt(static_cast<float>(i) / 18.f);
    // Stretches the spiral to 1.25 across and 0.8 down to follow the long body. The pores reach
    // about 98 by 62.
    const float x = r * 1.25f * std::cos(a), y = r * 0.8f * std::sin(a);
    if (x < -20 && y < -10) continue;
    c.FillCircle(x, y, 2.6f, skin.Darker(0.3f).WithAlpha(0.4f));
  }
  c.Restore();
  // Cancels the tilt set at the start, so the leaf coordinates are in the upright frame and do not
  // turn with the lemon.
  c.Rotate(Deg(24));
  LeafAt(c, -60, -48, -2, -112, 0.3f);
}

void Cherry(Canvas& c, const Color& skin) {
  const Color stemCol = Color::Hex(0x5E8F2E);
  // Both stems end at (14, -112), where the leaf is also attached. Each starts 6 units above the
  // dimple of its cherry, so moving a cherry means moving its stem start by the same amount.
  Stem(c, Path().MoveTo(-50, 8).CubicTo(-40, -50, -10, -90, 14, -112), 7.f, stemCol);
  Stem(c, Path().MoveTo(52, 20).CubicTo(50, -40, 30, -90, 14, -112), 7.f, stemCol);
  LeafAt(c, 14, -112, 86, -100, 0.3f);
  BodyStyle s;
  s.glossX = 0.3f;
  s.glossY = 0.3f;
  s.glossW = 0.16f;
  s.glossH = 0.09f;
  const float cherries[][2] = {{-50, 58}, {52, 70}};
  for (const auto& ch : cherries) {
    Path cherry;
    const float x = ch[0], y = ch[1];
    cherry.MoveTo(x, y - 44)
        .CubicTo(x + 30, y - 60, x + 58, y - 30, x + 56, y + 2)
        .CubicTo(x + 54, y + 40, x + 26, y + 56, x, y + 56)
        .CubicTo(x - 26, y + 56, x - 54, y + 40, x - 56, y + 2)
        .CubicTo(x - 58, y - 30, x - 30, y - 60, x, y - 44)
        .Close();
    toon::Body(c, cherry, skin, s);
  }
}

void Dragonfruit(Canvas& c, const Color& skin) {
  const Color tip = Color::Hex(0x8CC63F);
  // Scale flaps around the rim, drawn first so the body covers their roots.
  for (int i = 0; i < 10; ++i) {
    // The extra 18 degrees is half a step, so no flap points straight up. Each tip is turned 0.35
    // radians further than its root, which makes all ten lean the same way round.
    const float a = Deg(-90.f + static_cast<float>(i) * 36.f + 18.f);
    const float x0 = std::cos(a) * 70.f, y0 = std::sin(a) * 86.f;
    const float x1 = std::cos(a + 0.35f) * 118.f, y1 = std::sin(a + 0.35f) * 130.f;
    const Path flap = toon::Leaf(x0, y0, x1, y1, 0.3f);
    c.Fill(flap, Paint::Linear(x0, y0, x1, y1, skin, tip));
    c.Stroke(flap, toon::OutlineOf(skin), 4.f);
  }
  Path body;
  body.AddEllipse(0, 4, 96, 112);
  toon::Body(c, body, skin, toon::Style(6.f, 0.16f, 0.f));
  // Cut face: white speckled flesh.
  Path face;
  // Shares the centre of the body and is 20 units smaller in both radii, leaving an even band of
  // skin.
  face.AddEllipse(0, 4, 76, 92);
  c.Fill(face, Paint::Radial(-10, -10, 100, Color::Hex(0xFFFFFF), Color::Hex(0xF3E8EE)));
  toon::InnerShade(c, face, Color::Hex(0xD9A7C4, 0.5f), -6, -8);
  for (int i = 0; i < 44; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;
    const float r = 6.f + 62.f * std::sqrt(static_cast<float>(i) / 44.f);
    c.FillEllipse(r * std::cos(a), 4 + r * 1.2f * std::sin(a), 3.4f, 2.6f, Color::Hex(0x241820));
  }
  c.Save();
  c.Clip(face);
  toon::Gloss(c, -34, -50, 20, 10, -0.8f, 0.6f);
  c.Restore();
  c.Stroke(face, skin.Darker(0.15f), 3.f);
}

using FruitFn = void (*)(Canvas&, const Color&);
// The order must match FruitPalette::All(), because DrawFruit uses one index for both the drawing
// function and the skin colour.
constexpr FruitFn kFruits[] = {Apple, Orange, Banana,    Strawberry, Watermelon, Grape,
                               Kiwi,  Pineapple, Mango, Lemon,      Cherry,     Dragonfruit};

// Laid out for a 220 by 220 canvas. The face sits 4 units higher than the rim, so the rim shows 10
// units at the top and 18 at the bottom, giving a raised look. The index must be valid, since the
// palette is read before DrawFruit checks the range.
void Button(Canvas& c, int index) {
  const Color skin = FruitPalette::All()[static_cast<size_t>(index)].skin;
  toon::SoftShadow(c, 110, 204, 86, 14, 0.35f);
  Path rim;
  rim.AddCircle(110, 106, 100);
  c.Fill(rim, Paint::Linear(0, 6, 0, 206, skin.Lighter(0.35f), skin.Darker(0.1f)));
  Path face;
  face.AddCircle(110, 102, 86);
  c.Fill(face, Paint::Radial(96, 80, 110, Color::Hex(0xFFFFFF), skin.Lighter(0.72f)));
  toon::InnerShade(c, face, skin.Darker(0.2f).WithAlpha(0.22f), -6, -8);
  c.Stroke(rim, toon::OutlineOf(skin), 6.f);
  DrawFruit(c, index, 110, 104, 150);
  c.Save();
  // The pale ellipse is painted after the fruit, so it lies over both fruit and face like glass.
  // The clip keeps it off the rim.
  c.Clip(face);
  c.Fill(Path().AddEllipse(110, 40, 70, 30), Color::White(0.3f));
  c.Restore();
}

void Limit(Canvas& c, int index) {
  const Color skin = FruitPalette::All()[static_cast<size_t>(index)].skin;
  Path disc;
  disc.AddCircle(45, 45, 40);
  c.Fill(disc, Color::White());
  c.Stroke(disc, skin.Darker(0.1f), 5.f);
  DrawFruit(c, index, 45, 45, 64);
}

void Reward(Canvas& c, int index) {
  const FruitInfo& info = FruitPalette::All()[static_cast<size_t>(index)];
  const float cx = 210, cy = 210;
  toon::Glow(c, cx, cy, 210, info.skin.Lighter(0.25f).WithAlpha(0.85f));
  // Golden sun rays.
  Path rays;
  for (int i = 0; i < 14; ++i) {
    const float a = static_cast<float>(i) * 2 * toon::kPi / 14.f;
    // Each ray covers 0.2 radians of a step of about 0.45, so the gaps are slightly wider than the
    // rays. The gold fades to nothing at radius 208, just inside the 420-unit canvas.
    rays.AddPie(cx, cy, 208, a, a + 0.2f);
  }
  const Color gold = Color::Hex(0xFFE066);
  c.Fill(rays, Paint::Radial(cx, cy, 208, {{0.f, gold}, {0.5f, gold.WithAlpha(0.7f)}, {1.f, gold.WithAlpha(0.f)}}));
  // Painted over the rays to soften the point where they meet, behind the fruit.
  toon::Glow(c, cx, cy, 160, Color::Hex(0xFFFBE0, 0.95f));
  // Sparkles.
  const float sparkles[][3] = {{62, 92, 20}, {356, 104, 16}, {340, 334, 22}, {84, 330, 14}, {300, 40, 12}};
  for (const auto& s : sparkles) {
    c.Fill(toon::Star(s[0], s[1], s[2], s[2] * 0.28f, 4), Color::White());
    c.Stroke(toon::Star(s[0], s[1], s[2], s[2] * 0.28f, 4), gold.Darker(0.2f), 2.f);
  }
  DrawFruit(c, index, cx, cy + 6, 290);
}

// Registers five items for one fruit. The width and height of each must agree with the fixed
// coordinates in its drawing code. The lambdas capture index by value, so they stay valid after
// this function returns.
void AddFruit(ItemList& out, int index) {
  const std::string id(FruitPalette::All()[static_cast<size_t>(index)].id);
  out.push_back({"fruit/" + id, 260, 260, 0.5f, 0.5f, [index](Canvas& c) { DrawFruit(c, index, 130, 130, 260); }});
  out.push_back({"fruit/" + id + "/button", 220, 220, 0.5f, 0.5f, [index](Canvas& c) { Button(c, index); }});
  out.push_back({"fruit/" + id + "/limit", 90, 90, 0.5f, 0.5f, [index](Canvas& c) { Limit(c, index); }});
  out.push_back({"fruit/" + id + "/wheel", 150, 150, 0.5f, 0.5f, [index](Canvas& c) {
                   toon::SoftShadow(c, 75, 136, 50, 9, 0.3f);
                   DrawFruit(c, index, 75, 72, 136);
                 }});
  out.push_back({"fruit/" + id + "/reward", 420, 420, 0.5f, 0.5f, [index](Canvas& c) { Reward(c, index); }});
}

}  // namespace

// Fits the 260-unit drawing to the given size around (cx, cy). A size of 130 gives a scale of 0.5,
// so a point at x = 100 lands 50 units right of cx. An index outside the table draws nothing and
// leaves the canvas unchanged.
void DrawFruit(Canvas& c, int index, float cx, float cy, float size) {
  if (index < 0 || index >= static_cast<int>(std::size(kFruits))) return;
  c.Save();
  c.Translate(cx, cy);
  c.Scale(size / 260.f);
  kFruits[index](c, FruitPalette::All()[static_cast<size_t>(index)].skin);
  c.Restore();
}

void AddFruits(ItemList& out) {
  // The count comes from the palette and not from kFruits, so a new fruit needs an entry in both,
  // at the same position.
  for (int i = 0; i < FruitPalette::Count(); ++i) AddFruit(out, i);
}

}  // namespace fp::art::items
