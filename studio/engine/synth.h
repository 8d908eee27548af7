// The one renderer: a recipe in, 48000 Hz mono 32-bit float samples out.
#pragma once

#include <vector>

#include "engine/patch.h"

namespace plinkwell {

/// Every render is normalised to this peak (-2.73 dBFS).
inline constexpr double editorNominalPeak = 0.73;
/// -0.1 dBFS: the editor gain never lifts the normalised peak above it.
inline constexpr double editorSafePeak = 0.9885530946569389;
/// floor(2000 * log10(editorSafePeak / editorNominalPeak)) / 100 dB.
inline constexpr double editorGainMax = 2.63;
/// Samples in the echo line (49 ms).
inline constexpr int echoLineLength = 2352;

/// Renders `p` into `p.n` samples. The recipe must name a known purpose; unknown voices
/// render as the grain engine does for any unlisted engine key.
std::vector<float> synth(const Patch& p);

/// The editor gain in dB: editGainDb clamped to -60..editorGainMax when finite, else 0.
double patchEditorGain(const Patch& p);

}  // namespace plinkwell
