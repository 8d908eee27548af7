// Transcendentals for the sample loops, made from plain IEEE arithmetic.
//
// The platform's sine, exponent and power are accurate but cost tens of nanoseconds and are
// opaque calls, so a loop that uses them can neither be vectorised nor overlapped. These are
// polynomials after an exact range reduction, accurate to a few units in the last place
// (well below 1e-14 in the ranges the synthesizer uses; engines_test checks them against
// the library), branch-free enough to vectorise, and built only from +, -, *, / and bit
// moves, so they give the same bits on every platform, WebAssembly included.
#pragma once

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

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

/// 1.5 * 2^52: adding and subtracting it rounds any |x| < 2^51 to the nearest integer.
inline constexpr double shifter = 6755399441055744.0;

/// Taylor coefficients of 2^f = e^(f ln 2), f in [-0.5, 0.5]; the 14th term is below 2e-17.
constexpr std::array<double, 14> exp2Coefficients() {
  std::array<double, 14> c{};
  double term = 1;
  for (int k = 0; k < 14; ++k) {
    c[static_cast<size_t>(k)] = term;
    term = term * 0.6931471805599453 / (k + 1);
  }
  return c;
}
inline constexpr std::array<double, 14> exp2C = exp2Coefficients();

/// Taylor coefficients of sin(pi y), y in [-0.5, 0.5], in powers y^(2k+1); the next term is below 1e-18.
constexpr std::array<double, 12> sinCoefficients() {
  std::array<double, 12> c{};
  const double p = 3.141592653589793;
  double term = p;
  for (int k = 0; k < 12; ++k) {
    c[static_cast<size_t>(k)] = term;
    term = -term * p * p / ((2 * k + 2) * (2 * k + 3));
  }
  return c;
}
inline constexpr std::array<double, 12> sinC = sinCoefficients();

/// 1/(2k + 1): the series of atanh(s)/s in powers s^(2k); the twelfth term is below 1e-19 for |s| < 0.172.
constexpr std::array<double, 12> atanhCoefficients() {
  std::array<double, 12> c{};
  for (int k = 0; k < 12; ++k) c[static_cast<size_t>(k)] = 1.0 / (2 * k + 1);
  return c;
}
inline constexpr std::array<double, 12> atanhC = atanhCoefficients();

// Estrin's scheme: the same polynomial as Horner's rule, evaluated as a tree so that the
// chain of dependent operations is four levels deep instead of a dozen.
PLINKWELL_HOT double estrin12(const std::array<double, 12>& c, double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  const double a = (c[0] + c[1] * x) + (c[2] + c[3] * x) * x2;
  const double b = (c[4] + c[5] * x) + (c[6] + c[7] * x) * x2;
  const double d = (c[8] + c[9] * x) + (c[10] + c[11] * x) * x2;
  return (a + b * x4) + d * x8;
}

PLINKWELL_HOT double estrin14(const std::array<double, 14>& c, double x) {
  const double x2 = x * x, x4 = x2 * x2, x8 = x4 * x4;
  const double a = (c[0] + c[1] * x) + (c[2] + c[3] * x) * x2;
  const double b = (c[4] + c[5] * x) + (c[6] + c[7] * x) * x2;
  const double d = (c[8] + c[9] * x) + (c[10] + c[11] * x) * x2;
  const double e = c[12] + c[13] * x;
  return (a + b * x4) + (d + e * x4) * x8;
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

/// 2^x; inputs are held to -1022..1023 so the result stays a normal number.
PLINKWELL_HOT double exp2(double x) {
  x = x < -1022.0 ? -1022.0 : (x > 1023.0 ? 1023.0 : x);
  const double shifted = x + detail::shifter;
  const double n = shifted - detail::shifter;
  const double f = x - n;
  const double p = detail::estrin14(detail::exp2C, f);
  // The low mantissa bits of `shifted` hold n; moved into the exponent field they make 2^n.
  const uint64_t scaleBits = (bitCast<uint64_t>(shifted) + 1023u) << 52;
  return p * bitCast<double>(scaleBits);
}

/// e^x.
PLINKWELL_HOT double exp(double x) { return exp2(x * 1.4426950408889634); }

/// log2(x) for positive normal x.
PLINKWELL_HOT double log2(double x) {
  const uint64_t bits = bitCast<uint64_t>(x);
  // The biased exponent read as a double through the 2^52 trick, then the mantissa in [1, 2).
  double e = bitCast<double>((bits >> 52) | 0x4330000000000000u) - 4503599627371519.0;  // 2^52 + 1023
  double m = bitCast<double>((bits & 0x000FFFFFFFFFFFFFu) | 0x3FF0000000000000u);
  const bool high = m > 1.4142135623730951;
  m = high ? m * 0.5 : m;
  e = high ? e + 1 : e;
  // ln m = 2 atanh(s), s = (m - 1)/(m + 1), |s| < 0.172: eleven odd terms reach 1e-17.
  const double s = (m - 1) / (m + 1);
  return e + 2.0 * s * detail::estrin12(detail::atanhC, s * s) * 1.4426950408889634;
}

/// x^y for x >= 0 and y > 0 (0^y = 0).
PLINKWELL_HOT double pow(double x, double y) {
  const double r = exp2(y * log2(x));  // finite for x = 0 too, then discarded
  return x > 0 ? r : 0.0;
}

/// sin(2 pi x), x in turns, |x| < 2^50.
PLINKWELL_HOT double sinTurns(double x) {
  const double r = x - ((x + detail::shifter) - detail::shifter);  // exact, in [-0.5, 0.5]
  double y = 2 * r;                                                // sin(pi y), y in [-1, 1]
  y = y > 0.5 ? 1 - y : (y < -0.5 ? -1 - y : y);                   // sin(pi (1 - y)) = sin(pi y)
  return detail::estrin12(detail::sinC, y * y) * y;
}

/// cos(2 pi x), x in turns.
PLINKWELL_HOT double cosTurns(double x) { return sinTurns(x + 0.25); }

/// tanh(x), accurate in absolute terms (about 1e-16), which is what a signal needs.
PLINKWELL_HOT double tanh(double x) {
  const double a = std::fabs(x);
  const double e = exp2((a < 20 ? a : 20) * 2.8853900817779268);  // e^(2a)
  const double r = 1 - 2 / (e + 1);
  return x < 0 ? -r : r;
}

/// Remainder by 1 that keeps the sign of the dividend, as std::fmod(x, 1.0) does; the
/// common case of a phase that has just passed 1 is handled without the library call.
PLINKWELL_HOT double mod1(double x) {
  if (x >= 0 && x < 1) return x;
  if (x >= 1 && x < 2) return x - 1;
  return std::fmod(x, 1.0);
}

}  // namespace plinkwell::poly
