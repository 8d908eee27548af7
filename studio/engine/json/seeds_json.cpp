/*
 * Reads a request's three seeds; zeros are valid seeds too, so only the reader's failure state
 * tells a caller whether it worked.
 */
#include "engine/json/seeds_json.h"

namespace plinkwell {

std::array<uint32_t, 3> threeSeeds(JsonReader& r, const Json& object) {
  std::array<uint32_t, 3> seeds{};
  if (r.failed()) return seeds;
  const Json* list = JsonReader::member(object, "seeds");
  if (!list || !list->is_array() || list->size() != 3) {
    r.fail("seeds", "expected three seeds");
    return seeds;
  }
  // The cast loses nothing for accepted values, whole numbers from 0 to 4294967295.
  for (size_t i = 0; i < 3; ++i) seeds[i] = static_cast<uint32_t>(r.numberAt(&(*list)[i], "seeds", seedRule));
  return seeds;
}

}  // namespace plinkwell
