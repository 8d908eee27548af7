/*
 * Mixes the heard layers first and masters them afterwards. The layer loop takes samples from the
 * cache or from synth and adds them into left and right at the layer's offset, weighted by its pan
 * gains. A second loop applies the master gain, folds to mono and finds the peak; if that passes
 * mixCeiling, one common trim scales all three buffers. mixLength sizes the buffers beforehand,
 * and the adding loop relies on it.
 */
#include "layers/mix.h"

#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "engine/poly_math.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"

namespace plinkwell {
namespace {

/// The first sample of a layer; offsets are whole ms, but a record from elsewhere may not be.
size_t startSample(const Layer& layer) {
  // There are 48 samples per ms, so an offset of 10.5 gives sample 504. A result that is not
  // finite starts at 0, as casting it would be undefined.
  const double at = roundHalfUp(clamp(layer.offset, 0, layerOffsetMax) * 48);
  return static_cast<size_t>(std::isfinite(at) ? at : 0);
}

size_t layerLength(const Layer& layer) { return layer.patch.n > 0 ? static_cast<size_t>(layer.patch.n) : 0; }

}  // namespace

PanGains panGains(double db, double pan) {
  const double a = poly::pow(10.0, db / 20);
  // The angle (pan / 100 + 1) pi / 4 in turns.
  const double turns = (pan / 100 + 1) / 8;
  // Centre pan is an eighth of a turn, about 0.707 on both sides; -100 is 0 turns, left only.
  return {poly::cosTurns(turns) * a, poly::sinTurns(turns) * a};
}

bool soloInForce(const Studio& settings) {
  return std::any_of(settings.layers.begin(), settings.layers.end(), [](const Layer& l) { return l.solo && !l.mute; });
}

size_t mixLength(const Studio& settings) {
  size_t length = 1;
  for (const Layer& layer : settings.layers) length = std::max(length, startSample(layer) + layerLength(layer));
  return length;
}

MixAudio renderMix(const Studio& settings, const LayerCache* prior, LayerCache* renewed) {
  const bool solo = soloInForce(settings);
  const size_t length = mixLength(settings);
  std::vector<float> left(length, 0.0f), right(length, 0.0f), mono(length, 0.0f);
  LayerCache next;

  for (const Layer& layer : settings.layers) {
    const CachedLayer* before = nullptr;
    if (prior) {
      auto it = prior->find(layer.id);
      if (it != prior->end()) before = &it->second;
    }
    if (layer.mute || (solo && !layer.solo)) {
      if (before) next[layer.id] = *before;
      continue;
    }
    std::string signature = recipeText(layer.patch);
    CachedLayer record;
    if (before && before->signature == signature && before->samples) {
      record = *before;
    } else {
      record.signature = std::move(signature);
      record.samples = std::make_shared<const std::vector<float>>(synth(layer.patch));
    }
    next[layer.id] = record;

    const PanGains g = panGains(layer.db, layer.pan);
    const std::vector<float>& samples = *record.samples;
    const size_t at = startSample(layer);
    // mixLength counted this layer too, so `at` cannot exceed `length` and the subtraction cannot
    // wrap.
    const size_t count = std::min(samples.size(), length - at);
    for (size_t k = 0; k < count; ++k) {
      left[at + k] = static_cast<float>(left[at + k] + samples[k] * g.left);
      right[at + k] = static_cast<float>(right[at + k] + samples[k] * g.right);
    }
  }
  // Stored only after the loop, so `renewed` may be the same map as `prior`, which `before` points
  // into.
  if (renewed) *renewed = std::move(next);

  const double m = poly::pow(10.0, settings.gain / 20);
  const bool stereo = settings.stereo();
  const double half = std::sqrt(0.5);
  double peak = 0;
  for (size_t i = 0; i < length; ++i) {
    left[i] = static_cast<float>(left[i] * m);
    right[i] = static_cast<float>(right[i] * m);
    // A centred layer folds back to its own level: (0.707 + 0.707) * 0.707 is about 1.
    mono[i] = static_cast<float>((static_cast<double>(left[i]) + right[i]) * half);
    if (stereo)
      peak = std::max({peak, std::fabs(static_cast<double>(left[i])), std::fabs(static_cast<double>(right[i]))});
    else
      peak = std::max(peak, std::fabs(static_cast<double>(mono[i])));
  }
  const double trim = peak > mixCeiling ? mixCeiling / peak : 1;
  if (trim < 1) {
    for (size_t i = 0; i < length; ++i) {
      left[i] = static_cast<float>(left[i] * trim);
      right[i] = static_cast<float>(right[i] * trim);
      mono[i] = static_cast<float>(mono[i] * trim);
    }
  }
  return {std::move(mono), std::move(left), std::move(right), stereo, peak, trim};
}

}  // namespace plinkwell
