// The records behind the public library's opaque types.
#pragma once

#include "engine/patch.h"
#include "plinkwell/plinkwell.hpp"

namespace plinkwell {

struct Recipe::Impl {
  Patch patch;
};

/// Wraps an internal recipe in the public type.
Recipe makeRecipe(Patch patch);

/// The message every project call returns while layer mixing is not part of this build.
inline constexpr std::string_view projectsNotBuiltMessage = "project mixing is not built into this library";

}  // namespace plinkwell
