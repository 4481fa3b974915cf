/*
 * Pins EaseValue down from three sides: the exact ends of each ease, a table of hand-worked points
 * on the curves, and a dense sweep of Expo and Elastic against the same formulas in double
 * precision. The table catches a wrong curve cheaply. The sweep catches an approximation that
 * drifts between the sampled points.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/tween/Ease.h"

namespace fp {
namespace {

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsAtOneExactly) {
  // Walks the enum by number, so the eases must be numbered from zero without gaps, with
  // kEaseCount one past the last.
  for (int i = 0; i < kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
    // Time outside 0..1 has to clamp exactly, even for eases that overshoot inside the range.
    EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
    EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
  }
}

struct Sample {
  Ease ease;
  float t;
  float expected;  // Penner's curve, worked out by hand
};

TEST(EaseTest, CurvesMatchTheTextbookValues) {
  const Sample samples[] = {
      {Ease::Linear, 0.3f, 0.3f},
      {Ease::InSine, 0.5f, 0.2928932f},        {Ease::OutSine, 0.5f, 0.7071068f},
      {Ease::InOutSine, 0.25f, 0.1464466f},    {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},            {Ease::InOutQuad, 0.25f, 0.125f},
      {Ease::InOutQuad, 0.75f, 0.875f},        {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},          {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::InQuart, 0.5f, 0.0625f},          {Ease::OutQuart, 0.5f, 0.9375f},
      {Ease::InOutQuart, 0.25f, 0.03125f},     {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},        {Ease::InOutQuint, 0.25f, 0.015625f},
      {Ease::InExpo, 0.5f, 0.03125f},          {Ease::OutExpo, 0.5f, 0.96875f},
      {Ease::InOutExpo, 0.25f, 0.015625f},     {Ease::InCirc, 0.5f, 0.1339746f},
      {Ease::OutCirc, 0.5f, 0.8660254f},       {Ease::InOutCirc, 0.25f, 0.0669873f},
      {Ease::InBack, 0.5f, -0.0876975f},       {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::InOutBack, 0.25f, -0.0996818f},   {Ease::InElastic, 0.5f, -0.015625f},
      {Ease::OutElastic, 0.5f, 1.015625f},     {Ease::InOutElastic, 0.25f, 0.0119694f},
      {Ease::InBounce, 0.5f, 0.234375f},       {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::OutBounce, 0.9f, 0.988125f},      {Ease::InOutBounce, 0.25f, 0.1171875f},
      // Elastic follows the curve right up to the end instead of snapping to 1 early.
      {Ease::InElastic, 0.9995f, 0.9964856f},
  };
  for (const Sample& s : samples) {
    SCOPED_TRACE(testing::Message() << "ease " << static_cast<int>(s.ease) << " at " << s.t);
    // The slack covers float rounding and expected values written with about seven digits.
    EXPECT_NEAR(EaseValue(s.ease, s.t), s.expected, 2e-6f);
  }
}


// Expo and Elastic are computed with fast kernels: they must follow Penner's formulas (in
// double, with the library functions) everywhere, not only at the sampled points above.
double PennerExpoElastic(Ease ease, double t) {
  constexpr double pi = 3.14159265358979323846;
  switch (ease) {
    case Ease::InExpo: return std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5 ? 0.5 * std::pow(2, 20 * t - 10) : 1 - 0.5 * std::pow(2, 10 - 20 * t);
    case Ease::InElastic:
      return -(std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - 0.075) * 2 * pi / 0.3));
    case Ease::OutElastic: return std::pow(2, -10 * t) * std::sin((t - 0.075) * 2 * pi / 0.3) + 1;
    // Stands for InOutElastic, but any ease without its own case lands here too, so pass just the
    // six named in the sweep below.
    default: {
      const double u = 2 * t - 1, p = 0.45, s = p / 4;
      if (u < 0) return -0.5 * std::pow(2, 10 * u) * std::sin((u - s) * 2 * pi / p);
      return std::pow(2, -10 * u) * std::sin((u - s) * 2 * pi / p) * 0.5 + 1;
    }
  }
}

TEST(EaseTest, ExpoAndElasticFollowTheirFormulasAllTheWay) {
  for (Ease ease : {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InElastic, Ease::OutElastic,
                    Ease::InOutElastic}) {
    double worst = 0;
    // Both end points are left out because the raw formulas miss them: InExpo at 0 gives 2^-10,
    // about 0.001, where EaseValue must return exactly 0.
    for (int i = 1; i < 4000; ++i) {
      const float t = static_cast<float>(i) / 4000;
      // The float t is widened for the reference, so both sides get the same input and the
      // rounding of i / 4000 is not counted as error.
      worst = std::max(worst, std::fabs(static_cast<double>(EaseValue(ease, t)) - PennerExpoElastic(ease, static_cast<double>(t))));
    }
    EXPECT_LT(worst, 1e-6) << "ease " << static_cast<int>(ease);
  }
}

}  // namespace
}  // namespace fp
