// The render for callers that hand samples on (files, the page): a buffer that holds a
// sample that is not a finite number is an error, never a sound.
#pragma once

#include <vector>

#include "engine/patch.h"
#include "engine/result.h"

namespace plinkwell {

/// synth(p), or "render: the sound has samples that are not finite numbers". Recipes read
/// by the recipe reader never fail so; this keeps a fault from reaching a file as success.
Result<std::vector<float>> synthChecked(const Patch& p);

}  // namespace plinkwell
