/*
 * Turns a tween's progress into the share of its change to apply. eased settles both ends itself
 * and leaves the values between to eased_inside, so a curve there need not hit 0 or 1 exactly.
 */
#include "runtime/anim/ease.h"

#include <cmath>
#include <numbers>

namespace rt {
namespace {

// With this value back_in dips to about -0.1 near t = 0.42, and back_out mirrors it, peaking near
// 1.1.
constexpr double back_overshoot = 1.70158;
constexpr double elastic_period = 0.3;

// Four parabolas of equal steepness, each shifted to its own low point and lifted so that
// neighbours meet at 1. The second bottoms at 0.75 and is back at 1 when t = 2 / d.
double bounce_out(double t) {
  constexpr double n = 7.5625, d = 2.75;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// Both halves give 0.5 at the middle, so the curve has no jump there.
double expo_in_out(double t) {
  if (t < 0.5) return 0.5 * std::pow(2, 20 * t - 10);
  return 1 - 0.5 * std::pow(2, 10 - 20 * t);
}

double eased_inside(Ease ease, double t) {
  constexpr double pi = std::numbers::pi;
  switch (ease) {
    case Ease::linear: return t;
    case Ease::quad_in: return t * t;
    case Ease::quad_out: return t * (2 - t);
    case Ease::quad_in_out: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
    case Ease::cubic_in: return t * t * t;
    case Ease::cubic_out: return 1 - std::pow(1 - t, 3);
    case Ease::cubic_in_out: return t < 0.5 ? 4 * t * t * t : 1 - 4 * std::pow(1 - t, 3);
    case Ease::expo_in: return std::pow(2, 10 * (t - 1));
    case Ease::expo_out: return 1 - std::pow(2, -10 * t);
    case Ease::expo_in_out: return expo_in_out(t);
    case Ease::back_in: return t * t * ((back_overshoot + 1) * t - back_overshoot);
    case Ease::back_out: {
      double u = t - 1;
      return u * u * ((back_overshoot + 1) * u + back_overshoot) + 1;
    }
    case Ease::elastic_out:
      // The quarter-period shift makes the sine -1 at t = 0, so the curve starts at 0. At t = 1 it
      // would give about 1.0005, which eased replaces with 1.
      return std::pow(2, -10 * t) * std::sin((t - elastic_period / 4) * 2 * pi / elastic_period) + 1;
    case Ease::bounce_out: return bounce_out(t);
    case Ease::sine_in: return 1 - std::cos(t * pi / 2);
    case Ease::sine_out: return std::sin(t * pi / 2);
    case Ease::sine_in_out: return 0.5 * (1 - std::cos(pi * t));
  }
  // Reached only by a value that is no named ease, which then runs as linear.
  return t;
}

}  // namespace

double eased(Ease ease, double progress) {
  // The exponential and elastic curves only approach their ends; the ends themselves are exact.
  if (progress <= 0) return 0;
  if (progress >= 1) return 1;
  return eased_inside(ease, progress);
}

}  // namespace rt
