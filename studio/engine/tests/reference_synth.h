// A plain renderer written formula by formula, with the platform's mathematics library and
// one sample at a time: the yardstick the optimised synthesizer is measured against.
#pragma once

#include <vector>

#include "engine/patch.h"

namespace plinkwell::reference {

std::vector<float> synth(const Patch& p);

}  // namespace plinkwell::reference
