/*
 * Turns typed numbers into values a sound can store, and a buffer's peak into text. The commit
 * functions fall back to the held value when the input is not finite, and otherwise clamp it.
 * Start and end commits also take their spacing from eventGap. peakDbText expects a linear peak
 * such as samplePeak returns, not decibels. Nothing is kept between calls.
 */
#include "engine/editor_fields.h"

#include <cmath>
#include <cstdio>

#include "engine/numbers.h"
#include "engine/synth.h"

namespace plinkwell {

EditorGain commitEditorGain(double typed, double current) {
  if (!std::isfinite(typed)) return {current, false};
  const double db = roundHalfUp(clamp(typed, -60, editorGainMax) * 100) / 100;
  // -0.004 rounds to -0: the recipe then carries no gain, and the field must not show "-0".
  return {db == 0 ? 0.0 : db, typed > editorGainMax};
}

double eventGap(int n) {
  if (n <= 0) return 0.08;
  // For example, n = 1000 gives 0.004, n = 20 is held to 0.08 and n = 48000 to 0.003.
  return std::fmin(0.08, std::fmax(0.003, 4.0 / n));
}

double commitEventField(const Event& e, EventField field, double typed, double scale, int n) {
  const double stored = field == EventField::start ? e.start : field == EventField::end ? e.end : e.level;
  if (!std::isfinite(typed) || !std::isfinite(scale) || scale <= 0) return stored;
  const double v = typed / scale;
  const double gap = eventGap(n);
  switch (field) {
    case EventField::start:
      // When e.end is smaller than the gap, the upper bound is negative; fmax then keeps the start
      // at 0.
      return std::fmax(0, clamp(v, 0, e.end - gap));
    case EventField::end:
      return std::fmin(1, clamp(v, e.start + gap, 1));
    case EventField::level:
      return clamp(v, 0, 1);
  }
  return stored;
}

double commitEventPitch(double typed, double current) {
  if (!std::isfinite(typed)) return current;
  return clamp(typed, -36, 40);
}

double samplePeak(const float* samples, size_t count) {
  float peak = 0;
  // fmax returns its other argument when one is NaN, so NaN samples do not affect the peak.
  for (size_t i = 0; i < count; ++i) peak = std::fmax(peak, std::fabs(samples[i]));
  return peak;
}

std::string peakDbText(double peak) {
  // Written as a negated test so that NaN also takes this branch instead of reaching log10.
  if (!(peak > 0)) return "\u2212\u221e";
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", 20 * std::log10(peak));
  // A level just below 0 dBFS prints as "-0.00"; a readout has no signed zero.
  if (std::string(text) == "-0.00") return "0.00";
  return text;
}

}  // namespace plinkwell
