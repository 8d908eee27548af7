// libFuzzer target: project files. Any text is either refused with a message or opens into a
// studio whose written file opens again into the very same text.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "layers/js_json.h"
#include "layers/mix.h"
#include "layers/project.h"

namespace {

plinkwell::WordSource counter() {
  return [n = 0u]() mutable { return ++n; };
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plinkwell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const Lang lang = size % 2 ? Lang::ja : Lang::en;
  auto studio = readProject(text, lang, counter());
  if (!studio) {
    if (studio.error().empty()) std::abort();
    return 0;
  }
  if (studio->layers.size() > maxLayers) std::abort();
  if (mixLength(*studio) > 5000 * 48 + 153600) std::abort();
  for (const Layer& layer : studio->layers)
    if (std::strtod(jsNumberText(layer.pan).c_str(), nullptr) != layer.pan) std::abort();
  const std::string written = projectText(*studio);
  auto again = readProject(written, lang, counter());
  if (!again || projectText(*again) != written) std::abort();
  return 0;
}
