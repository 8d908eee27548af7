// Measurement of a reference recording: a mono block of samples in, the eight trait labels
// and the numbers behind them out. Pure computation; every intermediate is 64-bit.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/label.h"
#include "reference/traits.h"

namespace plinkwell {

/// The transform size of every spectrum and pitch frame.
inline constexpr int FT = 2048;

/// Per-block RMS of the whole band and three sub-bands.
struct BlockEnvelope {
  std::vector<double> full, hi, mid, low;
  int hop = 1;    ///< samples per block
  double dt = 0;  ///< seconds per block
};

struct SpectrumPeak {
  double hz = 0;
  double power = 0;  ///< share of the spectrum's total
};

struct Spectrum {
  double total = 0;                 ///< summed power of bins 2..1022
  double bass = 0;                  ///< share below 230 Hz
  double air = 0;                   ///< share above 2800 Hz
  double color = 0;                 ///< power-weighted mean frequency, Hz
  std::vector<SpectrumPeak> peaks;  ///< at most seven, loudest first
};

struct Pitch {
  double hz = 0;
  double score = 0;  ///< normalised autocorrelation at the chosen lag
};

struct AnalysisFrame {
  int b = 0;  ///< block index at the frame's centre
  Spectrum spec;
  std::optional<Pitch> pit;
  double main = 0;      ///< power share of the loudest peak
  double pair = 0;      ///< power share of the second peak
  double harmonic = 0;  ///< share of power in peaks on the pitch's harmonic series
};

struct MeasureStats {
  int attacks = 0;
  double attackSeconds = 0;
  double tailSeconds = 0;
  double width = 0;  ///< seconds of audible material
  int from = 0;      ///< first audible block
  int last = 0;      ///< last audible block
  double density = 0;
  double metallic = 0;
  double bass = 0;
  double high = 0;
  double color = 0;  ///< Hz
  double hz = 0;     ///< median pitch, 0 if none
  bool uncertain = false;
};

struct Measurement {
  Traits traits;
  MeasureStats stats;
};

/// The two ways a measurement fails.
enum class MeasureError { tooShort, inaudible };

/// "Choose a range of at least 20 ms." / "No audible sound found." and their Japanese texts.
std::string_view measureErrorText(MeasureError error, Lang lang);

/// A measurement or why there is none.
struct MeasureResult {
  std::optional<Measurement> value;
  MeasureError error = MeasureError::tooShort;  ///< meaningful only without a value
  bool ok() const { return value.has_value(); }
};

/// Fewer samples than this (18 ms at 48000 Hz) cannot be measured.
int minimumMeasureSamples(double sr);

/// The blocks of 2.5 ms of the DC-free signal.
BlockEnvelope rmsBlocks(std::span<const float> input, double sr);

/// Event-start block indices over from..last; the first is `from`, at most 24.
std::vector<int> findAttacks(const BlockEnvelope& env, int from, int last, double peak, double floor);

/// The spectrum of the FT samples from `start` (samples past the end count as 0).
Spectrum spectrum(std::span<const float> x, long start, double sr);

/// The autocorrelation pitch of the same stretch, or nothing.
std::optional<Pitch> timePitch(std::span<const float> x, long start, double sr);

/// Analysis frames in time order (at most 32).
std::vector<AnalysisFrame> frameFeatures(std::span<const float> x, const BlockEnvelope& env,
                                         std::span<const int> starts, int from, int last, double sr);

/// 0 for an empty list, else the element at n/2 of a sorted copy (the upper middle).
double median(std::vector<double> a);

/// The measurement of a mono clip at rate `sr` (48000 in the studio).
MeasureResult measureReference(std::span<const float> x, double sr);

/// {"traits": {...}, "stats": {...}} with the records' field names.
nlohmann::ordered_json measurementToJson(const Measurement& m);

}  // namespace plinkwell
