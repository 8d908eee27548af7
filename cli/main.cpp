// plinkwell-cli: headless commands over the sound core.
#include <array>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "help.h"
#include "reference_commands.h"
#include "text_commands.h"

namespace plinkwell::cli {

int fail(const std::string& message) {
  std::cerr << "plinkwell-cli: " << message << '\n';
  return 2;
}

namespace {

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string>);
};

constexpr std::array<Command, 10> commands{{
    {"recipe", runRecipe},
    {"vary", runVary},
    {"render", runRender},
    {"generate", runGenerate},
    {"words", runWords},
    {"sentence", runSentence},
    {"mood", runMood},
    {"analyse", runAnalyse},
    {"design", runDesign},
    {"uiset", runUiset},
}};

}  // namespace
}  // namespace plinkwell::cli

int main(int argc, char** argv) {
  using namespace plinkwell::cli;
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::cerr << helpText;
    return 2;
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    std::cout << helpText;
    return 0;
  }
  for (const Command& c : commands)
    if (c.name == words[0]) return c.run(std::span(words).subspan(1));
  return fail("unknown command \"" + words[0] + "\"; see plinkwell-cli --help");
}
