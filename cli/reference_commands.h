// plinkwell-cli analyse / design / uiset: measuring a reference, designing from traits and
// building the matched interface set.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

/// plinkwell-cli analyse FILE.wav [--from MS] [--to MS]
int runAnalyse(std::span<const std::string> args);
/// plinkwell-cli design --traits LIST [--variation high|mid|low] [--layers] [--seed S] -o DIR
int runDesign(std::span<const std::string> args);
/// plinkwell-cli uiset RECIPE|PROJECT.json|--traits LIST [--seed S] [--rate R] [--depth D]
///                     [--normalize|--level DB] -o DIR [--zip]
int runUiset(std::span<const std::string> args);
/// plinkwell-cli loudness FILE.wav|RECIPE|PROJECT
int runLoudness(std::span<const std::string> args);

}  // namespace plinkwell::cli
