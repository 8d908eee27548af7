/*
 * Turns a recipe into a rendered entry and formats its number as the id text.
 */
#include "engine/patch.h"

#include <cstdio>

#include "engine/synth.h"

namespace plinkwell {

Fx fxDefault() { return Fx{}; }

std::string entryId(uint32_t id) {
  // Eight digits and the terminating zero.
  char text[9];
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(id));
  return text;
}

Entry item(Patch p, uint32_t id, std::string description) {
  Entry e;
  // Must come before the move below, which takes p's contents.
  e.data = synth(p);
  e.p = std::move(p);
  e.id = entryId(id);
  e.description = std::move(description);
  return e;
}

}  // namespace plinkwell
