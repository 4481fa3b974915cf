// Twelve scene backgrounds (1080 x 1920). They stay soft and low in contrast around the
// middle of the screen, where the machine, the glass and the customer are shown.
#include <cmath>
#include <string>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

// Scenes use these reference pixels whatever the output size, because the canvas already carries
// the scale.
constexpr float kW = 1080.f, kH = 1920.f;

// A cheap deterministic hash for scattering stars, bubbles and flakes.
float Hash(int i, int salt) {
  // The same i and salt must give the same value on every run: a big picture is drawn in bands,
  // each running the whole scene, and a random source would not line up where bands meet. Unsigned
  // overflow wraps, which the mixing relies on. The result lies in 0..1, both ends included.
  unsigned v = static_cast<unsigned>(i) * 2654435761u + static_cast<unsigned>(salt) * 40503u;
  v ^= v >> 13;
  v *= 0x5bd1e995u;
  v ^= v >> 15;
  return static_cast<float>(v & 0xFFFFu) / 65535.f;
}

// The gradient ends at y1 together with the rectangle, so a shorter sky still reaches its bottom
// colour. The scene must paint what lies below y1.
void Sky(Canvas& c, Color top, Color bottom, float y1 = kH) { c.FillRect(0, 0, kW, y1, Paint::Linear(0, 0, 0, y1, top, bottom)); }

// x and y are the centre of the left puff, not of the cloud. At s = 1 the shape reaches from x -
// 60 to x + 210 and from y - 105 to y + 60. All puffs share one path and one fill, so the
// translucent white does not build up where they overlap.
void Cloud(Canvas& c, float x, float y, float s, float alpha = 0.9f) {
  Path p;
  p.AddCircle(x, y, 60 * s).AddCircle(x + 70 * s, y - 30 * s, 75 * s).AddCircle(x + 150 * s, y, 60 * s);
  p.AddRoundRect(x - 40 * s, y - 10 * s, 230 * s, 70 * s, 35 * s);
  c.Fill(p, Color::White(alpha));
}

// A rolling band filling everything below a wavy line.
void Hills(Canvas& c, float y, float amp, float period, float phase, const Paint& paint) {
  Path p;
  p.MoveTo(0, kH);
  for (int i = 0; i <= 48; ++i) {
    // The wave is made of 48 straight pieces, each 22.5 pixels wide. period is the wavelength in
    // pixels, so 900 puts 1.2 waves across the screen, and phase is in radians. y is the middle of
    // the wave: y = 1050 with amp = 60 keeps the edge between 990 and 1110.
    const float x = kW * static_cast<float>(i) / 48.f;
    p.LineTo(x, y + amp * std::sin(x / period * 2 * kPi + phase));
  }
  p.LineTo(kW, kH).Close();
  c.Fill(p, paint);
}

// (x, y) is near the top of the trunk, not at its foot: at s = 1 the trunk runs down to y + 120
// and the crown up to y - 170.
void RoundTree(Canvas& c, float x, float y, float s, Color leaf) {
  c.FillRoundRect(x - 14 * s, y - 20 * s, 28 * s, 140 * s, 12 * s, Color::Hex(0x9A6B4A));
  Path crown;
  crown.AddCircle(x, y - 80 * s, 90 * s).AddCircle(x - 70 * s, y - 30 * s, 60 * s).AddCircle(x + 70 * s, y - 30 * s, 60 * s);
  c.Fill(crown, leaf);
  c.FillCircle(x - 30 * s, y - 110 * s, 30 * s, Color::White(0.18f));
}

