/*
 * Checks stroke outlines by their area. Stroker turns a polyline into outline polygons, and Area
 * rasterizes them and sums the coverage of every pixel, so the result can be compared with plain
 * geometry in square pixels.
 */
#include "art/vector/Stroker.h"

#include <gtest/gtest.h>

#include <numbers>

#include "art/vector/Rasterizer.h"

namespace fp::art {
namespace {

float Area(const std::vector<Polyline>& polys) {
  Rasterizer r;
  r.Reset({0, 0, 64, 64});
  r.AddPolylines(polys);
  float sum = 0.f;
  // The non-zero rule counts pixels once where outline pieces of the same winding overlap.
  r.Sweep(FillRule::NonZero, [&](int, int x0, int x1, const float* cov) {
    for (int x = x0; x < x1; ++x) sum += cov[x - x0];
  });
  return sum;
}

TEST(Stroker, StrokeAreaMatchesItsShape) {
  const float pi = std::numbers::pi_v<float>;
  const Polyline line{{{10, 20}, {50, 20}}, false};
  const Polyline corner{{{10, 10}, {40, 10}, {40, 40}}, false};
  const Polyline square{{{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true};
  struct Case {
    const char* what;
    Polyline line;
    LineCap cap;
    LineJoin join;
    float area;
  };
  // All widths are 6. The corner's two 30 by 6 arms share a 3 by 3 square inside and miss one
  // outside: a miter fills the gap, 360 - 9 + 9 = 360, while a round join fills a quarter disc,
  // 360 - 9 + 7.07 = 358.07.
  const Case cases[] = {
      {"butt line", line, LineCap::Butt, LineJoin::Round, 40.f * 6.f},
      {"round-capped line", line, LineCap::Round, LineJoin::Round, 40.f * 6.f + pi * 9.f},
      {"square-capped line", line, LineCap::Square, LineJoin::Round, 46.f * 6.f},
      {"miter corner", corner, LineCap::Butt, LineJoin::Miter, 60.f * 6.f},
      {"round corner", corner, LineCap::Butt, LineJoin::Round, 60.f * 6.f - 9.f + pi * 9.f / 4.f},
      {"closed square ring", square, LineCap::Butt, LineJoin::Miter, 36.f * 36.f - 24.f * 24.f},
  };
  for (const Case& c : cases) {
    StrokeStyle s;
    s.width = 6.f;
    s.cap = c.cap;
    s.join = c.join;
    EXPECT_NEAR(Area(Stroker::Outline({c.line}, 6.f, s, 0.05f)), c.area, c.area * 0.01f) << c.what;
  }
}

TEST(Stroker, SinglePointWithRoundCapIsADot) {
  StrokeStyle s;
  s.width = 10.f;
  const float area = Area(Stroker::Outline({{{{30, 30}}, false}}, 10.f, s, 0.05f));
  EXPECT_NEAR(area, std::numbers::pi_v<float> * 25.f, 1.f);
}

}  // namespace
}  // namespace fp::art
