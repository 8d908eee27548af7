/*
 * Computes the transform's tables on the first call and returns the same object from then on.
 */
#include "reference/fft_tables.h"

#include <cmath>

#include "engine/numbers.h"

namespace plinkwell {

const FftTables& fftTables() {
  // A local static is initialised once, even when several threads make the first call together.
  static const FftTables tables = [] {
    FftTables t;
    for (int i = 0; i < 1024; ++i) {
      t.cos[static_cast<size_t>(i)] = std::cos(-2 * pi * i / 2048);
      t.sin[static_cast<size_t>(i)] = std::sin(-2 * pi * i / 2048);
    }
    for (int i = 0; i < 2048; ++i) {
      int r = 0;
      // Bit b moves to bit 10 - b, so 1 becomes 1024 and 3 becomes 1536.
      for (int b = 0; b < 11; ++b)
        if (i & (1 << b)) r |= 1 << (10 - b);
      t.rev[static_cast<size_t>(i)] = static_cast<uint16_t>(r);
      t.win[static_cast<size_t>(i)] = 0.5 - 0.5 * std::cos(2 * pi * i / 2047);
    }
    return t;
  }();
  return tables;
}

}  // namespace plinkwell