// (x, y) is the foot of the trunk and the leaves spring from 620 * s above it. flip mirrors the
// lean.
void Palm(Canvas& c, float x, float y, float s, bool flip) {
  const float d = flip ? -1.f : 1.f;
  Path trunk;
  trunk.MoveTo(x, y).QuadTo(x + d * 60 * s, y - 300 * s, x + d * 10 * s, y - 620 * s);
  StrokeStyle st;
  st.width = 44 * s;
  c.Stroke(trunk, Color::Hex(0xC49A6C), st);
  for (int i = 0; i < 6; ++i) {
    // Six leaves fan out from -180 to 0 degrees in steps of 36. Their tips lie on a flat ellipse
    // pushed 110 * s down, so the outer leaves droop: the first ends 300 * s to the left and 110 *
    // s below the trunk's top, the third about 14 * s above it.
    const float a = Deg(-180.f + static_cast<float>(i) * 36.f);
    const float tx = x + d * 10 * s, ty = y - 620 * s;
    Path leaf = toon::Leaf(tx, ty, tx + std::cos(a) * 300 * s, ty + std::sin(a) * 130 * s + 110 * s, 0.16f);
    c.Fill(leaf, Color::Hex(0x5DBB6A));
  }
}

// x, y, w and h describe the glass; the frame adds 20 on each side and is painted first, so the
// glass leaves only its border showing.
void Window(Canvas& c, float x, float y, float w, float h, Color sky, Color frame) {
  c.FillRoundRect(x - 20, y - 20, w + 40, h + 40, 24, frame);
  c.FillRect(x, y, w, h, Paint::Linear(0, y, 0, y + h, sky, sky.Lighter(0.5f)));
  Cloud(c, x + w * 0.2f, y + h * 0.35f, 0.5f);
  c.FillRect(x + w / 2 - 8, y, 16, h, frame);
  c.FillRect(x, y + h / 2 - 8, w, 16, frame);
  // The shine uses fixed offsets up to x + 200, so the glass has to be wider than that to contain
  // it.
  c.Fill(Path().AddPolygon({{x + 30, y + h - 20}, {x + 80, y + h - 20}, {x + 200, y + 20}, {x + 150, y + 20}}), Color::White(0.25f));
}

// (x, y) is the top left corner of the glass body. The lid reaches 14 above it and 4 past each
// side.
void Jar(Canvas& c, float x, float y, Color fill) {
  c.FillRoundRect(x, y, 70, 90, 16, Color::Hex(0xEAF6FF, 0.8f));
  c.FillRoundRect(x + 6, y + 30, 58, 54, 12, fill);
  c.FillRoundRect(x - 4, y - 14, 78, 20, 8, Color::Hex(0xB58A62));
}

// Takes four salts, from salt to salt + 3, for position, radius and brightness. A second scatter
// in the same scene needs salts outside that range, or its dots would follow the same pattern.
// Radii run from 2 to 6 and opacity from half of alpha to all of it.
void Stars(Canvas& c, int n, float yMax, float alpha, int salt) {
  for (int i = 0; i < n; ++i) {
    const float x = Hash(i, salt) * kW, y = Hash(i, salt + 1) * yMax, r = 2.f + Hash(i, salt + 2) * 4.f;
    c.FillCircle(x, y, r, Color::White(alpha * (0.5f + Hash(i, salt + 3) * 0.5f)));
  }
}

