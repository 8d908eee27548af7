// plinkwell-cli packet: the recovery packet of a work state record, and back.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

int runPacket(std::span<const std::string> args);

}  // namespace plinkwell::cli
