#include "reference/reference_range.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/numbers.h"

namespace plinkwell {

const Label invalidRangeMessage{
    "Check the start and end and choose a range of at least 20 ms. The current traits are unchanged.",
    "開始・終了を確認し、20 ms以上の範囲を指定してください。今の特徴は変更していません。"};
const Label rangeUnchangedMessage{" The current traits are unchanged.", " 今の特徴は変更していません。"};

double maxRefMs(size_t sampleCount) {
  return std::max(20.0, std::ceil(static_cast<double>(sampleCount) * 1000 / rate));
}

Result<SampleRange> referenceRange(double a, double b, size_t sampleCount, Lang lang) {
  if (!std::isfinite(a) || !std::isfinite(b) || a < 0 || b > maxRefMs(sampleCount) || b - a < 20)
    return Result<SampleRange>::failure(std::string(invalidRangeMessage(lang)));
  const double count = static_cast<double>(sampleCount);
  SampleRange r;
  r.end = static_cast<size_t>(std::min(count, std::ceil(b * 48)));
  r.start = static_cast<size_t>(std::min(static_cast<double>(r.end), std::floor(a * 48)));
  return r;
}

}  // namespace plinkwell
