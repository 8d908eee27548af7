/*
 * Turns loudness figures into a JSON object, with levels sharing one rounding helper.
 */
#include "engine/loudness/loudness_json.h"

#include <cmath>

namespace plinkwell {
namespace {

Json level(double value) {
  // JSON has no infinity, so the minus infinity of silence becomes null.
  if (!std::isfinite(value)) return nullptr;
  // Two decimals remain: -23.456 scales to -2345.6, rounds to -2346 and gives -23.46.
  return std::round(value * 100) / 100;
}

}  // namespace

Json loudnessToJson(const LoudnessFigures& figures) {
  Json j = Json::object();
  j["integratedLufs"] = level(figures.integratedLufs);
  j["momentaryMaxLufs"] = level(figures.momentaryMaxLufs);
  j["shortTermMaxLufs"] = level(figures.shortTermMaxLufs);
  j["truePeakDbtp"] = level(figures.truePeakDbtp);
  j["samplePeakDbfs"] = level(figures.samplePeakDbfs);
  j["rangeLu"] = level(figures.rangeLu);
  j["padded"] = figures.padded;
  return j;
}

}  // namespace plinkwell
