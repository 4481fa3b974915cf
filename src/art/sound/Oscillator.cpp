#include "art/sound/Oscillator.h"

#include <cmath>
#include <numbers>

#include "art/sound/PcmClip.h"

namespace fp::art {
namespace {

// Polynomial band-limited step: smooths each jump of a saw or square over one sample on
// either side, which keeps the high notes free of audible aliasing.
double PolyBlep(double t, double dt) {
  if (t < dt) {
    const double x = t / dt;
    return x + x - x * x - 1.0;
  }
  if (t > 1.0 - dt) {
    const double x = (t - 1.0) / dt;
    return x * x + x + x + 1.0;
  }
  return 0.0;
}

double Wrap(double t) { return t - std::floor(t); }

}  // namespace

Oscillator::Oscillator(Wave wave, double phase, float pulseWidth)
    : wave_(wave), phase_(Wrap(phase)), pulseWidth_(pulseWidth) {}

float Oscillator::Next(float hz) {
  const double dt = std::fabs(static_cast<double>(hz)) / PcmClip::kSampleRate;
  const double t = phase_;
  double v = 0.0;
  switch (wave_) {
    case Wave::Sine:
      v = std::sin(2.0 * std::numbers::pi * t);
      break;
    case Wave::Triangle:
      // Starts at 0 rising, like the sine, so notes begin without a step.
      v = t < 0.25 ? 4.0 * t : (t < 0.75 ? 2.0 - 4.0 * t : 4.0 * t - 4.0);
      break;
    case Wave::Saw: {
      const double s = Wrap(t + 0.5);  // 0 at phase 0, jump at phase 0.5
      v = 2.0 * s - 1.0 - PolyBlep(s, dt);
      break;
    }
    case Wave::Square: {
      const double pw = static_cast<double>(pulseWidth_);
      v = t < pw ? 1.0 : -1.0;
      v += PolyBlep(t, dt);
      v -= PolyBlep(Wrap(t + 1.0 - pw), dt);
      break;
    }
  }
  phase_ = Wrap(phase_ + dt);
  return static_cast<float>(v);
}

}  // namespace fp::art
