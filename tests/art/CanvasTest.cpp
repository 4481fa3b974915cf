#include "art/vector/Canvas.h"

#include <gtest/gtest.h>

#include <numbers>

namespace fp::art {
namespace {

float AlphaSum(const Bitmap& b) {
  float s = 0.f;
  for (int y = 0; y < b.Height(); ++y)
    for (int x = 0; x < b.Width(); ++x) s += static_cast<float>(b.At(x, y).a) / 255.f;
  return s;
}

TEST(Canvas, ScaleMapsItemUnitsToPixels) {
  // A unit circle drawn at scale 20 covers pi * 400 pixels.
  Canvas c(64, 64, 20.f);
  c.FillCircle(1.6f, 1.6f, 1.f, Color::White());
  EXPECT_NEAR(AlphaSum(c.ToBitmap()), std::numbers::pi_v<float> * 400.f, 4.f);
}

TEST(Canvas, TransformsCompose) {
  Canvas c(40, 40, 1.f);
  c.Save();
  c.Translate(20, 20);
  c.Rotate(std::numbers::pi_v<float> / 2);
  c.Scale(2.f, 1.f);
  c.FillRect(0, 0, 5, 3, Color::Hex(0xFF0000));  // lands on x in [17, 20], y in [20, 30]
  c.Restore();
  const Bitmap b = c.ToBitmap();
  EXPECT_EQ(b.At(18, 25).a, 255);
  EXPECT_EQ(b.At(18, 25).r, 255);
  EXPECT_EQ(b.At(21, 25).a, 0);
  EXPECT_EQ(b.At(18, 31).a, 0);
  EXPECT_NEAR(AlphaSum(b), 30.f, 0.05f);
}

TEST(Canvas, SourceOverBlendsStraightAlpha) {
  Canvas c(4, 4, 1.f);
  c.FillRect(0, 0, 4, 4, Color::Hex(0x0000FF));
  c.FillRect(0, 0, 2, 4, Color::Hex(0xFF0000, 0.5f));
  c.FillRect(2, 0, 2, 4, Color::Hex(0x00FF00, 0.f));
  const Bitmap b = c.ToBitmap();
  const Rgba8 mixed = b.At(0, 0);
  EXPECT_NEAR(mixed.r, 128, 2);
  EXPECT_NEAR(mixed.b, 127, 2);
  EXPECT_EQ(mixed.a, 255);
  EXPECT_EQ(b.At(3, 0).b, 255);  // fully transparent paint changes nothing
  // Half-transparent paint on an empty canvas keeps its colour, straight alpha.
  Canvas d(2, 2, 1.f);
  d.FillRect(0, 0, 2, 2, Color::Hex(0x336699, 0.5f));
  const Rgba8 p = d.ToBitmap().At(1, 1);
  EXPECT_NEAR(p.r, 0x33, 2);
  EXPECT_NEAR(p.g, 0x66, 2);
  EXPECT_NEAR(p.b, 0x99, 2);
  EXPECT_NEAR(p.a, 128, 1);
}

TEST(Canvas, GradientsRunBetweenTheirEnds) {
  Canvas c(101, 101, 1.f);
  c.Save();
  c.Clip(Path().AddRect(0, 0, 101, 50));
  c.FillRect(0, 0, 101, 101, Paint::Linear(0, 0, 101, 0, Color::Hex(0x000000), Color::Hex(0xFFFFFF)));
  c.Restore();
  c.FillRect(0, 50, 101, 51, Paint::Radial(50.5f, 75.5f, 20, Color::Hex(0xFFFFFF), Color::Hex(0x000000)));
  const Bitmap b = c.ToBitmap();
  EXPECT_LT(b.At(0, 10).r, 5);
  EXPECT_NEAR(b.At(50, 10).r, 128, 4);
  EXPECT_GT(b.At(100, 10).r, 250);
  EXPECT_GT(b.At(50, 75).r, 250);  // radial centre
  EXPECT_NEAR(b.At(60, 75).r, 128, 8);  // half the radius out
  EXPECT_LT(b.At(90, 95).r, 5);   // beyond the radius

  // Top to bottom, translucent, through a clip: each row one colour blended over the ground.
  Canvas v(8, 101, 1.f);
  v.FillRect(0, 0, 8, 101, Color::Hex(0x0000FF));
  v.Save();
  v.Clip(Path().AddRect(0, 0, 4, 101));
  v.FillRect(0, 0, 8, 101, Paint::Linear(0, 0, 0, 101, Color::Hex(0xFF0000), Color::Hex(0xFF0000, 0.f)));
  v.Restore();
  const Bitmap vb = v.ToBitmap();
  EXPECT_GT(vb.At(1, 0).r, 250);
  EXPECT_NEAR(vb.At(1, 50).r, 128, 4);
  EXPECT_NEAR(vb.At(1, 50).b, 128, 4);
  EXPECT_GT(vb.At(1, 100).b, 250);
  EXPECT_EQ(vb.At(5, 0).b, 255);  // outside the clip
}

TEST(Canvas, MovingThePictureOutEqualsCopyingIt) {
  Canvas c(40, 30, 1.f);
  c.FillRect(0, 0, 40, 30, Color::Hex(0x3366CC, 0.6f));
  c.FillCircle(20, 15, 12, Paint::Radial(20, 15, 12, Color::Hex(0xFFFFFF), Color::Hex(0xFF8800, 0.f)));
  c.FillRect(0, 0, 40, 30, Color::White(0.12f));
  const Bitmap copy = c.ToBitmap();
  const Bitmap moved = std::move(c).ToBitmap();
  EXPECT_EQ(moved.Width(), 40);
  EXPECT_EQ(moved.Height(), 30);
  EXPECT_EQ(moved.Data(), copy.Data());
  EXPECT_TRUE(c.ToBitmap().Empty());  // NOLINT(bugprone-use-after-move): the canvas is left empty
}

TEST(Canvas, ClipLimitsPaintingUntilRestore) {
  Canvas c(20, 20, 1.f);
  c.Save();
  c.Clip(Path().AddRect(5, 5, 10, 10));
  c.Clip(Path().AddRect(0, 0, 10, 20));  // clips nest: 5..10 x 5..15
  c.FillRect(0, 0, 20, 20, Color::White());
  c.Restore();
  c.FillRect(18, 0, 2, 2, Color::White());
  const Bitmap b = c.ToBitmap();
  EXPECT_NEAR(AlphaSum(b), 5.f * 10.f + 4.f, 0.05f);
  EXPECT_EQ(b.At(7, 7).a, 255);
  EXPECT_EQ(b.At(12, 7).a, 0);
  EXPECT_EQ(b.At(19, 1).a, 255);
}

// A clip keeps its coverage as runs (full ones whole, edges value by value): painting through
// it must give exactly what painting the shape itself gives, for soft round edges, runs of
// full coverage of every length, rows with holes, and clips nested in clips.
TEST(Canvas, PaintingThroughAClipIsPaintingTheShape) {
  const struct {
    const char* name;
    Path shape;
    FillRule rule;
  } cases[] = {
      {"circle", Path().AddCircle(31.3f, 30.7f, 24.6f), FillRule::NonZero},
      {"thin ellipse", Path().AddEllipse(32.f, 20.2f, 29.5f, 3.3f), FillRule::NonZero},
      {"ring", Path().AddCircle(30.f, 33.f, 26.f).AddCircle(30.5f, 32.5f, 9.4f), FillRule::EvenOdd},
      {"narrow bars", Path().AddRect(3.5f, 2.f, 5.f, 50.f).AddRect(12.25f, 4.f, 9.f, 44.f), FillRule::NonZero},
  };
  const Paint paints[] = {Color::White(), Color{0.2f, 0.6f, 0.9f, 0.55f},
                          Paint::Linear(0, 0, 64, 60, {{0.f, Color{1, 0, 0, 1}}, {1.f, Color{0, 0, 1, 0.3f}}})};
  for (const auto& c : cases) {
    for (const Paint& paint : paints) {
      Canvas through(64, 64, 1.f), itself(64, 64, 1.f);
      through.Clip(c.shape, c.rule);
      through.FillRect(-5, -5, 80, 80, paint);
      itself.Fill(c.shape, paint, c.rule);
      EXPECT_TRUE(through.ToBitmap().Data() == itself.ToBitmap().Data()) << c.name;
      // Nested: the outer clip is a soft circle, the shape is painted within it.
      const Path outer = Path().AddCircle(36.4f, 28.1f, 21.7f);
      Canvas nested(64, 64, 1.f), inner(64, 64, 1.f);
      nested.Clip(outer);
      nested.Clip(c.shape, c.rule);
      nested.FillRect(-5, -5, 80, 80, paint);
      inner.Clip(outer);
      inner.Fill(c.shape, paint, c.rule);
      EXPECT_TRUE(nested.ToBitmap().Data() == inner.ToBitmap().Data()) << c.name << " within a circle";
    }
  }
}

TEST(Canvas, EvenOddLeavesHoles) {
  Canvas c(20, 20, 1.f);
  Path ring;
  ring.AddCircle(10, 10, 9).AddCircle(10, 10, 4);
  c.Fill(ring, Color::White(), FillRule::EvenOdd);
  const Bitmap b = c.ToBitmap();
  EXPECT_EQ(b.At(10, 10).a, 0);
  EXPECT_EQ(b.At(10, 3).a, 255);
}

}  // namespace
}  // namespace fp::art
