// Mixing the studio's layers into one sound, with per-layer renders kept between mixes.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "layers/layer.h"

namespace plinkwell {

/// Above this peak the whole mix is scaled down: 20·log10(0.98) ≈ -0.18 dBFS.
inline constexpr double mixCeiling = 0.98;

/// The mix audio record. All three buffers have the mix length and are always filled.
struct MixAudio {
  std::vector<float> data;   ///< mono fold-down (L + R)/√2, after trim
  std::vector<float> left;   ///< after trim
  std::vector<float> right;  ///< after trim
  bool stereo = true;
  double peak = 0;  ///< of the played format, before trim
  double trim = 1;  ///< anti-clipping factor applied, at most 1
};

/// One layer's render and the recipe text it was made from.
struct CachedLayer {
  std::string signature;
  std::shared_ptr<const std::vector<float>> samples;
};
/// Layer id -> its last render.
using LayerCache = std::map<std::string, CachedLayer, std::less<>>;

/// The channel gains of a layer: constant power on a quarter circle.
struct PanGains {
  double left;
  double right;
};
PanGains panGains(double db, double pan);

/// True when some layer is soloed and not muted.
bool soloInForce(const Studio& settings);

/// Mixes `settings`. Layer renders are taken from `prior` when their recipe text is unchanged
/// and synthesized otherwise. When `renewed` is given it receives the cache of this mix: the
/// records of every present layer (silenced ones keep their prior record), nothing of layers
/// that are gone. Renders of other settings than the live studio pass no `renewed`.
MixAudio renderMix(const Studio& settings, const LayerCache* prior = nullptr, LayerCache* renewed = nullptr);

/// The mix length in samples: at least 1, and every layer's end, muted ones included.
size_t mixLength(const Studio& settings);

}  // namespace plinkwell