void Kitchen(Canvas& c) {
  c.FillRect(0, 0, kW, kH, Color::Hex(0xFFF1DC));
  // The last of the 14 stripes starts at 1040 and ends on the right edge at 1080. They stop at
  // 1300, where the tiles begin.
  for (int i = 0; i < 14; ++i) c.FillRect(static_cast<float>(i) * 80, 0, 40, 1300, Color::Hex(0xFFE7C8));
  Window(c, 240, 120, 600, 420, Color::Hex(0x9FD8FF), Color::Hex(0xFFFFFF));
  // Curtains.
  for (float s : {-1.f, 1.f}) {
    // s is the side, putting the curtains at 200 and 880. It also mirrors the lower folds, while
    // the top edge is the same for both.
    const float x = 540 + s * 340;
    Path cur;
    cur.MoveTo(x - 90, 90).LineTo(x + 90, 90).QuadTo(x + 40 * s, 400, x + 70 * s, 600).LineTo(x - 40 * s, 600).QuadTo(x - 110 * s, 300, x - 90, 90).Close();
    c.Fill(cur, Color::Hex(0xFF9E9E, 0.85f));
  }
  c.FillRoundRect(180, 70, 720, 30, 15, Color::Hex(0xC98A5A));
  // Shelf with jars.
  c.FillRoundRect(80, 700, 340, 24, 8, Color::Hex(0xC98A5A));
  Jar(c, 110, 606, Color::Hex(0xFFB74A));
  Jar(c, 210, 606, Color::Hex(0xFF7A85));
  Jar(c, 310, 606, Color::Hex(0x9AD86A));
  c.FillRoundRect(700, 700, 300, 24, 8, Color::Hex(0xC98A5A));
  c.FillCircle(780, 650, 50, Color::Hex(0x7CC46A));
  c.FillRoundRect(750, 660, 60, 44, 10, Color::Hex(0xE07A50));
  c.FillRoundRect(860, 620, 90, 84, 14, Color::Hex(0xFFFFFF, 0.9f));
  // Tiled backsplash and counter.
  c.FillRect(0, 1300, kW, 260, Color::Hex(0xE4F3F7));
  for (int i = 0; i <= 14; ++i) c.FillRect(static_cast<float>(i) * 80 - 2, 1300, 4, 260, Color::Hex(0xC9E3EA));
  // Four rows of 65 fill the 260-pixel backsplash exactly.
  for (int j = 0; j < 4; ++j) c.FillRect(0, 1300 + static_cast<float>(j) * 65, kW, 4, Color::Hex(0xC9E3EA));
  c.FillRect(0, 1560, kW, 360, Paint::Linear(0, 1560, 0, kH, Color::Hex(0xD9A070), Color::Hex(0xB87A4E)));
  c.FillRect(0, 1560, kW, 30, Color::Hex(0xE8B486));
}

void JuiceBar(Canvas& c) {
  Sky(c, Color::Hex(0xBFF0E6), Color::Hex(0x8FDCCF));
  // Big fruit circles as wall art.
  const float dots[][4] = {{180, 300, 130, 0}, {900, 260, 110, 1}, {540, 520, 90, 2}, {120, 900, 90, 3}, {960, 820, 120, 4}};
  const Color cols[] = {Color::Hex(0xFFB74A), Color::Hex(0xFF7A85), Color::Hex(0xFFE066), Color::Hex(0x9AD86A), Color::Hex(0xC28BFF)};
  for (const auto& d : dots) {
    // The fourth number of a dot is its index into cols, a float only because the row is one
    // array. It has to stay within 0..4.
    const Color col = cols[static_cast<int>(d[3])];
    c.FillCircle(d[0], d[1], d[2], col.WithAlpha(0.55f));
    c.FillCircle(d[0], d[1], d[2] * 0.8f, col.Lighter(0.4f).WithAlpha(0.55f));
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * kPi / 4.f;
      // Eight spokes, 45 degrees apart, stop at 0.78 of the radius, just short of the paler disc's
      // edge at 0.8, which makes the dot look like a sliced fruit.
      c.Stroke(Path().MoveTo(d[0], d[1]).LineTo(d[0] + std::cos(a) * d[2] * 0.78f, d[1] + std::sin(a) * d[2] * 0.78f), col.WithAlpha(0.5f), 6.f);
    }
  }
  // Hanging lamps.
  for (float x : {300.f, 780.f}) {
    c.Stroke(Path().MoveTo(x, 0).LineTo(x, 140), Color::Hex(0x3A5A5A, 0.6f), 6.f);
    c.Fill(Path().MoveTo(x - 80, 220).QuadTo(x - 70, 130, x, 130).QuadTo(x + 70, 130, x + 80, 220).Close(), Color::Hex(0xFF8A5C));
    toon::Glow(c, x, 240, 120, Color::Hex(0xFFF3B0, 0.6f));
  }
  // Striped awning and bar counter.
  c.FillRect(0, 1380, kW, 540, Color::Hex(0xFF9E6E));
  for (int i = 0; i < 14; ++i) c.FillRect(static_cast<float>(i) * 80, 1380, 40, 540, Color::Hex(0xFFB68E));
  c.FillRect(0, 1360, kW, 50, Color::Hex(0xFFE7D2));
  c.FillRect(0, 1410, kW, 14, Color::Black(0.08f));
}

