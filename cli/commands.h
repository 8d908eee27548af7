// The commands of plinkwell-cli. Each returns the process's exit status: 0, or 2 after
// writing a one-line error to standard error.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace plinkwell::cli {

int runRecipe(std::span<const std::string> args);
int runVary(std::span<const std::string> args);
int runRender(std::span<const std::string> args);
int runGenerate(std::span<const std::string> args);
int runRenderAll(std::span<const std::string> args);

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
