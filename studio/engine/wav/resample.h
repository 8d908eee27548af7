// Windowed-sinc polyphase resampling of 48000 Hz sounds to an export rate.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace plinkwell {

/// Fractional source positions per sample for which weights are precomputed; the table
/// has polyPhases + 1 rows, for offsets 0/512 .. 512/512.
inline constexpr int polyPhases = 512;

/// The low-pass filter for one target rate.
struct ResampleKernel {
  int width = 0;                ///< taps either side of the centre
  int taps = 0;                 ///< 2 * width + 1
  double factor = 1;            ///< min(1, target / 48000)
  double cut = 0;               ///< corner as a fraction of 24000 Hz
  std::vector<double> weights;  ///< (polyPhases + 1) rows of `taps`, row-major; every row sums to 1
  /// The same rows padded with zero weights to `stride` (taps rounded up to a multiple of
  /// four), so the resampler's inner loop has no remainder.
  std::vector<double> lanes;
  int stride = 0;

  /// The weights for offset phase / polyPhases, phase 0..polyPhases.
  std::span<const double> row(int phase) const {
    return std::span<const double>(weights).subspan(static_cast<size_t>(phase) * static_cast<size_t>(taps),
                                                    static_cast<size_t>(taps));
  }
};

/// Builds the filter without the cache (for measuring its cost). Nullopt unless `target`
/// is one of exportRates.
std::optional<ResampleKernel> buildResampleKernel(int target);

/// The filter for `target`, built on first use and kept while the program runs; the same
/// object on every call. Null unless `target` is one of exportRates, which also bounds the
/// cache to seven filters. Safe to call from several threads.
const ResampleKernel* resampleKernel(int target);

/// One or two channels at the target rate. At 48000 Hz the views are the caller's own
/// buffers, untouched and not copied, so those must outlive this value; otherwise they view
/// the 32-bit float buffers held here. Move-only, because a copy would view the original's
/// buffers.
struct ResampledChannels {
  std::string error;  ///< empty on success
  std::array<std::vector<float>, 2> owned;
  std::array<std::span<const float>, 2> views;
  size_t count = 0;

  ResampledChannels() = default;
  ResampledChannels(ResampledChannels&&) = default;
  ResampledChannels& operator=(ResampledChannels&&) = default;
  ResampledChannels(const ResampledChannels&) = delete;
  ResampledChannels& operator=(const ResampledChannels&) = delete;

  bool ok() const { return error.empty(); }
  std::span<const std::span<const float>> channels() const { return std::span(views).first(count); }
  /// Samples per channel.
  size_t frames() const { return count == 0 ? 0 : views[0].size(); }
};

/// Resamples one or two equally long 48000 Hz channels to `target` (one of exportRates).
/// The output has max(1, round(len * target / 48000)) samples per channel; positions
/// beyond the input count as silence. Errors: a target not in exportRates, no channel or
/// more than two, channels of different lengths.
ResampledChannels resampleChannels(std::span<const std::span<const float>> channels, int target);

}  // namespace plinkwell
