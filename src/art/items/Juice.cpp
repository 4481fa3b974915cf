// The juice pieces, all white so the game tints them with the fruit's juice colour.
#include "art/items/Items.h"
#include "art/items/Toon.h"

namespace fp::art::items {

void AddJuice(ItemList& out) {
  out.push_back({"juice/body", 360, 480, 0.5f, 0.5f, [](Canvas& c) { c.FillRoundRect(0, 0, 360, 480, 28, Color::White()); }});
  out.push_back({"juice/top", 360, 60, 0.5f, 0.5f, [](Canvas& c) {
                   c.FillEllipse(180, 30, 180, 30, Color::White());
                   // A darker rim (half the juice's brightness once tinted) outlines the surface,
                   // so even a pale juice stands out from the glass and the background.
                   c.Stroke(Path().AddEllipse(180, 30, 172, 24), Color::Hex(0x7A7A7A), 7.f);
                 }});
  out.push_back({"juice/stream", 48, 420, 0.5f, 0.f, [](Canvas& c) {
                   Path p;
                   p.MoveTo(10, 0)
                       .CubicTo(10, 120, 16, 260, 14, 380)
                       .QuadTo(24, 424, 34, 380)
                       .CubicTo(32, 260, 38, 120, 38, 0)
                       .Close();
                   c.Fill(p, Color::White());
                   c.Fill(toon::Capsule(24, 398, 24, 402, 16), Color::White());
                 }});
}

}  // namespace fp::art::items