void Beach(Canvas& c) {
  Sky(c, Color::Hex(0x7FCBFF), Color::Hex(0xD8F1FF), 1200);
  toon::Glow(c, 820, 300, 260, Color::Hex(0xFFF6B0, 0.8f));
  c.FillCircle(820, 300, 110, Color::Hex(0xFFE27A));
  Cloud(c, 100, 380, 1.f);
  Cloud(c, 560, 640, 0.7f);
  // The sea starts at 1100, above the sky's end at 1200, so no unpainted strip is left between
  // them.
  c.FillRect(0, 1100, kW, 400, Paint::Linear(0, 1100, 0, 1500, Color::Hex(0x4FB8E8), Color::Hex(0x8ADCF0)));
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 8; ++i) {
      // Odd rows shift by 75, half the spacing of 150, so the ripples are staggered like bricks.
      const float x = static_cast<float>(i) * 150 + static_cast<float>(j % 2) * 75, y = 1160 + static_cast<float>(j) * 80;
      c.Stroke(Path().MoveTo(x, y).QuadTo(x + 35, y - 16, x + 70, y), Color::White(0.45f), 6.f);
    }
  // The edge of the sand swings between 1460 and 1500 and so always meets the sea, which ends at
  // 1500. Its gradient starts at the highest crest.
  Hills(c, 1480, 20, 700, 0.5f, Paint::Linear(0, 1460, 0, kH, Color::Hex(0xFFE9B8), Color::Hex(0xF2CF8E)));
  Palm(c, 110, 1560, 1.f, false);
  Palm(c, 1010, 1620, 0.8f, true);
  // Beach umbrella.
  c.Stroke(Path().MoveTo(860, 1760).LineTo(820, 1480), Color::Hex(0xFFFFFF), 12.f);
  Path um;
  um.MoveTo(640, 1540).QuadTo(800, 1340, 1000, 1440).Close();
  c.Fill(um, Color::Hex(0xFF7A85));
}

void Park(Canvas& c) {
  Sky(c, Color::Hex(0x9ED8FF), Color::Hex(0xE8F7FF), 1300);
  Cloud(c, 80, 260, 1.1f);
  Cloud(c, 640, 420, 0.8f);
  // Painted from far to near: later hills sit lower and cover the foot of earlier ones. The sky
  // ends at 1300, well below this hill's lowest edge at 1110.
  Hills(c, 1050, 60, 900, 0.f, Color::Hex(0xB4E39A));
  Hills(c, 1200, 50, 700, 2.f, Color::Hex(0x98D67E));
  RoundTree(c, 140, 1180, 1.2f, Color::Hex(0x6CC06A));
  RoundTree(c, 940, 1150, 1.f, Color::Hex(0x5DB35E));
  RoundTree(c, 760, 1100, 0.6f, Color::Hex(0x7CCB72));
  Hills(c, 1450, 30, 600, 1.f, Color::Hex(0x86C96E));
  // A path winding towards the viewer.
  Path road;
  // The path widens from 120 pixels at y = 1450 to 480 at the bottom, which gives the perspective.
  road.MoveTo(480, 1450).QuadTo(380, 1650, 300, kH).LineTo(780, kH).QuadTo(640, 1650, 600, 1450).Close();
  c.Fill(road, Color::Hex(0xF0DDB0));
  for (float x : {60.f, 980.f}) c.Fill(toon::Cloud(x, 1620, 90, 60, 8, 0.08f), Color::Hex(0x6FBF5E));
}

