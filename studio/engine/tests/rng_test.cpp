/*
 * Pins the generator's first value for seed 0 to the last bit, equal sequences for equal 32-bit
 * seeds, and integer draws within both inclusive bounds.
 */
#include "engine/rng.h"

#include <gtest/gtest.h>

namespace plinkwell {
namespace {

TEST(Rng, FirstValueOfSeedZero) { EXPECT_EQ(rng(0)(), 0.26642920868471265); }

TEST(Rng, SameSeedSameSequenceAndNegativeSeedByBits) {
  Rng a = rng(4294967295u), b = rng(static_cast<uint32_t>(-1));
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a(), b());
}

TEST(Rng, IntegerDrawStaysInRange) {
  Rng r = rng(7);
  for (int i = 0; i < 100000; ++i) {
    const int v = r.integer(-3, 2);
    ASSERT_GE(v, -3);
    ASSERT_LE(v, 2);
  }
}

}  // namespace
}  // namespace plinkwell
