// The studio's peak readout under the mix waveform.
#pragma once

#include <cstddef>
#include <string>

#include "engine/label.h"

namespace plinkwell {

/// "No layers" without layers; otherwise the length in ms, " ms · Peak ", the played peak
/// (peak × trim) in dBFS with one decimal ("−∞" for silence) and " dBFS", followed by the trim
/// in dB when one was applied.
std::string studioPeakText(size_t frames, double peak, double trim, size_t layerCount, Lang lang);

}  // namespace plinkwell
