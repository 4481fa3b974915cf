/*
 * Paints a rounded gradient tile and lays the catalogue's logo over it, in units that do not
 * depend on the pixel size.
 */
#include "art/AppIcon.h"

#include "art/ArtCatalog.h"
#include "art/vector/Canvas.h"
#include "platform/engine/Log.h"

namespace fp::art {

Bitmap AppIcon::Render(int size) {
  const ArtItem* logo = ArtCatalog::Instance().Find("ui/logo");
  if (!logo || size <= 0) {
    Log::Error("no application icon: the logo is missing");
    return {};
  }
  // Drawn in a 100-unit square.
  Canvas c(size, size, static_cast<float>(size) / 100.f);
  c.FillRoundRect(2, 2, 96, 96, 20, Paint::Linear(0, 2, 0, 98, Color::Hex(0xFFD86B), Color::Hex(0xFF8A3C)));
  const float scale = 94.f / logo->width;
  c.Save();
  // The logo is 94 units wide, so 3 stay free at each side; its scaled height is centred on y =
  // 50.
  c.Translate(3.f, 50.f - logo->height * scale / 2.f);
  c.Scale(scale);
  ArtCatalog::DrawInto(*logo, c);
  c.Restore();
  return c.ToBitmap();
}

}  // namespace fp::art