void NightCity(Canvas& c) {
  Sky(c, Color::Hex(0x2A2F6A), Color::Hex(0x7A6AB8));
  Stars(c, 90, 1000, 0.8f, 11);
  c.FillCircle(820, 260, 90, Color::Hex(0xFFF4C8));
  c.FillCircle(790, 240, 80, Color::Hex(0x3A3F7A, 0.35f));
  toon::Glow(c, 820, 260, 220, Color::Hex(0xFFF4C8, 0.3f));
  // Layer 0 is the far row of buildings; layer 1 is darker, stands 150 lower and is painted over
  // it.
  for (int layer = 0; layer < 2; ++layer) {
    const Color col = layer == 0 ? Color::Hex(0x4A4A8A) : Color::Hex(0x3A3A72);
    const float base = layer == 0 ? 1150.f : 1300.f;
    for (int i = 0; i < 9; ++i) {
      // The layer is part of the salt, so the two rows differ. Buildings are 100 to 180 wide at
      // steps of about 130, so neighbours may overlap.
      const float w = 100 + Hash(i, layer) * 80, x = static_cast<float>(i) * 130 - 40 + Hash(i, layer + 7) * 30;
      const float h = 260 + Hash(i, layer + 3) * 420;
      // The height runs on past base to the bottom of the screen, so no gap opens under a
      // building.
      c.FillRect(x, base - h, w, kH - base + h, col);
      // One row of windows per 60 pixels of height, so a building 300 high gets 5. Building, row
      // and column are folded into one hash index, and the threshold of 0.45 lights a little over
      // half of the windows.
      for (int r = 0; r < static_cast<int>(h / 60); ++r)
        for (int q = 0; q < 3; ++q)
          if (Hash(i * 31 + r * 7 + q, layer + 5) > 0.45f)
            c.FillRect(x + 18 + static_cast<float>(q) * (w - 36) / 3, base - h + 30 + static_cast<float>(r) * 60, 18, 26, Color::Hex(0xFFE08A, 0.7f));
    }
  }
  c.FillRect(0, 1500, kW, 420, Paint::Linear(0, 1500, 0, kH, Color::Hex(0x2F2F5A), Color::Hex(0x24244A)));
}

void Cafe(Canvas& c) {
  c.FillRect(0, 0, kW, kH, Color::Hex(0xFFE4EC));
  // Odd rows shift by 45, half the spacing of 90, which staggers the dots.
  for (int i = 0; i < 12; ++i)
    for (int j = 0; j < 14; ++j) c.FillCircle(60 + static_cast<float>(i) * 90 + (j % 2) * 45.f, 300 + static_cast<float>(j) * 80, 8, Color::Hex(0xFFCAD8));
  // Scalloped awning.
  c.FillRect(0, 0, kW, 170, Color::Hex(0xFF8FB1));
  // Nine repeats of 120 span the width. The scallops are 60 apart with a radius of 60, so
  // neighbours overlap and the one drawn later shows on top; changing the order changes the edge.
  for (int i = 0; i < 9; ++i) {
    const float x = static_cast<float>(i) * 120;
    c.FillRect(x, 0, 60, 170, Color::Hex(0xFFFFFF));
    c.FillCircle(x + 60, 170, 60, i % 2 ? Color::Hex(0xFF8FB1) : Color::Hex(0xFFFFFF));
    c.FillCircle(x, 170, 60, i % 2 ? Color::Hex(0xFFFFFF) : Color::Hex(0xFF8FB1));
  }
  c.FillRect(0, 230, kW, 4, Color::Hex(0xFF8FB1, 0.0f));
  // Potted plants.
  for (float x : {120.f, 960.f}) {
    c.Fill(toon::Cloud(x, 1280, 90, 110, 9, 0.06f), Color::Hex(0x7CC46A));
    c.Fill(Path().MoveTo(x - 80, 1360).LineTo(x + 80, 1360).LineTo(x + 60, 1500).LineTo(x - 60, 1500).Close(), Color::Hex(0xFFFFFF));
  }
  // Checkered floor.
  c.FillRect(0, 1500, kW, 420, Color::Hex(0xFFFFFF));
  // The squares run past the right and bottom edges, to 1200 and 1980, and the canvas cuts them
  // off. Painting where i + j is even gives the checks.
  for (int j = 0; j < 6; ++j)
    for (int i = 0; i < 10; ++i)
      if ((i + j) % 2 == 0) c.FillRect(static_cast<float>(i) * 120, 1500 + static_cast<float>(j) * 80, 120, 80, Color::Hex(0xF7B8CA));
}

