#pragma once
// Turns device-space polylines into the closed outline polygons of their stroke, to be filled
// with the nonzero rule: each side offset by half the width, joined round / miter / bevel,
// open ends capped round / butt / square.
#include <vector>

#include "art/vector/Path.h"

namespace fp::art {

enum class LineJoin { Round, Miter, Bevel };
enum class LineCap { Round, Butt, Square };

struct StrokeStyle {
  float width = 1.f;  // item units (scaled by the canvas transform)
  LineJoin join = LineJoin::Round;
  LineCap cap = LineCap::Round;
  float miterLimit = 4.f;
};

class Stroker {
 public:
  // `width` is in device pixels here; `tolerance` bounds the chord error of round parts.
  static std::vector<Polyline> Outline(const std::vector<Polyline>& lines, float width,
                                       const StrokeStyle& style, float tolerance);
};

}  // namespace fp::art
