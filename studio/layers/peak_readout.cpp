/*
 * Formats figures computed by the mix, so `trim` must be the one that belongs to `peak`.
 */
#include "layers/peak_readout.h"

#include <cmath>

#include "engine/numbers.h"
#include "layers/js_json.h"
#include "layers/layer_messages.h"

namespace plinkwell {

std::string studioPeakText(size_t frames, double peak, double trim, size_t layerCount, Lang lang) {
  if (layerCount == 0) return std::string(layerMessages::noLayers(lang));
  std::string text = jsNumberText(roundHalfUp(static_cast<double>(frames) / 48));
  text += " ms · Peak ";
  // A peak of 1.4 with trim 0.7 reads -0.2; zero is handled apart, since its logarithm is not
  // finite.
  text += peak > 0 ? jsToFixed(20 * std::log10(peak * trim), 1) : "−∞";
  text += " dBFS";
  if (trim < 1) {
    const std::string db = jsToFixed(20 * std::log10(trim), 1);
    text += std::string(layerMessages::trimBefore(lang)) + db + std::string(layerMessages::trimAfter(lang));
  }
  return text;
}

}  // namespace plinkwell
