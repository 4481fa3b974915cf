/*
 * Builds gradient paints and finds their colour at a position. Every gradient factory ends in the
 * stop-list Linear, which fills the geometry and stops; At reads them, and Faded changes only a
 * copy.
 */
#include "art/vector/Paint.h"

#include <algorithm>

namespace fp::art {

Paint Paint::Linear(float x0, float y0, float x1, float y1, std::vector<GradientStop> stops) {
  Paint p;
  p.kind_ = Kind::Linear;
  p.stops_ = std::move(stops);
  p.g_[0] = x0;
  p.g_[1] = y0;
  p.g_[2] = x1;
  p.g_[3] = y1;
  if (!p.stops_.empty()) p.color_ = p.stops_.front().color;
  return p;
}

Paint Paint::Linear(float x0, float y0, float x1, float y1, Color from, Color to) {
  return Linear(x0, y0, x1, y1, {{0.f, from}, {1.f, to}});
}

Paint Paint::Radial(float cx, float cy, float r, std::vector<GradientStop> stops) {
  Paint p = Linear(cx, cy, r, 0.f, std::move(stops));
  p.kind_ = Kind::Radial;
  return p;
}

Paint Paint::Radial(float cx, float cy, float r, Color inner, Color outer) {
  return Radial(cx, cy, r, {{0.f, inner}, {1.f, outer}});
}

Color Paint::At(float t) const {
  if (stops_.empty()) return color_;
  if (t <= stops_.front().offset) return stops_.front().color;
  // Stops must come in rising offset order, as the first one at or past t ends the search. With
  // stops at 0, 0.5, 0.5 and 1, t = 0.5 gives the first 0.5 stop's colour and t = 0.6 blends from
  // the second: a hard edge.
  for (size_t i = 1; i < stops_.size(); ++i) {
    const GradientStop& b = stops_[i];
    if (t <= b.offset) {
      const GradientStop& a = stops_[i - 1];
      const float span = b.offset - a.offset;
      return span <= 0.f ? b.color : a.color.Mix(b.color, (t - a.offset) / span);
    }
  }
  return stops_.back().color;
}

Paint Paint::Faded(float alpha) const {
  Paint p = *this;
  p.color_.a *= alpha;
  for (auto& s : p.stops_) s.color.a *= alpha;
  return p;
}

}  // namespace fp::art
