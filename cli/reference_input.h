// Reading a reference WAV for the command-line tool: decoded, brought to 48000 Hz with
// libsoxr as the page's decoder does, and folded to the mono clip the studio keeps.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/result.h"
#include "reference/reference_fold.h"

namespace plinkwell::cli {

/// The clip of the file at `path`; failures carry the studio's own load messages in the
/// edition `lang`.
Result<ReferenceClip> readReferenceFile(const std::string& path, Lang lang);

/// One channel brought from `rate` to 48000 Hz with libsoxr.
Result<std::vector<float>> toStudioRate(const std::vector<float>& in, uint32_t rate);

}  // namespace plinkwell::cli
