// The version of the linked library.
#include "library/impl.h"

namespace plinkwell {

Version version() {
  return Version{PLINKWELL_VERSION_MAJOR, PLINKWELL_VERSION_MINOR, PLINKWELL_VERSION_PATCH,
                 PLINKWELL_RECIPE_FORMAT, PLINKWELL_SOUND_VERSION, PLINKWELL_VERSION_TEXT};
}

}  // namespace plinkwell
