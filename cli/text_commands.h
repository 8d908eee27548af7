// plinkwell-cli words / sentence / mood: sounds from typed text, as the text panel makes them.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

/// plinkwell-cli words TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runWords(std::span<const std::string> args);
/// plinkwell-cli sentence TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runSentence(std::span<const std::string> args);
/// plinkwell-cli mood TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runMood(std::span<const std::string> args);

}  // namespace plinkwell::cli
