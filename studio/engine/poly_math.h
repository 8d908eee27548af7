// Transcendentals for the sample loops, made from plain IEEE arithmetic.
//
// The platform's sine, exponent and power are opaque calls that differ in their last bits
// from one C library to the next, and a loop that calls them can neither be vectorised nor
// overlapped. These are polynomials after an exact range reduction, each within one unit in
// the last place of the true value (poly_math_test measures them against long double),
// branch-free so that they vectorise, and built only from +, -, *, / and bit moves in a fixed
// order, so they give the same bits on every platform and compiler, WebAssembly included.
// Where a rounding would cost more than half a unit (the leading term of a series, the
// reduced argument of e^x, log2 inside pow) the value is carried as an unevaluated sum of two
// doubles; the products that form such sums are exact because one factor is split into two
// 26-bit halves. This holds only without fused multiply-add, which the core is built without.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

#include "engine/poly_coefficients.h"

// The sample passes vectorise only when these are inlined into them; GCC's size heuristics
// would otherwise keep the larger ones out of line.
#if defined(__GNUC__) || defined(__clang__)
#define PLINKWELL_HOT inline __attribute__((always_inline))
#else
#define PLINKWELL_HOT inline
#endif

namespace plinkwell::poly {

/// std::bit_cast, which the page build's libc++ lacks; both compilers provide the builtin.
template <class To, class From>
constexpr To bitCast(const From& from) {
  return __builtin_bit_cast(To, from);
}

namespace detail {

namespace k = coefficients;

/// 1.5 * 2^52: adding and subtracting it rounds any |x| < 2^51 to the nearest integer, ties to
/// even, and the low bits of the sum hold that integer.
inline constexpr double shifter = 6755399441055744.0;

/// A polynomial over a fixed table by Estrin's scheme: pairs c[2i] + c[2i+1] x, then the same
/// over x^2, so the chain of dependent operations grows with log2 N rather than N (the
/// engines that run sample by sample wait on that chain). The order is fixed, so the bits are.
template <int N>
PLINKWELL_HOT double polynomial(const double (&c)[N], double x) {
  if constexpr (N == 1) {
    return c[0];
  } else {
    double pairs[(N + 1) / 2];
    for (int i = 0; i < N / 2; ++i) pairs[i] = c[2 * i] + c[2 * i + 1] * x;
    if constexpr (N % 2 == 1) pairs[N / 2] = c[N - 1];
    return polynomial(pairs, x * x);
  }
}

/// The two 26-bit halves of x (|x| < 2^995): hi + lo == x, and hi times another 26-bit
/// number is exact.
struct Halves {
  double hi, lo;
};
PLINKWELL_HOT Halves halves(double x) {
  const double c = 134217729.0 * x;  // 2^27 + 1
  const double hi = c - (c - x);
  return {hi, x - hi};
}

/// A value carried as hi + lo, |lo| far below an ulp of hi.
struct Pair {
  double hi, lo;
};

/// a * b exactly, as a rounded product and its error (Dekker).
PLINKWELL_HOT Pair product(double a, double b) {
  const Halves x = halves(a), y = halves(b);
  const double p = a * b;
  const double err = ((x.hi * y.hi - p) + x.hi * y.lo + x.lo * y.hi) + x.lo * y.lo;
  return {p, err};
}

/// 2^n for an integer n in -1022..1023 held in the low bits of n + shifter.
PLINKWELL_HOT double scale(double shifted) { return bitCast<double>((bitCast<uint64_t>(shifted) + 1023u) << 52); }

/// e^(hi + lo) for |hi| <= ln2/2 + a little and |lo| below an ulp of hi, to within 0.6 ulp:
/// 1 + hi is summed exactly and the small rest is added last, so the one large rounding is
/// the final one.
PLINKWELL_HOT double expReduced(double hi, double lo) {
  const double tail = hi * hi * polynomial(k::expTail, hi);  // e^hi - 1 - hi
  const double s = 1 + hi;
  const double sErr = (1 - s) + hi;  // exact: |hi| < 1
  // e^(hi + lo) = e^hi (1 + lo + ...) = 1 + hi + tail + lo (1 + hi + tail)
  return s + (sErr + (tail + (lo + lo * (hi + tail))));
}

/// 2^(hi + lo) for |hi| <= 1023, |lo| < 2^-40: the integer part is split off exactly and the
/// fraction f in [-0.5, 0.5] becomes f ln2 as an exact head and a small rest.
PLINKWELL_HOT double exp2Pair(double hi, double lo) {
  const double shifted = hi + shifter;
  const double f = hi - (shifted - shifter);
  const Halves h = halves(f);
  const double t = h.hi * k::ln2Hi;                                   // exact
  const double tLo = (h.lo * k::ln2Hi + f * k::ln2Lo) + lo * k::ln2;  // h.lo * ln2Hi is exact
  return expReduced(t, tLo) * scale(shifted);
}

/// x = 2^e m for positive normal x, the significand m taken into [sqrt(1/2), sqrt(2)), both
/// exact: the start of every log2 here.
struct Significand {
  double e;
  double m;
};

PLINKWELL_HOT Significand splitSignificand(double x) {
  const uint64_t bits = bitCast<uint64_t>(x);
  const double e = bitCast<double>((bits >> 52) | 0x4330000000000000u) - 4503599627371519.0;  // 2^52 + 1023
  const double m = bitCast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const bool high = m > 1.4142135623730951;
  return {high ? e + 1 : e, high ? m * 0.5 : m};
}

/// log2(x) as a pair, for positive normal x, to within about 2^-58 in absolute terms (the
/// series' tail is rounded once more than the rest).
PLINKWELL_HOT Pair log2Pair(double x) {
  const auto [e, m] = splitSignificand(x);
  // ln m = ln((1 + s)/(1 - s)) with s = (m - 1)/(m + 1), |s| <= 0.1716. s is taken as a pair:
  // m - 1 is exact, m + 1 is summed exactly, and the quotient's error comes from an exact
  // product.
  const double u = m - 1;
  const double v = m + 1;
  const double vLo = m - (v - 1);  // exact: v - 1 is exact, and so is the difference
  // One division: s may be off by an ulp, which the exact residual u - s (v + vLo) restores.
  const double inv = 1 / v;
  const double s = u * inv;
  const Pair sv = product(s, v);
  const double sLo = (((u - sv.hi) - sv.lo) - s * vLo) * inv;
  const double s2 = s * s;
  const double tail = s * s2 * polynomial(k::atanhTail, s2);  // ln m - 2s
  // ln m = 2s + (2 sLo + tail), then times 1/ln2 = log2eHi + log2eLo.
  const double lnHi = 2 * s, lnLo = 2 * sLo + tail;
  const Halves l = halves(lnHi);
  const double p = l.hi * k::log2eHi;  // exact
  const double pLo = (l.lo * k::log2eHi + lnHi * k::log2eLo) + lnLo * k::log2e;
  // e + p exactly (|e| >= |p| or e = 0), then the rests.
  const double hi = e + p;
  const double err = (e - hi) + p;
  const double sum = hi + (err + pLo);
  return {sum, (hi - sum) + (err + pLo)};
}

}  // namespace detail

/// min, max and clamp as comparisons, which inline and vectorise (std::fmin is a library
/// call); they differ from the library only for NaN, which never reaches them.
PLINKWELL_HOT double min(double a, double b) { return b < a ? b : a; }
PLINKWELL_HOT double max(double a, double b) { return b > a ? b : a; }
/// min(b, max(a, x)): where a > b the upper bound wins.
PLINKWELL_HOT double clamp(double x, double a, double b) { return min(b, max(a, x)); }

/// floor(x) for |x| < 2^51.
PLINKWELL_HOT double floor(double x) {
  const double r = (x + detail::shifter) - detail::shifter;
  return r > x ? r - 1 : r;
}

/// The engine's rounding (halves toward +infinity) for |x| < 2^51.
PLINKWELL_HOT double roundHalfUp(double x) {
  const double f = floor(x);
  return (x - f >= 0.5) ? f + 1.0 : f;
}

/// 2^x; inputs are held to -1022..1023 so the result stays a normal number (or infinity
/// just below 1024).
PLINKWELL_HOT double exp2(double x) {
  x = x < -1022.0 ? -1022.0 : (x > 1023.0 ? 1023.0 : x);
  return detail::exp2Pair(x, 0);
}

/// e^x, for x in -708..709 (held there). x = n ln2 + t with n ln2 taken in two parts, so t
/// and its rounding error are exact.
PLINKWELL_HOT double exp(double x) {
  namespace k = coefficients;
  x = x < -708.0 ? -708.0 : (x > 709.0 ? 709.0 : x);
  const double shifted = x * k::log2e + detail::shifter;
  const double n = shifted - detail::shifter;
  const double r = x - n * k::ln2WideHi;  // exact: n * ln2WideHi is, and r is small beside it
  const double nLo = n * k::ln2WideLo;
  const double t = r - nLo;
  const double tLo = (r - t) - nLo;
  return detail::expReduced(t, tLo) * detail::scale(shifted);
}

/// log2(x) for positive normal x.
PLINKWELL_HOT double log2(double x) { return detail::log2Pair(x).hi; }

/// x^y for x >= 0 and y with |y log2 x| <= 1023 (0^y = 0): 2^(y log2 x) with the exponent
/// as a pair, so the rounding of y log2 x does not grow with its size.
PLINKWELL_HOT double pow(double x, double y) {
  const detail::Pair l = detail::log2Pair(x > 0 ? x : 1.0);  // finite for x = 0 too, then discarded
  const detail::Pair z = detail::product(y, l.hi);
  const double zLo = z.lo + y * l.lo;
  const double hi = z.hi + zLo;
  const double lo = (z.hi - hi) + zLo;
  const double r = detail::exp2Pair(hi < -1022.0 ? -1022.0 : (hi > 1023.0 ? 1023.0 : hi), lo);
  return x > 0 ? r : 0.0;
}

namespace detail {

/// sin(2 pi x + quarters pi/2): x = q/4 + r with |r| <= 1/8 exactly, the sine or cosine series
/// of r chosen by the quadrant q + quarters; both series are taken so the path has no branch.
PLINKWELL_HOT double turns(double x, uint64_t quarters) {
  const double shifted = 4 * x + shifter;  // 4x is exact
  const double q = shifted - shifter;      // the nearest quarter turn
  const double r = x - q * 0.25;           // exact, |r| <= 1/8
  const uint64_t quadrant = (bitCast<uint64_t>(shifted) + quarters) & 3u;
  const Halves h = halves(r);
  // r^2 exactly, as its rounding and the error from the halves' exact products.
  const double r2 = r * r;
  const double r2Err = ((h.hi * h.hi - r2) + 2 * h.hi * h.lo) + h.lo * h.lo;
  // sin(2 pi r) = 2 pi r + r^3 P(r^2), with 2 pi r as an exact head and a small rest.
  const double head = h.hi * k::tauHi;  // exact
  const double sine = head + ((h.lo * k::tauHi + r * k::tauLo) + r * r2 * polynomial(k::sinTurns, r2));
  // cos(2 pi r) = 1 - 2 pi^2 r^2 + r^4 Q(r^2), with -2 pi^2 r^2 as an exact head, summed with
  // the 1 exactly; the rest is below 0.016.
  const Halves h2 = halves(r2);
  const double lead = h2.hi * k::cosLeadHi;  // exact
  const double leadLo = (h2.lo * k::cosLeadHi + r2 * k::cosLeadLo) + r2Err * k::cosLeadHi;
  const double one = 1 + lead;
  const double oneErr = (1 - one) + lead;  // exact: |lead| < 1
  const double cosine = one + (oneErr + (leadLo + r2 * r2 * polynomial(k::cosTurns, r2)));
  const double v = (quadrant & 1u) ? cosine : sine;
  return (quadrant & 2u) ? -v : v;
}

}  // namespace detail

/// sin(2 pi x), x in turns, |x| < 2^49.
PLINKWELL_HOT double sinTurns(double x) { return detail::turns(x, 0); }

/// cos(2 pi x), x in turns, |x| < 2^49: a quarter turn ahead of the sine, taken in the
/// quadrant so that the argument is not rounded.
PLINKWELL_HOT double cosTurns(double x) { return detail::turns(x, 1); }

/// tanh(x) = (e^2a - 1)/(e^2a + 1), a = |x|, with e^2a as 1 + (a pair), so the difference
/// loses nothing near 0, and one correction step on the quotient.
PLINKWELL_HOT double tanh(double x) {
  namespace k = coefficients;
  const double a2 = 2 * std::fabs(x);
  const double t2 = a2 < 40 ? a2 : 40;  // tanh rounds to 1 from 19.1 on
  // e^t2 = 2^n e^t as in exp, with the e^t - 1 part kept apart from the 1.
  const double shifted = t2 * k::log2e + detail::shifter;
  const double n = shifted - detail::shifter;
  const double r = t2 - n * k::ln2WideHi;
  const double nLo = n * k::ln2WideLo;
  const double t = r - nLo;
  const double tLo = (r - t) - nLo;
  const double tail = t * t * detail::polynomial(k::expTail, t);
  const double em = t + (tail + (tLo + tLo * (t + tail)));  // e^t - 1, to about 2^-53 relative
  const double emErr = (t - em) + (tail + (tLo + tLo * (t + tail)));
  const double p = detail::scale(shifted);
  // e^t2 - 1 = p em + (p - 1), e^t2 + 1 = p em + (p + 1); p is a power of two, so p em is
  // exact, and p - 1, p + 1 are exact up to 2^53 and carry their rounding beyond.
  const double pem = p * em;
  const double below = p - 1, belowErr = -1 - (below - p);
  const double above = p + 1, aboveErr = 1 - (above - p);
  const double num = pem + below;
  const double numErr = (pem - (num - below)) + (belowErr + p * emErr);
  const double den = pem + above;
  const double denErr = (pem - (den - above)) + (aboveErr + p * emErr);
  // One division: the quotient from the reciprocal, then corrected by its exact residual.
  const double inv = 1 / den;
  const double q = num * inv;
  const detail::Pair qd = detail::product(q, den);
  const double r2 = q + ((((num - qd.hi) - qd.lo) + numErr - q * denErr) * inv);
  return x < 0 ? -r2 : r2;
}

/// Remainder by 1 that keeps the sign of the dividend, as std::fmod(x, 1.0) does; the
/// common case of a phase that has just passed 1 is handled without the library call.
PLINKWELL_HOT double mod1(double x) {
  if (x >= 0 && x < 1) return x;
  if (x >= 1 && x < 2) return x - 1;
  return std::fmod(x, 1.0);
}

}  // namespace plinkwell::poly
