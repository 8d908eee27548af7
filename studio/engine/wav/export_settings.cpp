#include "engine/wav/export_settings.h"

#include <algorithm>

namespace plinkwell {

bool isExportRate(int rate) { return std::find(exportRates.begin(), exportRates.end(), rate) != exportRates.end(); }

bool isExportDepth(int depth) {
  return std::find(exportDepths.begin(), exportDepths.end(), depth) != exportDepths.end();
}

bool isValidExportSettings(const ExportSettings& settings) {
  return isExportRate(settings.rate) && isExportDepth(settings.depth);
}

std::string exportLabel(const ExportSettings& settings) {
  // Integer arithmetic keeps 11025 as "11.025" where a double printed with a fixed
  // precision would need trimming and could show binary noise.
  const int whole = settings.rate / 1000;
  const int thousandths = settings.rate % 1000;
  std::string kHz = std::to_string(whole);
  if (thousandths != 0) {
    std::string fraction = std::to_string(thousandths);
    fraction.insert(0, 3 - fraction.size(), '0');
    while (fraction.back() == '0') fraction.pop_back();
    kHz += "." + fraction;
  }
  const std::string depth = settings.depth == 32 ? "32-bit Float" : std::to_string(settings.depth) + "-bit";
  return kHz + " kHz / " + depth;
}

}  // namespace plinkwell
