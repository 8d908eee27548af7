// plinkwell-cli: headless commands over the sound core.
#include <array>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "commands.h"
#include "engine/json/json_reader.h"
#include "files.h"
#include "help.h"
#include "layer_commands.h"
#include "packet_command.h"
#include "reference_commands.h"
#include "robot_command.h"
#include "text_commands.h"

namespace plinkwell::cli {

std::string oneLine(std::string_view message) { return escapedText(message, 600); }

int fail(const std::string& message) {
  std::cerr << "plinkwell-cli: " << oneLine(message) << '\n';
  return 2;
}

int refuse(std::string_view studioLine) {
  std::cerr << oneLine(studioLine) << '\n';
  return 2;
}

int print(std::string_view text) {
  auto written = writeStandardOutput(text);
  return written ? 0 : fail(written.error());
}

namespace {

struct Command {
  std::string_view name;
  int (*run)(std::span<const std::string>);
};

constexpr std::array<Command, 16> commands{{
    {"recipe", runRecipe},
    {"vary", runVary},
    {"render", runRender},
    {"generate", runGenerate},
    {"render-all", runRenderAll},
    {"words", runWords},
    {"sentence", runSentence},
    {"mood", runMood},
    {"mix", runMix},
    {"project-check", runProjectCheck},
    {"robot", runRobot},
    {"packet", runPacket},
    {"analyse", runAnalyse},
    {"design", runDesign},
    {"uiset", runUiset},
    {"loudness", runLoudness},
}};

}  // namespace
}  // namespace plinkwell::cli

int main(int argc, char** argv) {
  using namespace plinkwell::cli;
  // Past the file size limit a write then fails with an error the tool reports, instead of
  // the signal ending the process with the output cut short.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::cerr << helpText;
    return 2;
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    return print(helpText);
  }
  for (const Command& c : commands)
    if (c.name == words[0]) return c.run(std::span(words).subspan(1));
  return fail("unknown command " + plinkwell::quotedText(words[0]) + "; see plinkwell-cli --help");
}
