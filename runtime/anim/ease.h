#pragma once
// How a tween's progress (0 at its start, 1 at its end) maps to the share of the change applied.

namespace rt {

enum class Ease {
  quad_out,  // the default: fast, then settling
  linear,
  quad_in,
  quad_in_out,
  cubic_in,
  cubic_out,
  cubic_in_out,
  expo_in,
  expo_out,
  expo_in_out,
  back_in,   // pulls back a little before leaving
  back_out,  // overshoots a little before settling
  elastic_out,
  bounce_out,
  sine_in,
  sine_out,
  sine_in_out,
};

// `progress` in [0, 1]; every ease gives exactly 0 at 0 and 1 at 1.
double eased(Ease ease, double progress);

}  // namespace rt
