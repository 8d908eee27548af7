// The records behind the public library's opaque types.
#pragma once

#include "engine/patch.h"
#include "layers/layer.h"
#include "plinkwell/plinkwell.hpp"

namespace plinkwell {

struct Recipe::Impl {
  Patch patch;
};

/// Wraps an internal recipe in the public type.
Recipe makeRecipe(Patch patch);

struct Project::Impl {
  Studio studio;
};

}  // namespace plinkwell
