// plinkwell-cli robot: the mascot's guess for a text, as the studio's robot card makes it.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

/// plinkwell-cli robot TEXT [--lang en|ja] [--turn N] [--seed S] [--pacing P]
int runRobot(std::span<const std::string> args);

}  // namespace plinkwell::cli
