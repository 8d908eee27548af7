// The sound editor's committed values: what a typed gain, event position, level or pitch
// becomes in the recipe, and the peak readout of an edited sound. Kept here so that the page
// and any other front end store exactly the same numbers.
#pragma once

#include <cstddef>
#include <string>

#include "engine/patch.h"

namespace plinkwell {

/// A committed editor gain: `db` is what the field shows and the recipe holds (0 means the
/// recipe carries no editGainDb); `capped` is set when the typed value was above editorGainMax.
struct EditorGain {
  double db = 0;
  bool capped = false;
};

/// Gain field commit: round(clamp(typed, -60, editorGainMax) x 100) / 100 for a finite typed
/// number, else `current` unchanged (the field reverts).
EditorGain commitEditorGain(double typed, double current);

/// The smallest distance the editor keeps between an event's start and end, as a fraction of
/// the sound: min(0.08, max(0.003, 4 / n)). 4 samples for short sounds, 0.3 % for long ones.
double eventGap(int n);

enum class EventField { start, end, level };

/// The value an event's Start, End or Level takes when `typed` is committed. `scale` is what a
/// shown unit is worth: 100 for percent, n / 48 for milliseconds. A typed value that is not a
/// finite number leaves the stored value as it is.
double commitEventField(const Event& e, EventField field, double typed, double scale, int n);

/// Start or end pitch commit: clamped to -36..40 and stored unrounded; a non-finite typed
/// value keeps `current`.
double commitEventPitch(double typed, double current);

/// The largest absolute sample; 0 for silence or no samples.
double samplePeak(const float* samples, size_t count);

/// The readout's number: 20 log10(peak) with two decimals ("-2.73"), or "−∞" for silence.
/// The minus sign of finite values is the ASCII hyphen-minus.
std::string peakDbText(double peak);

}  // namespace plinkwell
