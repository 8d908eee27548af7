// plinkwell-cli analyse / design / uiset: measuring a reference, designing from traits and
// building the matched interface set.
#pragma once

#include <span>
#include <string>

namespace plinkwell::cli {

struct Args;

/// plinkwell-cli analyse FILE.wav [--from MS] [--to MS]
int runAnalyse(const Args& args);
/// plinkwell-cli design --traits LIST [--variation high|mid|low] [--layers] [--seed S] -o DIR
int runDesign(const Args& args);
/// plinkwell-cli uiset RECIPE|PROJECT.json|--traits LIST [--seed S] [--rate R] [--depth D]
///                     [--normalize|--level DB] -o DIR [--zip]
int runUiset(const Args& args);
/// plinkwell-cli loudness FILE.wav|RECIPE|PROJECT [--lang en|ja]
int runLoudness(const Args& args);

}  // namespace plinkwell::cli
