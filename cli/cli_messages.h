// The command-line tool's own lines that more than one command prints. Lines of a feature
// (a refused project, the set's status) come from that feature's table in the core.
#pragma once

#include <string_view>

namespace plinkwell::cli::messages {

inline constexpr std::string_view rateRefusal = "--rate: expected 8000, 11025, 22050, 32000, 44100, 48000 or 96000";
inline constexpr std::string_view depthRefusal = "--depth: expected 8, 16, 24 or 32";

}  // namespace plinkwell::cli::messages
