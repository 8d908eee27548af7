// Shared constants and the engine's own rounding, clamping and remainder rules.
#pragma once

#include <cmath>
#include <cstdint>

namespace plinkwell {

/// The one internal sample rate: 48 samples per millisecond.
inline constexpr int rate = 48000;
inline constexpr double tau = 6.283185307179586;
inline constexpr double pi = 3.141592653589793;

/// Nearest integer with halves toward +infinity: roundHalfUp(-2.5) == -2.
/// floor(x + 0.5) would misround 0.49999999999999994, so the fraction is compared instead.
inline double roundHalfUp(double x) {
  const double f = std::floor(x);
  return (x - f >= 0.5) ? f + 1.0 : f;
}

/// min(b, max(a, x)): where a > b the upper bound wins.
inline double clamp(double x, double a, double b) { return std::fmin(b, std::fmax(a, x)); }

/// Remainder that keeps the sign of the dividend (phases that only grow stay in [0, 1)).
inline double mod1(double x) { return std::fmod(x, 1.0); }

/// Rounds through a 32-bit float store, as every write into a sample buffer does.
inline double f32(double x) { return static_cast<double>(static_cast<float>(x)); }

/// Takes a number by its 32-bit two's-complement pattern, as seeds combined by XOR are.
inline uint32_t bits32(double x) {
  // Not a number to take bits from; converting one to an integer is undefined.
  if (!std::isfinite(x)) return 0;
  // Truncation toward zero, then modulo 2^32; values here are integral already.
  const double m = std::fmod(std::trunc(x), 4294967296.0);
  return static_cast<uint32_t>(static_cast<int64_t>(m < 0 ? m + 4294967296.0 : m));
}

}  // namespace plinkwell
