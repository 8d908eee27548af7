// Loudness as game audio teams level by: EBU R128 / ITU-R BS.1770 figures of a sound at
// 48000 Hz, measured by the core itself so that the page, the command-line tool and the
// library give the same numbers for the same samples.
#pragma once

#include <cstddef>
#include <span>

namespace plinkwell {

/// The figures of one sound. Levels that have no value (silence, or nothing above the
/// absolute gate) are minus infinity.
struct LoudnessFigures {
  double integratedLufs = 0;    ///< programme loudness, gated (BS.1770-4)
  double momentaryMaxLufs = 0;  ///< loudest 400 ms window
  double shortTermMaxLufs = 0;  ///< loudest 3 s window
  double truePeakDbtp = 0;      ///< peak of the 4x oversampled signal
  double samplePeakDbfs = 0;    ///< peak of the samples themselves
  double rangeLu = 0;           ///< loudness range (EBU Tech 3342)
  /// The sound is shorter than one 400 ms measuring block: it was measured as if followed by
  /// silence up to 400 ms, so the integrated figure is the loudness of that one block.
  bool padded = false;
};

/// Measures one channel (a mono sound, counted as played to both speakers, as engines play
/// mono effects: 3.01 dB above the same channel measured alone) or two (left, right) of
/// equal length at 48000 Hz.
///
/// Every sound gets a figure that orders sounds as they sound: the sound is followed by
/// silence up to a whole number of 100 ms steps and at least one 400 ms block, so a short
/// effect counts with its length (a 100 ms blip reads 6 dB below the same level held for
/// 400 ms), and the trailing part of a longer one is not dropped. Short-term windows of a
/// sound under 3 s are filled with silence in the same way.
LoudnessFigures measureLoudness(std::span<const std::span<const float>> channels);

/// The same for one mono channel.
LoudnessFigures measureLoudness(std::span<const float> mono);

}  // namespace plinkwell
