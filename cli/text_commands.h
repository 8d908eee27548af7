// plinkwell-cli words / sentence / mood: sounds from typed text, as the text panel makes them.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

struct Args;

/// plinkwell-cli words TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runWords(const Args& args);
/// plinkwell-cli sentence TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runSentence(const Args& args);
/// plinkwell-cli mood TEXT [--lang en|ja] [--take N] [--seed S] [-o DIR]
int runMood(const Args& args);

}  // namespace plinkwell::cli
