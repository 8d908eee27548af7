// The commands of plinkwell-cli. Each takes its options as main read them (by the command
// table there) and returns the process's exit status: 0, or 2 after
// writing a one-line error to standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace plinkwell::cli {

struct Args;

int runRecipe(const Args& args);
int runVary(const Args& args);
int runRender(const Args& args);
int runGenerate(const Args& args);
int runRenderAll(const Args& args);

/// Writes "plinkwell-cli: <message>" to standard error and returns 2. The message is kept to
/// one line: control characters are escaped and a very long message is cut.
int fail(const std::string& message);
/// The message as fail() writes it.
std::string oneLine(std::string_view message);
/// Writes the studio's own refusal (its status line, as the page shows it) to standard error,
/// kept to one line as fail() keeps its message, and returns 2.
int refuse(std::string_view studioLine);
/// Writes `text` to standard output and returns 0, or fail() when that write fails.
int print(std::string_view text);

}  // namespace plinkwell::cli
