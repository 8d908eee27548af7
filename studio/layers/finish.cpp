/*
 * Measures the peak of a mix, decides which final gain a request may have, and applies a gain to
 * new buffers. changeFinishGain works from the peak alone and touches no samples; finishedMix does
 * the multiplying. dbOf joins the linear and dB sides, and its -infinity for silence travels on
 * into the labels and normalizeRequest.
 */
#include "layers/finish.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/numbers.h"
#include "layers/js_json.h"
#include "layers/layer_messages.h"

namespace plinkwell {
namespace {

// An empty buffer gives 0. A NaN sample is passed over, because std::max keeps its first argument
// when the comparison fails.
double peakOf(const std::vector<float>& v) {
  double m = 0;
  for (float x : v) m = std::max(m, std::fabs(static_cast<double>(x)));
  return m;
}

std::vector<float> scaled(const std::vector<float>& v, double scale) {
  std::vector<float> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = static_cast<float>(v[i] * scale);
  return out;
}

}  // namespace

double measureMixPeak(const MixAudio& audio) {
  return audio.stereo ? std::max(peakOf(audio.left), peakOf(audio.right)) : peakOf(audio.data);
}

double dbOf(double peak) { return peak > 0 ? 20 * std::log10(peak) : -std::numeric_limits<double>::infinity(); }

std::string dbLabel(double db) {
  if (std::isinf(db) && db < 0) return "−∞";
  if (!std::isfinite(db)) return "+∞";
  // Keeps a sign off values that are zero but for rounding, such as -0.0004.
  if (std::fabs(db) < 0.0005) return "0.00";
  std::string text = jsToFixed(db, 2);
  if (db > 0) text.insert(text.begin(), '+');
  return text;
}

MixAudio finishedMix(const MixAudio& audio, double gainDb) {
  // The copy keeps the mix's own peak and trim, unlike the scaled result below.
  if (gainDb == 0) return audio;
  const double scale = std::pow(10.0, gainDb / 20);
  MixAudio out;
  out.data = scaled(audio.data, scale);
  out.left = scaled(audio.left, scale);
  out.right = scaled(audio.right, scale);
  out.stereo = audio.stereo;
  out.peak = measureMixPeak(audio) * scale;
  out.trim = 1;
  return out;
}

FinishLevel changeFinishGain(double peak, double current, double requested, FinishAction action) {
  FinishLevel out;
  out.gainDb = current;
  // Written as a negation so that a NaN peak is refused too.
  if (!std::isfinite(requested) || !(peak > 0)) return out;
  const double before = dbOf(peak);
  // A peak of 0.5 is about -6.02 dB, so the gain may reach 5.92 dB; a request for 10 is cut to
  // that and noted as limited.
  const double upper = std::min(finishGainMax, finishCeiling - before);
  double gain = clamp(requested, finishGainMin, upper);
  // An exact 0 lets finishedMix take its copy path.
  if (std::fabs(gain) < 1e-10) gain = 0;
  out.gainDb = gain;
  out.changed = true;
  // Only a lowered request counts as limited: -80 raised to -60 keeps the note of its action. The
  // tolerance also covers the rounding to 0 above.
  if (gain < requested - 1e-8)
    out.note = FinishNote::limited;
  else if (action == FinishAction::normalize)
    out.note = FinishNote::normalize;
  else if (action == FinishAction::reset)
    out.note = FinishNote::reset;
  else
    out.note = FinishNote::gain;
  return out;
}

std::string finishNoteText(FinishNote note, double peak, double gainDb, Lang lang) {
  namespace m = layerMessages;
  switch (note) {
    case FinishNote::none:
      return "";
    case FinishNote::limited:
      return std::string(m::gainLimited(lang));
    case FinishNote::normalize:
      // Shows the resulting peak level, whereas the plain gain note shows the gain itself.
      return std::string(m::normalizedBefore(lang)) + dbLabel(dbOf(peak) + gainDb) +
             std::string(m::normalizedAfter(lang));
    case FinishNote::reset:
      return std::string(m::gainReset(lang));
    case FinishNote::gain:
      return std::string(m::gainBefore(lang)) + dbLabel(gainDb) + std::string(m::gainAfter(lang));
  }
  return "";
}

// Silence gives +infinity, which changeFinishGain refuses as not finite.
double normalizeRequest(double peak) { return normalizationTarget - dbOf(peak); }

}  // namespace plinkwell
