// The sample loops' transcendentals: cheaper than poly_math.h's, and as deterministic.
//
// poly_math.h's functions are within one unit in the last place of the true value, which is
// what a value computed once (a pitch, a gain, a table entry) must be to stand in for the C
// library's. A sample needs far less: every sample ends as a float32 (24 bits), and the
// pitch curve and envelopes that feed one are heard through it. These are single Taylor
// series after an exact range reduction, summed in double without double-double steps,
// each within a few 2^-53 of the value's scale (poly_math_test measures them); in a
// vectorised loop they cost a half to a third of the one-ulp functions. They are the series
// the synthesizer has always summed, coefficient for coefficient and in the same order, so
// its samples keep their bits. Like poly_math.h they are built from +, -, *, / and bit moves
// in a fixed order (no fused multiply-add, which the core is built without), so they give
// the same bits on every platform, compiler and optimisation level.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/poly_math.h"

namespace plinkwell::poly::signal {

/// 2^x to a few 2^-53 relative; inputs are held to -1022..1023 as in poly::exp2.
PLINKWELL_HOT double exp2(double x) {
  x = x < -1022.0 ? -1022.0 : (x > 1023.0 ? 1023.0 : x);
  const double shifted = x + detail::shifter;
  const double f = x - (shifted - detail::shifter);  // exact, in [-1/2, 1/2]
  return detail::polynomial(coefficients::signalExp2, f) * detail::scale(shifted);
}

/// e^x as 2^(x log2 e): the rounding of the product adds |x| 2^-53 relative, below 2^-47 for
/// the |x| < 50 that sample loops take it of.
PLINKWELL_HOT double exp(double x) { return exp2(x * coefficients::log2e); }

/// log2(x) for positive normal x, to a few 2^-53 in absolute terms: ln m = 2 atanh(s),
/// s = (m - 1)/(m + 1), |s| < 0.172, for the significand m in [sqrt(1/2), sqrt(2)).
PLINKWELL_HOT double log2(double x) {
  const auto [e, m] = detail::splitSignificand(x);
  const double s = (m - 1) / (m + 1);
  return e + 2.0 * s * detail::polynomial(coefficients::signalAtanh, s * s) * coefficients::log2e;
}

/// x^y for x >= 0 (0^y = 0) as 2^(y log2 x): within a few 2^-53 |y log2 x| relative, which
/// for the curves of a render (|y log2 x| of a few units at most where the result is not
/// negligible) is a few units in the last place.
PLINKWELL_HOT double pow(double x, double y) {
  const double r = exp2(y * log2(x));  // finite for x = 0 too, then discarded
  return x > 0 ? r : 0.0;
}

/// sin(2 pi x), x in turns, |x| < 2^50, to about 2^-53 absolute: x is reduced exactly to
/// y in [-1, 1] half turns and folded into [-1/2, 1/2] (sin(pi (1 - y)) = sin(pi y)).
PLINKWELL_HOT double sinTurns(double x) {
  const double r = x - ((x + detail::shifter) - detail::shifter);  // exact, in [-1/2, 1/2]
  double y = 2 * r;
  y = y > 0.5 ? 1 - y : (y < -0.5 ? -1 - y : y);  // exact
  return detail::polynomial(coefficients::signalSinPi, y * y) * y;
}

/// cos(2 pi x), x in turns, as the sine a quarter turn on.
PLINKWELL_HOT double cosTurns(double x) { return sinTurns(x + 0.25); }

/// tanh(x) = 1 - 2/(e^2a + 1), a = |x|, to about 2^-53 absolute, which is what a saturated
/// signal needs (relative accuracy is lost only below 2^-26, where the sample is far below
/// a float's resolution of the loud ones around it).
PLINKWELL_HOT double tanh(double x) {
  const double a = std::fabs(x);
  const double e = exp2((a < 20 ? a : 20) * (2 * coefficients::log2e));  // tanh rounds to 1 from 19.1 on
  const double r = 1 - 2 / (e + 1);
  return x < 0 ? -r : r;
}

}  // namespace plinkwell::poly::signal
