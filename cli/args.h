// A small reader of command-line options: positional words and --flags with values.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/label.h"
#include "engine/result.h"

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
  /// The --lang edition, "ja" when absent.
  Result<Lang> lang() const;
  /// Three seeds for a set: --seed S gives S, S+1, S+2 (a reproducible set for scripts and
  /// tests), else fresh ones from the operating system. `seed` is the checked --seed value.
  std::array<uint32_t, 3> setSeeds(long long seed) const;
};

/// Splits `words`; `withValue` lists the flags that take a value, `switches` those that do
/// not. Anything else starting with "-" (except "-" alone) is an error.
Result<Args> parseArgs(std::span<const std::string> words, const std::set<std::string>& withValue,
                       const std::set<std::string>& switches);

}  // namespace plinkwell::cli
