// The core's own transcendentals against long double (64-bit significands, 2^-11 of a
// double's unit beyond what is measured): every result within one unit in the last place,
// over random arguments across the ranges a render uses and the edges of each reduction.
#include "engine/poly_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "engine/signal_math.h"

namespace plinkwell {
namespace {

constexpr long double tauL = 6.283185307179586476925286766559005768L;

/// |got - exact| in units of the last place of exact as a double.
double ulps(double got, long double exact) {
  if (exact == 0) return got == 0 ? 0 : INFINITY;
  const long double unit = std::ldexp(1.0L, std::ilogb(static_cast<double>(exact)) - 52);
  return static_cast<double>(std::fabs(static_cast<long double>(got) - exact) / unit);
}

/// sin(2 pi x + quarters pi/2) in long double, from x = q/4 + r with |r| <= 1/8 (exact), so
/// that the zeros at whole and half turns are exact zeros.
long double turnsL(double x, int quarters) {
  const double q = std::nearbyint(4 * x);
  const long double r = x - q / 4;
  const int quadrant = static_cast<int>(std::fmod(std::fmod(q + quarters, 4) + 4, 4));
  const long double v = quadrant % 2 ? std::cos(tauL * r) : std::sin(tauL * r);
  return quadrant >= 2 ? -v : v;
}
long double sinTurnsL(double x) { return turnsL(x, 0); }
long double cosTurnsL(double x) { return turnsL(x, 1); }

struct Function {
  std::string name;
  std::function<double(double, double)> got;
  std::function<long double(double, double)> exact;
  /// Random arguments: x uniform in [xLow, xHigh] (log-uniform when logX), y in [yLow, yHigh].
  double xLow, xHigh;
  bool logX;
  double yLow, yHigh;
  std::vector<double> edges;  ///< x values at the seams of the range reduction (y = yLow)
};

std::vector<Function> functions() {
  std::vector<double> turnEdges, expEdges;
  for (int q = -16; q <= 16; ++q)
    for (double d : {0.0, 1e-17, -1e-17, 1e-9, -1e-9})
      for (double s : {0.0, 0.125, -0.125}) turnEdges.push_back(q / 4.0 + s + d);
  for (int n = -60; n <= 60; ++n)
    for (double d : {0.0, 0.5, -0.5, 0.5 + 1e-15, 0.5 - 1e-15, 1e-12}) expEdges.push_back(n + d);
  return {
      {"exp2", [](double x, double) { return poly::exp2(x); },
       [](double x, double) { return std::exp2(static_cast<long double>(x)); }, -1000, 1000, false, 0, 0, expEdges},
      {"exp2 near 0",
       [](double x, double) { return poly::exp2(x); },
       [](double x, double) { return std::exp2(static_cast<long double>(x)); },
       -2,
       2,
       false,
       0,
       0,
       {}},
      {"exp",
       [](double x, double) { return poly::exp(x); },
       [](double x, double) { return std::exp(static_cast<long double>(x)); },
       -700,
       700,
       false,
       0,
       0,
       {0.0, 0.34657359027997264, -0.34657359027997264, 1e-300, -1e-300, 708.0, -708.0}},
      {"exp near 0",
       [](double x, double) { return poly::exp(x); },
       [](double x, double) { return std::exp(static_cast<long double>(x)); },
       -3,
       3,
       false,
       0,
       0,
       {}},
      {"log2",
       [](double x, double) { return poly::log2(x); },
       [](double x, double) { return std::log2(static_cast<long double>(x)); },
       1e-300,
       1e300,
       true,
       0,
       0,
       {0.5, 2.0, 1.4142135623730951, 1.4142135623730954, 0.7071067811865476, 1e-300}},
      {"pow",
       [](double x, double y) { return poly::pow(x, y); },
       [](double x, double y) { return std::pow(static_cast<long double>(x), static_cast<long double>(y)); },
       1e-6,
       1e6,
       true,
       -8,
       8,
       {1.0, 0.5, 2.0, 10.0}},
      {"pow of a position",
       [](double x, double y) { return poly::pow(x, y); },
       [](double x, double y) { return std::pow(static_cast<long double>(x), static_cast<long double>(y)); },
       1.0 / 153600,
       1,
       false,
       0.1,
       4,
       {1.0, 1.0 / 153599, 0.5}},
      {"sinTurns", [](double x, double) { return poly::sinTurns(x); }, [](double x, double) { return sinTurnsL(x); },
       -64, 64, false, 0, 0, turnEdges},
      {"cosTurns", [](double x, double) { return poly::cosTurns(x); }, [](double x, double) { return cosTurnsL(x); },
       -64, 64, false, 0, 0, turnEdges},
      {"tanh",
       [](double x, double) { return poly::tanh(x); },
       [](double x, double) { return std::tanh(static_cast<long double>(x)); },
       -25,
       25,
       false,
       0,
       0,
       {0.0, 1e-300, -1e-300, 1e-8, 0.17328679513998632, 0.5, 19.1, -19.1, 40.0, 1e6}},
      {"tanh near 0",
       [](double x, double) { return poly::tanh(x); },
       [](double x, double) { return std::tanh(static_cast<long double>(x)); },
       -1,
       1,
       false,
       0,
       0,
       {}},
  };
}

TEST(PolyMath, EveryFunctionIsWithinOneUlpOfTheTrueValue) {
  std::mt19937_64 gen(20240601);
  for (const Function& f : functions()) {
    std::uniform_real_distribution<double> xs(f.logX ? std::log(f.xLow) : f.xLow, f.logX ? std::log(f.xHigh) : f.xHigh);
    std::uniform_real_distribution<double> ys(f.yLow, f.yHigh);
    double worst = 0, worstX = 0, worstY = 0;
    auto check = [&](double x, double y) {
      const double e = ulps(f.got(x, y), f.exact(x, y));
      if (e > worst) worst = e, worstX = x, worstY = y;
    };
    for (double x : f.edges) check(x, f.yLow);
    for (int i = 0; i < 400000; ++i) {
      const double x = f.logX ? std::exp(xs(gen)) : xs(gen);
      check(x, ys(gen));
    }
    std::cout << "[ max ulp  ] " << f.name << " " << worst << "\n";
    EXPECT_LE(worst, 1.0) << f.name << " at x = " << worstX << ", y = " << worstY;
  }
}

TEST(PolyMath, ExactCasesAndTheEngineRules) {
  EXPECT_EQ(poly::exp2(0), 1);
  EXPECT_EQ(poly::exp2(10), 1024);
  EXPECT_EQ(poly::exp2(-3), 0.125);
  EXPECT_EQ(poly::exp(0), 1);
  EXPECT_EQ(poly::log2(1), 0);
  EXPECT_EQ(poly::log2(0.25), -2);
  EXPECT_EQ(poly::pow(0, 1.7), 0);
  EXPECT_EQ(poly::pow(1, 1.7), 1);
  EXPECT_EQ(poly::pow(4, 0.5), 2);
  EXPECT_EQ(poly::sinTurns(0), 0);
  EXPECT_EQ(poly::sinTurns(0.25), 1);
  EXPECT_EQ(poly::cosTurns(0), 1);
  EXPECT_EQ(poly::cosTurns(0.5), -1);
  EXPECT_EQ(poly::tanh(0), 0);
  EXPECT_EQ(poly::tanh(30), 1);
  EXPECT_EQ(poly::tanh(-30), -1);
  EXPECT_EQ(poly::floor(-2.5), -3);
  EXPECT_EQ(poly::roundHalfUp(-2.5), -2);
  EXPECT_EQ(poly::mod1(-1.25), std::fmod(-1.25, 1.0));
}

// The sample loops' functions promise an error of a few 2^-53 of the value's scale (the
// larger of 1 and |value|; the value itself for the exponentials), over the arguments the
// loops give them: phases and phase-modulated phases, a pitch's exponent, a decay, a
// position's power and a saturated sample. e^x adds the rounding of x log2 e, |x| 2^-53.
TEST(SignalMath, EachFunctionIsWithinAFewUnitsOfItsScale) {
  struct Case {
    const char* name;
    double (*got)(double);
    long double (*exact)(double);
    double low, high;
    bool relative;  ///< error measured against the value rather than against max(1, |value|)
    double bound;   ///< in units of 2^-53 of the scale
  };
  const Case cases[] = {
      {"sinTurns", poly::signal::sinTurns, sinTurnsL, -8, 8, false, 8},
      {"cosTurns", poly::signal::cosTurns, cosTurnsL, -8, 8, false, 8},
      {"tanh", poly::signal::tanh, [](double x) { return std::tanh(static_cast<long double>(x)); }, -30, 30, false, 8},
      {"exp2", poly::signal::exp2, [](double x) { return std::exp2(static_cast<long double>(x)); }, -60, 60, true, 8},
      {"exp", poly::signal::exp, [](double x) { return std::exp(static_cast<long double>(x)); }, -50, 50, true,
       8 + 50 * 1.4427},
      {"pow(u, 1.7)", [](double u) { return poly::signal::pow(u, 1.7); },
       [](double u) { return std::pow(static_cast<long double>(u), 1.7L); }, 0, 1, false, 8},
      {"log2", poly::signal::log2, [](double x) { return std::log2(static_cast<long double>(x)); }, 1e-6, 1e6, false,
       8},
  };
  std::mt19937_64 gen(20270103);
  for (const Case& c : cases) {
    std::uniform_real_distribution<double> xs(c.low, c.high);
    double worst = 0, worstX = 0;
    for (int i = 0; i < 200000; ++i) {
      const double x = xs(gen);
      const long double exact = c.exact(x);
      const long double scale = c.relative ? std::fabs(exact) : std::fmax(1.0L, std::fabs(exact));
      const double e = static_cast<double>(std::fabs(static_cast<long double>(c.got(x)) - exact) / scale) * 0x1p53;
      if (e > worst) worst = e, worstX = x;
    }
    std::cout << "[ 2^-53 of scale ] " << c.name << " " << worst << "\n";
    EXPECT_LE(worst, c.bound) << c.name << " at x = " << worstX;
  }
  EXPECT_EQ(poly::signal::pow(0, 1.7), 0);
  EXPECT_EQ(poly::signal::sinTurns(0.5), 0);
  EXPECT_EQ(poly::signal::tanh(25), 1);
}

}  // namespace
}  // namespace plinkwell
