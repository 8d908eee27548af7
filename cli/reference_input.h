// Reading a reference WAV for the command-line tool: decoded, brought to 48000 Hz with
// libsoxr as the page's decoder does, and folded to the mono clip the studio keeps.
#pragma once

#include <string>

#include "engine/label.h"
#include "engine/result.h"
#include "reference/reference_fold.h"

namespace plinkwell::cli {

/// The clip of the file at `path`; failures carry the studio's own load messages in the
/// edition `lang`.
Result<ReferenceClip> readReferenceFile(const std::string& path, Lang lang);

}  // namespace plinkwell::cli
