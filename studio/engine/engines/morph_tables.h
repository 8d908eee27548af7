// The single-cycle tables of the wavetable morph, one set per harmonic limit.
#pragma once

#include <array>

namespace plinkwell {

/// Points per single-cycle table.
inline constexpr int TBL = 256;

/// One table per waveform of a set, in morph order: soft, reed, edge.
using MorphSet = std::array<std::array<double, TBL>, 3>;

/// Sets 0..3 hold harmonics up to 3, 7, 15 and 27; computed once, in 64-bit float.
const std::array<MorphSet, 4>& morphTables();

}  // namespace plinkwell
