#include "art/vector/Rasterizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace fp::art {
namespace {

// Rasterizes polygons into a w x h coverage image.
std::vector<float> Coverage(const std::vector<Polyline>& polys, int w, int h, FillRule rule) {
  std::vector<float> out(static_cast<size_t>(w * h), 0.f);
  Rasterizer r;
  r.Reset({0, 0, w, h});
  r.AddPolylines(polys);
  r.Sweep(rule, [&](int y, int x0, int x1, const float* cov) {
    for (int x = x0; x < x1; ++x) out[static_cast<size_t>(y * w + x)] = cov[x - x0];
  });
  return out;
}

float Sum(const std::vector<float>& v) {
  float s = 0.f;
  for (float f : v) s += f;
  return s;
}

Polyline Rect(float x, float y, float w, float h) { return {{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, true}; }

Polyline Circle(float cx, float cy, float r, int n) {
  Polyline p{{}, true};
  for (int i = 0; i < n; ++i) {
    const float a = 2.f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(n);
    p.points.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  return p;
}

TEST(Rasterizer, AreaOfShapesMatchesGeometry) {
  struct Case {
    const char* what;
    Polyline shape;
    float area;
  };
  const float pi = std::numbers::pi_v<float>;
  // A 2048-gon differs from its circle by far less than the tolerance below.
  const Case cases[] = {
      {"pixel-aligned unit square", Rect(3, 4, 1, 1), 1.f},
      {"unit square straddling four pixels", Rect(3.5f, 4.25f, 1, 1), 1.f},
      {"fractional rectangle", Rect(1.3f, 2.7f, 7.45f, 3.15f), 7.45f * 3.15f},
      {"unit circle", Circle(8.4f, 8.7f, 1.f, 2048), pi},
      {"circle of radius 6.3", Circle(9.1f, 8.2f, 6.3f, 2048), pi * 6.3f * 6.3f},
      {"slanted triangle", {{{1.2f, 1.1f}, {15.7f, 4.3f}, {6.1f, 14.9f}}, true}, 0.5f * std::fabs((15.7f - 1.2f) * (14.9f - 1.1f) - (6.1f - 1.2f) * (4.3f - 1.1f))},
  };
  for (const Case& c : cases) {
    const float got = Sum(Coverage({c.shape}, 20, 20, FillRule::NonZero));
    EXPECT_NEAR(got, c.area, c.area * 2e-3f + 1e-3f) << c.what;
  }
}

TEST(Rasterizer, EdgePixelsGetPartialCoverage) {
  const auto cov = Coverage({Rect(2.5f, 0, 3, 4)}, 8, 4, FillRule::NonZero);
  EXPECT_NEAR(cov[2], 0.5f, 1e-4f);  // half of pixel 2
  EXPECT_NEAR(cov[3], 1.f, 1e-4f);
  EXPECT_NEAR(cov[5], 0.5f, 1e-4f);
  EXPECT_NEAR(cov[6], 0.f, 1e-4f);
}

TEST(Rasterizer, FillRulesDifferOnOverlap) {
  // Two nested squares wound the same way: nonzero fills the hole, even-odd leaves it open.
  const std::vector<Polyline> nested = {Rect(0, 0, 10, 10), Rect(3, 3, 4, 4)};
  EXPECT_NEAR(Sum(Coverage(nested, 12, 12, FillRule::NonZero)), 100.f, 1e-2f);
  EXPECT_NEAR(Sum(Coverage(nested, 12, 12, FillRule::EvenOdd)), 84.f, 1e-2f);
}

TEST(Rasterizer, ShapesCutByTheRegionKeepTheirInside) {
  // Sticking out on every side of a 10 x 10 region: every pixel is covered once.
  const auto cov = Coverage({Rect(-5, -5, 30, 30)}, 10, 10, FillRule::NonZero);
  for (float c : cov) ASSERT_NEAR(c, 1.f, 1e-4f);
  // Entirely left of the region: its winding cancels, nothing is painted.
  EXPECT_NEAR(Sum(Coverage({Rect(-8, 2, 4, 4)}, 10, 10, FillRule::NonZero)), 0.f, 1e-4f);
}

TEST(Rasterizer, RingsKeepTheirAreaAndTheirEmptyInsideIsNotHandedOn) {
  // Outer radius 60, inner 40, both wound the same way: even-odd leaves the inside empty, 80
  // pixels across, which no span reaches.
  const float pi = std::numbers::pi_v<float>;
  Rasterizer r;
  r.Reset({0, 0, 140, 140});
  r.AddPolylines({Circle(70.f, 70.f, 60.f, 2048), Circle(70.f, 70.f, 40.f, 2048)});
  float area = 0.f;
  bool centreReached = false;
  r.Sweep(FillRule::EvenOdd, [&](int y, int x0, int x1, const float* cov) {
    for (int x = x0; x < x1; ++x) area += cov[x - x0];
    centreReached = centreReached || (y == 70 && x0 <= 70 && 70 < x1);
  });
  EXPECT_NEAR(area, pi * (60.f * 60.f - 40.f * 40.f), 2.f);
  EXPECT_FALSE(centreReached);
}

TEST(Rasterizer, WideRegionsSweepInBandsWithTheSameCoverage) {
  // A 64-wide region sweeps in one band, a 4000-wide one in bands of a few rows; a shape inside
  // both, with long edges crossing many bands, gets the very same coverage in each.
  const std::vector<Polyline> shape = {Circle(31.3f, 140.6f, 29.7f, 90),
                                       {{{2.2f, 1.4f}, {60.9f, 298.3f}, {14.7f, 250.1f}}, true},
                                       Rect(10.5f, 40.25f, 33.f, 180.f)};
  for (FillRule rule : {FillRule::NonZero, FillRule::EvenOdd}) {
    const auto narrow = Coverage(shape, 64, 300, rule);
    const auto wide = Coverage(shape, 4000, 300, rule);
    for (int y = 0; y < 300; ++y) {
      for (int x = 0; x < 4000; ++x) {
        const float want = x < 64 ? narrow[static_cast<size_t>(y * 64 + x)] : 0.f;
        ASSERT_EQ(wide[static_cast<size_t>(y * 4000 + x)], want) << x << "," << y;
      }
    }
  }
}

}  // namespace
}  // namespace fp::art
