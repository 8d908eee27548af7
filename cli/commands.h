// The commands of plinkwell-cli. Each returns the process's exit status: 0, or 2 after
// writing a one-line error to standard error.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

int runRecipe(std::span<const std::string> args);
int runVary(std::span<const std::string> args);
int runRender(std::span<const std::string> args);
int runGenerate(std::span<const std::string> args);
int runRenderAll(std::span<const std::string> args);

/// Writes "plinkwell-cli: <message>" to standard error and returns 2.
int fail(const std::string& message);

}  // namespace plinkwell::cli