void Jungle(Canvas& c) {
  Sky(c, Color::Hex(0xCFF3C0), Color::Hex(0x7FCB8A));
  for (int i = 0; i < 5; ++i) {
    const float x = 100 + static_cast<float>(i) * 220;
    c.Stroke(Path().MoveTo(x, 0).QuadTo(x + 40, 300, x - 10, 520 + Hash(i, 4) * 200), Color::Hex(0x4E9A4E, 0.6f), 10.f);
    // Hash gives the same value as for the vine above, so the flower sits exactly on the vine's
    // end.
    c.FillCircle(x - 10, 520 + Hash(i, 4) * 200, 18, Color::Hex(0xFF8FB1, 0.8f));
  }
  const float leaves[][5] = {{0, 300, 380, 520, 0.3f},   {1080, 500, 680, 760, 0.3f}, {0, 1100, 420, 1000, 0.3f},
                             {1080, 1250, 700, 1150, 0.3f}, {0, 1700, 460, 1500, 0.3f}, {1080, 1800, 640, 1560, 0.3f}};
  for (const auto& l : leaves) c.Fill(toon::Leaf(l[0], l[1], l[2], l[3], l[4]), Color::Hex(0x3E9E52, 0.85f));
  // The veins get a loop of their own after all the leaves, so no leaf covers another's vein. A
  // vein follows 0.9 of the line from base to tip.
  for (const auto& l : leaves) {
    c.Stroke(Path().MoveTo(l[0], l[1]).LineTo(l[0] + (l[2] - l[0]) * 0.9f, l[1] + (l[3] - l[1]) * 0.9f), Color::Hex(0x2E7A3E, 0.6f), 6.f);
  }
  Hills(c, 1600, 40, 500, 0.f, Color::Hex(0x5DAE5A));
}

void Sunset(Canvas& c) {
  // The colours are used up by 1400, as the hills hide everything from there down.
  c.FillRect(0, 0, kW, kH, Paint::Linear(0, 0, 0, 1400, {{0.f, Color::Hex(0x8A6AD0)}, {0.5f, Color::Hex(0xFF8FA0)}, {1.f, Color::Hex(0xFFD08A)}}));
  toon::Glow(c, 540, 1000, 380, Color::Hex(0xFFF0B0, 0.8f));
  c.FillCircle(540, 1000, 170, Color::Hex(0xFFE27A));
  // Drawn after the sun, so the hill hides its lower part and it seems to be setting.
  Hills(c, 1050, 120, 700, 1.f, Color::Hex(0xD47A9A));
  Hills(c, 1200, 90, 520, 3.f, Color::Hex(0xB06A9A));
  Hills(c, 1380, 60, 800, 0.f, Paint::Linear(0, 1320, 0, kH, Color::Hex(0x8A5A8A), Color::Hex(0x6A4A7A)));
  for (int i = 0; i < 3; ++i) {
    const float x = 180 + static_cast<float>(i) * 60, y = 400 + static_cast<float>(i) * 30;
    c.Stroke(Path().MoveTo(x, y).QuadTo(x + 15, y - 12, x + 30, y).QuadTo(x + 45, y - 12, x + 60, y), Color::Hex(0x5A3A6A, 0.7f), 5.f);
  }
}

