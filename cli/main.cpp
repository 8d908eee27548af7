// plinkwell-cli: headless commands over the sound core.
#include <csignal>
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "args.h"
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

// Both error printers, fail and refuse, pass their message through here, as the help text promises
// one line per error and messages can quote what the user typed.
std::string oneLine(std::string_view message) { return escapedText(message, 600); }

// Returns the exit status, so a command can report and leave with a single return statement.
int fail(const std::string& message) {
  std::cerr << "plinkwell-cli: " << oneLine(message) << '\n';
  return 2;
}

// For messages worded as the studio shows them: unlike fail, it puts no program name in front. The
// exit status is the same.
int refuse(std::string_view studioLine) {
  std::cerr << oneLine(studioLine) << '\n';
  return 2;
}

// Success means the text was really written: a failed write to standard output turns into an error
// line and status 2.
int print(std::string_view text) {
  auto written = writeStandardOutput(text);
  return written ? 0 : fail(written.error());
}

namespace {

/// One command: its name, its usage (its --help and its part of plinkwell-cli --help), the
/// options it takes and what it does. An option more is one more word in its set.
struct Command {
  std::string_view name;
  const char* usage;
  Options options;
  int (*run)(const Args&);
};

const std::vector<Command>& commands() {
  static const std::vector<Command> table{
      {"recipe", usage::recipe, {{"--voice", "--pitch", "--length", "--seed", "--pattern"}, {}}, runRecipe},
      {"vary", usage::vary, {{"--amount", "--seed", "--index"}, {"--bold", "--strict"}}, runVary},
      {"render", usage::render, {{"-o", "--rate", "--depth"}, {"--raw", "--strict"}}, runRender},
      {"generate",
       usage::generate,
       {{"--kind", "--voice", "--pitch", "--length", "--pattern", "--count", "--rate", "--depth", "--jobs", "-o"},
        {"--quiet"}},
       runGenerate},
      {"render-all", usage::renderAll, {{"-o", "--rate", "--depth", "--jobs"}, {"--strict"}}, runRenderAll},
      {"words", usage::text, {{"--lang", "--take", "--seed", "-o"}, {"--json"}}, runWords},
      {"sentence", usage::text, {{"--lang", "--take", "--seed", "-o"}, {"--json"}}, runSentence},
      {"mood", usage::text, {{"--lang", "--take", "--seed", "-o"}, {"--json"}}, runMood},
      {"mix",
       usage::mix,
       {{"-o", "--rate", "--depth", "--level", "--loudness", "--lang"},
        {"--raw", "--finish", "--normalize", "--strict"}},
       runMix},
      {"project-check", usage::projectCheck, {{"--lang", "--seed"}, {"--strict"}}, runProjectCheck},
      {"robot", usage::robot, {{"--lang", "--turn", "--seed", "--pacing"}, {}}, runRobot},
      {"packet",
       usage::packet,
       {{}, {"--no-history", "--no-shelves", "--force", "--checkpoint", "--keep-pool"}},
       runPacket},
      {"analyse", usage::analyse, {{"--from", "--to", "--lang"}, {}}, runAnalyse},
      {"design",
       usage::design,
       {{"--traits", "--variation", "--seed", "--lang", "-o"}, {"--layers", "--json"}},
       runDesign},
      {"uiset",
       usage::uiset,
       {{"--traits", "--seed", "--rate", "--depth", "--level", "--match", "--lang", "-o"},
        {"--normalize", "--zip", "--json", "--strict"}},
       runUiset},
      {"loudness", usage::loudness, {{"--lang"}, {}}, runLoudness},
  };
  return table;
}

/// The opening, every command's usage once (words, sentence and mood share one) and the
/// closing notes.
std::string helpText() {
  std::string text = helpOpening;
  const char* last = nullptr;
  for (const Command& c : commands()) {
    if (c.usage != last) text += c.usage;
    last = c.usage;
  }
  return text + helpClosing;
}

const Command* findCommand(std::string_view name) {
  for (const Command& c : commands())
    if (c.name == name) return &c;
  return nullptr;
}

int printUsage(const Command& command) { return print(std::string("Usage:\n") + command.usage); }

int runCommand(const Command& command, std::span<const std::string> words) {
  auto args = parseArgs(words, command.options);
  if (!args) return fail(args.error());
  if (args->help()) return printUsage(command);
  return command.run(*args);
}

int unknownCommand(const std::string& name) {
  return fail("unknown command " + plinkwell::quotedText(name) + "; see plinkwell-cli --help");
}

}  // namespace
}  // namespace plinkwell::cli

int main(int argc, char** argv) {
  using namespace plinkwell::cli;
  // Past the file size limit a write then fails with an error the tool reports, instead of
  // the signal ending the process with the output cut short.
  std::signal(SIGXFSZ, SIG_IGN);
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.empty()) {
    std::cerr << helpText();
    return 2;
  }
  if (words[0] == "--help" || words[0] == "-h" || words[0] == "help") {
    // "plinkwell-cli help COMMAND" is "plinkwell-cli COMMAND --help".
    if (words.size() == 1 || words[0] != "help") return print(helpText());
    const Command* command = findCommand(words[1]);
    return command ? printUsage(*command) : unknownCommand(words[1]);
  }
  if (const Command* command = findCommand(words[0])) return runCommand(*command, std::span(words).subspan(1));
  return unknownCommand(words[0]);
}
