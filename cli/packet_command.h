// plinkwell-cli packet: the recovery packet of a work state record, and back.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

struct Args;

int runPacket(const Args& args);

}  // namespace plinkwell::cli