void Winter(Canvas& c) {
  Sky(c, Color::Hex(0xA8CFF0), Color::Hex(0xE8F4FF));
  Hills(c, 1150, 70, 900, 0.f, Color::Hex(0xF4FAFF));
  for (int i = 0; i < 5; ++i) {
    const float x = 80 + static_cast<float>(i) * 230, y = 1220 + Hash(i, 9) * 80, s = 0.8f + Hash(i, 10) * 0.5f;
    c.FillRect(x - 12 * s, y, 24 * s, 60 * s, Color::Hex(0x8A6A5A));
    // Three tiers, 70 * s apart and 130 * s high, so each laps 60 * s over the one below. Their
    // half widths shrink from 110 to 86 to 62, times s.
    for (int k = 0; k < 3; ++k) {
      const float ty = y - static_cast<float>(k) * 70 * s;
      c.Fill(Path().MoveTo(x, ty - 130 * s).LineTo(x + (110 - static_cast<float>(k) * 24) * s, ty).LineTo(x - (110 - static_cast<float>(k) * 24) * s, ty).Close(),
             Color::Hex(0x4E9A7A));
      c.Fill(Path().MoveTo(x, ty - 130 * s).LineTo(x + 30 * s, ty - 96 * s).LineTo(x - 30 * s, ty - 96 * s).Close(), Color::White(0.9f));
    }
  }
  Hills(c, 1450, 40, 600, 1.f, Color::Hex(0xFFFFFF));
  // The snow comes last, so flakes fall in front of the trees and hills as well.
  for (int i = 0; i < 70; ++i) c.FillCircle(Hash(i, 21) * kW, Hash(i, 22) * kH, 4 + Hash(i, 23) * 6, Color::White(0.8f));
}

void Underwater(Canvas& c) {
  Sky(c, Color::Hex(0x5FC8E8), Color::Hex(0x1E6FA8));
  for (int i = 0; i < 5; ++i) {
    const float x = 100 + static_cast<float>(i) * 240;
    // Light shafts slant to the right and widen from 90 at the surface to 140 at their lower end.
    c.Fill(Path().AddPolygon({{x, 0}, {x + 90, 0}, {x + 260, 1500}, {x + 120, 1500}}), Color::White(0.08f));
  }
  for (int i = 0; i < 40; ++i) {
    const float x = Hash(i, 31) * kW, y = Hash(i, 32) * 1500, r = 6 + Hash(i, 33) * 16;
    c.Stroke(Path().AddCircle(x, y, r), Color::White(0.45f), 3.f);
  }
  Hills(c, 1620, 30, 500, 0.f, Color::Hex(0xF2D9A0));
  for (int i = 0; i < 7; ++i) {
    const float x = 60 + static_cast<float>(i) * 160 + Hash(i, 34) * 40;
    Path weed;
    weed.MoveTo(x, 1700);
    // The stem zigzags 24 to either side in steps of 60. The hash term is the same for all six
    // points, so it lengthens only the first piece and makes plants differ in height by up to 60.
    for (int k = 1; k <= 6; ++k) weed.LineTo(x + ((k % 2) ? 24.f : -24.f), 1700 - static_cast<float>(k) * 60 - Hash(i, 35) * 60);
    StrokeStyle st;
    st.width = 18;
    c.Stroke(weed, i % 2 ? Color::Hex(0x3FB07A) : Color::Hex(0x2E9A6A), st);
  }
  c.Fill(toon::Star(880, 1760, 50, 22, 5), Color::Hex(0xFF8A6A));
  c.Fill(Path().AddPie(220, 1780, 50, kPi, 2 * kPi), Color::Hex(0xFFD0E0));
}

