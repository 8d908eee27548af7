// libFuzzer target: the reference measurement on any samples. The first byte picks how the
// rest is read: as 16-bit PCM (realistic clips) or as raw 32-bit floats (NaN, infinities,
// huge values). Every input either fails with one of the two messages or gives labels that
// are values of their fields.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "reference/measure.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  std::vector<float> x;
  if (data[0] & 1) {
    x.resize((size - 1) / 4);
    if (!x.empty()) std::memcpy(x.data(), data + 1, x.size() * 4);
  } else {
    for (size_t i = 1; i + 1 < size; i += 2) x.push_back(static_cast<int16_t>(data[i] | data[i + 1] << 8) / 32768.0f);
  }
  // Short inputs are stretched by repetition so that most of them pass the 864-sample limit.
  if (!x.empty() && (data[0] & 2)) {
    const std::vector<float> one = x;
    while (x.size() < 4000) x.push_back(one[x.size() % one.size()]);
  }
  const plinkwell::MeasureResult r = plinkwell::measureReference(x, 48000);
  if (!r.ok()) return 0;
  const plinkwell::Traits& t = r.value->traits;
  if (!(plinkwell::validTraits(t) == t)) __builtin_trap();
  if (r.value->stats.attacks < 1 || r.value->stats.attacks > 24) __builtin_trap();
  return 0;
}
