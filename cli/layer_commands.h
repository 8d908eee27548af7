// plinkwell-cli mix / project-check: layer arrangements saved by the studio.
#pragma once

#include <span>
#include <string>

#include "engine/label.h"
#include "engine/result.h"
#include "layers/layer.h"

namespace plinkwell::cli {

struct Args;

/// plinkwell-cli mix PROJECT.json -o OUT.wav [--rate R] [--depth D] [--raw] [--finish ...]
int runMix(const Args& args);
/// plinkwell-cli project-check PROJECT.json [--lang en|ja] [--seed S]
int runProjectCheck(const Args& args);

/// The bytes of a project file (or standard input for "-"), at most one byte past the size
/// limit; the error names the path.
Result<std::string> readProjectFile(const std::string& path);

/// Opens project text as "Open arrangement" does, with layer ids drawn from `seed` (fresh words
/// from the operating system without one). A refusal is the studio's status line:
/// "Could not open the project. " + reason. With `strict`, a file the reader opens with
/// warnings is refused as heedWarnings (files.h) says.
Result<Studio> openProject(std::string_view text, Lang lang, std::optional<uint32_t> seed, bool strict = false);

}  // namespace plinkwell::cli
