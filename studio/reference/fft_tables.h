// The fixed tables of the 2048-point transform, computed once and shared.
#pragma once

#include <array>
#include <cstdint>

namespace plinkwell {

struct FftTables {
  std::array<double, 1024> cos{};    ///< cos(-2*pi*i/2048)
  std::array<double, 1024> sin{};    ///< sin(-2*pi*i/2048)
  std::array<uint16_t, 2048> rev{};  ///< 11-bit bit reversal
  std::array<double, 2048> win{};    ///< symmetric Hann window
};

const FftTables& fftTables();

}  // namespace plinkwell