void Candy(Canvas& c) {
  Sky(c, Color::Hex(0xFFD6EE), Color::Hex(0xD9C8FF));
  Cloud(c, 120, 300, 1.f, 0.95f);
  Cloud(c, 700, 520, 0.7f, 0.95f);
  Hills(c, 1200, 80, 600, 0.f, Color::Hex(0xFFB8DA));
  Hills(c, 1400, 60, 450, 2.f, Color::Hex(0xC9B0FF));
  for (int i = 0; i < 3; ++i) {
    const float x = 150 + static_cast<float>(i) * 390, y = 1200 + static_cast<float>(i % 2) * 80;
    // The stick starts at the centre of the sweet, which is painted afterwards and covers its
    // upper end.
    c.FillRect(x - 10, y, 20, 300, Color::White());
    const Color col = i == 1 ? Color::Hex(0x7FD8F5) : Color::Hex(0xFF7AA8);
    c.FillCircle(x, y, 100, col);
    // Rings at 20, 40, 60 and 80 with strokes 8 wide leave 12 pixels of colour between them.
    for (int k = 1; k < 5; ++k) c.Stroke(Path().AddCircle(x, y, static_cast<float>(k) * 20), Color::White(0.7f), 8.f);
  }
  Hills(c, 1650, 30, 350, 1.f, Color::Hex(0xFFE3F1));
  for (int i = 0; i < 30; ++i) {
    // Saved and restored for each sprinkle, or the moves and turns would add up. The bar is
    // centred on the origin, so it turns about its own middle.
    c.Save();
    c.Translate(Hash(i, 41) * kW, 1700 + Hash(i, 42) * 200);
    c.Rotate(Hash(i, 43) * 3.f);
    c.FillRoundRect(-14, -5, 28, 10, 5, (i % 3 == 0) ? Color::Hex(0xFF7AA8) : (i % 3 == 1 ? Color::Hex(0x7FD8F5) : Color::Hex(0xFFE066)));
    c.Restore();
  }
}

void Space(Canvas& c) {
  Sky(c, Color::Hex(0x2A1E5A), Color::Hex(0x5A3A8A));
  toon::Glow(c, 300, 700, 500, Color::Hex(0xB06AE8, 0.35f));
  toon::Glow(c, 800, 1300, 420, Color::Hex(0x4AB0E8, 0.3f));
  Stars(c, 160, kH, 0.9f, 51);
  for (int i = 0; i < 8; ++i) c.Fill(toon::Star(Hash(i, 61) * kW, Hash(i, 62) * kH, 18, 6, 4), Color::White(0.9f));
  // Ringed planet and a little moon.
  c.FillCircle(820, 420, 130, Color::Hex(0xFFB86A));
  c.FillCircle(780, 380, 100, Color::Hex(0xFFD08A, 0.6f));
  c.Save();
  // With the origin moved to the planet's centre, the tilt turns the ring about that centre.
  c.Translate(820, 420);
  c.Rotate(-0.35f);
  c.Stroke(Path().AddEllipse(0, 0, 220, 50), Color::Hex(0xFFE6C0, 0.8f), 16.f);
  c.Restore();
  c.FillCircle(180, 1500, 80, Color::Hex(0x8FD8FF));
  c.FillCircle(160, 1480, 20, Color::Hex(0x6AB8E8));
  c.FillCircle(210, 1530, 14, Color::Hex(0x6AB8E8));
}

using BgFn = void (*)(Canvas&);
// The position here becomes the number in the item's name: Beach is "background/2". Add new scenes
// at the end, since inserting one renames those after it.
constexpr BgFn kBackgrounds[] = {Kitchen, JuiceBar, Beach, Park, NightCity, Cafe, Jungle, Sunset, Winter, Underwater, Candy, Space};

}  // namespace

void AddBackgrounds(ItemList& out) {
  for (int i = 0; i < static_cast<int>(std::size(kBackgrounds)); ++i) {
    // Captured by value, because the catalogue keeps the lambda long after this loop has ended.
    const BgFn fn = kBackgrounds[i];
    out.push_back({"background/" + std::to_string(i), kW, kH, 0.5f, 0.5f, [fn](Canvas& c) {
                     fn(c);
                     // A light veil keeps every scene soft behind the gameplay.
                     c.FillRect(0, 0, kW, kH, Color::White(0.12f));
                   }});
  }
}

}  // namespace fp::art::items
