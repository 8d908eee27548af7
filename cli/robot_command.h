// plinkwell-cli robot: the mascot's guess for a text, as the studio's robot card makes it.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

struct Args;

/// plinkwell-cli robot TEXT [--lang en|ja] [--turn N] [--seed S] [--pacing P]
int runRobot(const Args& args);

}  // namespace plinkwell::cli
