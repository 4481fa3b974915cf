// Pictures of the scenes between levels: the warm sunburst behind the splash, the loading and
// the about screens, the juice glass that is the loading bar, and the sleepy cloud of the
// offline popup.
#include <cmath>

#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {
namespace {

using toon::Deg;
using toon::kPi;

constexpr float kW = 1080.f, kH = 1920.f;
const Color kInk = Color::Hex(0x2E3A6A);

// The loading glass: a tall tumbler, slightly wider at the rim.
constexpr float kGlassW = 420.f, kGlassH = 560.f;
Path GlassShape(float inset) {
  const float top = 70 + inset, bottom = kGlassH - 24 - inset;
  const float topHalf = 170 - inset, bottomHalf = 130 - inset;
  const float cx = kGlassW / 2, r = 46 - inset * 0.5f;
  Path p;
  p.MoveTo(cx - topHalf, top)
      .LineTo(cx + topHalf, top)
      .LineTo(cx + bottomHalf, bottom - r)
      .QuadTo(cx + bottomHalf - 4, bottom, cx + bottomHalf - r, bottom)
      .LineTo(cx - bottomHalf + r, bottom)
      .QuadTo(cx - bottomHalf + 4, bottom, cx - bottomHalf, bottom - r)
      .Close();
  return p;
}

void Sunburst(Canvas& c) {
  c.FillRect(0, 0, kW, kH, Paint::Linear(0, 0, 0, kH, Color::Hex(0xFFC65C), Color::Hex(0xFF8A3D)));
  const float cx = kW / 2, cy = kH * 0.4f;
  for (int i = 0; i < 18; ++i) {
    const float a0 = Deg(static_cast<float>(i) * 20.f), a1 = a0 + Deg(10.f);
    c.Fill(Path().AddPolygon({{cx, cy}, {cx + std::cos(a0) * 2400, cy + std::sin(a0) * 2400},
                              {cx + std::cos(a1) * 2400, cy + std::sin(a1) * 2400}}),
           Color::White(0.09f));
  }
  toon::Glow(c, cx, cy, 620, Color::Hex(0xFFF1C2, 0.75f));
  // Juice bubbles rising from the bottom.
  for (int i = 0; i < 26; ++i) {
    const float x = std::fmod(static_cast<float>(i) * 337.f + 90.f, kW);
    const float y = kH - std::fmod(static_cast<float>(i) * 191.f, 900.f) - 40.f;
    const float r = 12.f + std::fmod(static_cast<float>(i) * 7.3f, 26.f);
    c.FillCircle(x, y, r, Color::White(0.22f));
    c.FillCircle(x - r * 0.35f, y - r * 0.35f, r * 0.28f, Color::White(0.35f));
  }
}

void GlassBack(Canvas& c) {
  toon::SoftShadow(c, kGlassW / 2, kGlassH - 20, 160, 22, 0.25f);
  c.Fill(GlassShape(0), Paint::Linear(0, 70, 0, kGlassH, Color::Hex(0xE8F6FF, 0.55f), Color::Hex(0xC8E6F8, 0.7f)));
}

// The juice: orange at the bottom rising into mango, with a few bubbles; shown through the
// bar's vertical fill, so it is drawn full height.
void GlassJuice(Canvas& c) {
  const Path body = GlassShape(16);
  c.Fill(body, Paint::Linear(0, 86, 0, kGlassH - 40, Color::Hex(0xFFD23A), Color::Hex(0xFF7A1F)));
  c.Save();
  c.Clip(body);
  for (int i = 0; i < 9; ++i) {
    const float x = 120 + std::fmod(static_cast<float>(i) * 71.f, 190.f);
    const float y = 140 + static_cast<float>(i) * 42.f;
    c.FillCircle(x, y, 7 + static_cast<float>(i % 3) * 3, Color::White(0.35f));
  }
  c.FillRect(0, 86, kGlassW, 16, Color::White(0.25f));  // the surface, seen at the top of a full glass
  c.Restore();
}

void GlassFront(Canvas& c) {
  const Path outer = GlassShape(0);
  c.Stroke(outer, Color::Hex(0x6E9CC0), 10.f);
  c.Stroke(Path().MoveTo(kGlassW / 2 - 170, 70).LineTo(kGlassW / 2 + 170, 70), Color::White(0.9f), 8.f);
  // Highlights on the left side of the glass.
  c.Fill(Path().AddPolygon({{86, 100}, {112, 100}, {126, 470}, {102, 470}}), Color::White(0.45f));
  c.Fill(Path().AddPolygon({{130, 100}, {140, 100}, {150, 300}, {140, 300}}), Color::White(0.35f));
  // A straw and an orange slice on the rim make it read as juice at a glance.
  StrokeStyle straw;
  straw.width = 22;
  c.Stroke(Path().MoveTo(250, 340).LineTo(296, 90).LineTo(350, 26), Color::Hex(0xFF5C8A), straw);
  c.Stroke(Path().MoveTo(262, 270).LineTo(275, 196).MoveTo(284, 150).LineTo(294, 100), Color::White(0.8f), 8.f);
  Path slice;
  slice.AddPie(104, 72, 56, Deg(180), Deg(360));
  toon::Body(c, slice, Color::Hex(0xFF9A1F), toon::Style(5, 0.1f, 0.3f));
  c.Fill(Path().AddPie(104, 72, 42, Deg(180), Deg(360)), Color::Hex(0xFFD36E));
  for (int i = 0; i < 5; ++i) {
    const float a = Deg(180.f + 18.f + static_cast<float>(i) * 36.f);
    c.Stroke(Path().MoveTo(104, 72).LineTo(104 + std::cos(a) * 40, 72 + std::sin(a) * 40), Color::Hex(0xFFF1C2), 4.f);
  }
}

// A sleepy cloud whose plug has come out of the socket: friendly, not alarming.
void OfflineCloud(Canvas& c) {
  const Path cloud = toon::Cloud(210, 150, 150, 100, 9, 0.12f, 0.4f);
  toon::SoftShadow(c, 210, 262, 140, 18, 0.2f);
  toon::Body(c, cloud, Color::Hex(0xDDEBFF), toon::Style(8, 0.14f, 0.5f));
  // Closed, sleepy eyes and a small "o" mouth.
  c.Stroke(Path().AddArc(160, 150, 20, 14, Deg(20), Deg(160)), kInk, 8.f);
  c.Stroke(Path().AddArc(260, 150, 20, 14, Deg(20), Deg(160)), kInk, 8.f);
  c.FillEllipse(210, 196, 12, 14, kInk);
  c.FillEllipse(130, 182, 18, 10, Color::Hex(0xFF9AAE, 0.7f));
  c.FillEllipse(290, 182, 18, 10, Color::Hex(0xFF9AAE, 0.7f));
  // "z z" drifting up.
  const Path z = Path().MoveTo(0, 0).LineTo(26, 0).LineTo(0, 28).LineTo(26, 28);
  for (int i = 0; i < 2; ++i) {
    c.Save();
    c.Translate(330 + static_cast<float>(i) * 34, 40 - static_cast<float>(i) * 34);
    c.Scale(1.f - static_cast<float>(i) * 0.3f);
    c.Stroke(z, kInk, 7.f);
    c.Restore();
  }
  // The cable hangs from the cloud; its plug rests beside the socket.
  StrokeStyle cable;
  cable.width = 9;
  c.Stroke(Path().MoveTo(250, 240).CubicTo(260, 300, 330, 280, 330, 320), Color::Hex(0x4A5A8A), cable);
  c.FillRoundRect(312, 318, 36, 30, 6, Color::Hex(0x4A5A8A));
  c.FillRect(318, 348, 6, 14, Color::Hex(0xB8C4D8));
  c.FillRect(336, 348, 6, 14, Color::Hex(0xB8C4D8));
  c.FillRoundRect(370, 330, 42, 48, 8, Color::Hex(0xF4F4F4));
  c.Stroke(Path().AddRoundRect(370, 330, 42, 48, 8), Color::Hex(0x9AA8C0), 4.f);
  c.FillRect(381, 344, 5, 14, kInk);
  c.FillRect(396, 344, 5, 14, kInk);
}

}  // namespace

void AddFlow(ItemList& out) {
  out.push_back({"flow/back", kW, kH, 0.5f, 0.5f, Sunburst});
  out.push_back({"flow/glass/back", kGlassW, kGlassH, 0.5f, 0.5f, GlassBack});
  out.push_back({"flow/glass/juice", kGlassW, kGlassH, 0.5f, 0.5f, GlassJuice});
  out.push_back({"flow/glass/front", kGlassW, kGlassH, 0.5f, 0.5f, GlassFront});
  out.push_back({"flow/offline", 420, 380, 0.5f, 0.5f, OfflineCloud});
}

}  // namespace fp::art::items
