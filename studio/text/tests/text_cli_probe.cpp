// A stand-in for plinkwell-cli that runs only the text commands, so they can be tested from
// this folder on their own.
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "text_commands.h"

namespace plinkwell::cli {
int fail(const std::string& message) {
  std::cerr << "plinkwell-cli: " << message << '\n';
  return 2;
}
}  // namespace plinkwell::cli

int main(int argc, char** argv) {
  using namespace plinkwell::cli;
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) return fail("a command is required");
  const auto rest = std::span(words).subspan(1);
  if (words[0] == "words") return runWords(rest);
  if (words[0] == "sentence") return runSentence(rest);
  if (words[0] == "mood") return runMood(rest);
  return fail("unknown command \"" + words[0] + "\"");
}
