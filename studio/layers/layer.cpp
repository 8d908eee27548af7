/*
 * Makes layer records with fresh ids and shortens UTF-8 text to a length counted in UTF-16 units.
 */
#include "layers/layer.h"

#include <cstdio>

namespace plinkwell {

std::string layerId(const WordSource& words) {
  std::string out;
  for (int i = 0; i < 3; ++i) {
    // Room for the eight hex digits of a full 32-bit word and the terminator.
    char hex[9];
    std::snprintf(hex, sizeof hex, "%x", static_cast<unsigned>(words()));
    if (i) out += '-';
    out += hex;
  }
  return out;
}

Layer makeLayer(const Patch& recipe, std::string name, const WordSource& words, double offset, double db, double pan) {
  Layer layer;
  layer.id = layerId(words);
  layer.name = std::move(name);
  layer.patch = recipe;
  layer.offset = offset;
  layer.db = db;
  layer.pan = pan;
  return layer;
}

std::string cutUtf16(std::string_view text, size_t limit) {
  size_t units = 0;
  size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length, so the cut falls between characters: with limit 1,
    // a four-byte emoji costs 2 and is left out whole.
    const size_t bytes = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    const size_t cost = bytes == 4 ? 2 : 1;  // characters beyond U+FFFF are a surrogate pair
    if (units + cost > limit) break;
    units += cost;
    i += bytes;
  }
  return std::string(text.substr(0, i < text.size() ? i : text.size()));
}

}  // namespace plinkwell
