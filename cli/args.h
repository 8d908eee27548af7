// A small reader of command-line options: positional words and --flags with values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/label.h"
#include "engine/result.h"
#include "engine/wav/export_settings.h"

namespace plinkwell::cli {

struct Args {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;  ///< "--rate" -> "44100"
  std::set<std::string> switches;             ///< "--bold"

  bool has(const std::string& flag) const { return switches.count(flag) || values.count(flag); }
  std::optional<std::string> value(const std::string& flag) const;

  /// The flag's value as a number within lo..hi, `fallback` when absent.
  Result<double> number(const std::string& flag, double fallback, double lo, double hi) const;
  /// The flag's value as a whole number within lo..hi, `fallback` when absent.
  Result<long long> integer(const std::string& flag, long long fallback, long long lo, long long hi) const;
  /// True for -h or --help: the command prints its usage instead of running.
  bool help() const { return switches.count("--help") > 0; }
  /// The --lang edition; without it the system's, picked from the locale as the desktop
  /// program picks its start edition.
  Result<Lang> lang() const;
  /// The -o value as a folder to write files in: required, and not "-" (a folder of files
  /// cannot go to standard output). `command` starts the messages.
  Result<std::string> outputFolder(std::string_view command) const;
  /// Three seeds for a set: --seed S gives S, S+1, S+2 (a reproducible set for scripts and
  /// tests), else fresh ones from the operating system. `seed` is the checked --seed value.
  std::array<uint32_t, 3> setSeeds(long long seed) const;
};

/// The --rate or --depth message for a setting the export cannot write, or nothing.
std::optional<std::string> exportSettingsRefusal(const ExportSettings& settings);

/// The options of one command: those that take a value and those that do not.
struct Options {
  std::set<std::string> withValue;  ///< "--rate", "-o"
  std::set<std::string> switches;   ///< "--raw"
};

/// Splits `words` by `options`; -h and --help are taken by every command (both as "--help"),
/// and every word after "--" is positional. Anything else starting with "-" (except "-" alone
/// and negative numbers) is an error.
Result<Args> parseArgs(std::span<const std::string> words, const Options& options);

}  // namespace plinkwell::cli
