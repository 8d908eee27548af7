/*
 * Sorts a command's words into positional arguments, switches and flag values, then converts the
 * values when the command asks for them. parseArgs runs first and checks no value, so a bad number
 * or language comes to light only when its getter is called. Failures are returned as messages for
 * the command to print.
 */
#include "args.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "cli_messages.h"
#include "engine/json/json_reader.h"
#include "engine/lang_key.h"
#include "engine/seeds.h"
#include "engine/system_lang.h"

namespace plinkwell::cli {

std::optional<std::string> Args::value(const std::string& flag) const {
  auto it = values.find(flag);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

Result<Lang> Args::lang() const {
  const auto name = value("--lang");
  if (!name) return systemLang([](const char* variable) { return std::getenv(variable); });
  const auto lang = langFromKey(*name);
  if (!lang) return Result<Lang>::failure("--lang: expected en or ja, got " + quotedText(*name));
  return *lang;
}

// The rate is checked first, so settings wrong in both report only the rate.
std::optional<std::string> exportSettingsRefusal(const ExportSettings& settings) {
  if (!isExportRate(settings.rate)) return std::string(messages::rateRefusal);
  if (!isExportDepth(settings.depth)) return std::string(messages::depthRefusal);
  return std::nullopt;
}

Result<std::string> Args::outputFolder(std::string_view command) const {
  const auto dir = value("-o");
  if (!dir) return Result<std::string>::failure(std::string(command) + ": -o DIR is required");
  if (*dir == "-")
    return Result<std::string>::failure(std::string(command) +
                                        ": -o - cannot be used here: the output is a folder of files; name a folder");
  return *dir;
}

std::array<uint32_t, 3> Args::setSeeds(long long seed) const {
  std::array<uint32_t, 3> out{};
  if (has("--seed")) {
    // The sum is made in a wider type and then cut to 32 bits, so seeds wrap round: 4294967295
    // gives 4294967295, 0 and 1.
    for (size_t i = 0; i < 3; ++i) out[i] = static_cast<uint32_t>(seed + static_cast<long long>(i));
  } else {
    const std::vector<uint32_t> fresh = plinkwell::seeds(3);
    for (size_t i = 0; i < 3; ++i) out[i] = fresh[i];
  }
  return out;
}

Result<double> Args::number(const std::string& flag, double fallback, double lo, double hi) const {
  auto text = value(flag);
  if (!text) return fallback;
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text->c_str(), &end);
  // strtod stops at the first character it cannot use, so "12ms" ends on the m and is refused.
  // Empty text ends on the NUL just as a full parse does and needs its own test, and "nan" needs
  // isfinite because it compares false with both limits.
  if (text->empty() || *end != '\0' || errno != 0 || !std::isfinite(v) || v < lo || v > hi) {
    return Result<double>::failure(flag + ": expected a number from " + std::to_string(static_cast<long long>(lo)) +
                                   " to " + std::to_string(static_cast<long long>(hi)) + ", got " + quotedText(*text));
  }
  return v;
}

Result<long long> Args::integer(const std::string& flag, long long fallback, long long lo, long long hi) const {
  auto text = value(flag);
  if (!text) return fallback;
  char* end = nullptr;
  errno = 0;
  // Base 10 is fixed, so "010" is ten and not octal, and "1.5" is refused at the point.
  const long long v = std::strtoll(text->c_str(), &end, 10);
  if (text->empty() || *end != '\0' || errno != 0 || v < lo || v > hi) {
    return Result<long long>::failure(flag + ": expected a whole number from " + std::to_string(lo) + " to " +
                                      std::to_string(hi) + ", got " + quotedText(*text));
  }
  return v;
}

Result<Args> parseArgs(std::span<const std::string> words, const Options& options) {
  Args args;
  bool optionsEnded = false;
  for (size_t i = 0; i < words.size(); ++i) {
    const std::string& w = words[i];
    const bool option = w.size() > 1 && w[0] == '-' && !std::isdigit(static_cast<unsigned char>(w[1]));
    if (optionsEnded || !option) {
      args.positional.push_back(w);
    } else if (w == "--") {
      optionsEnded = true;
    } else if (w == "-h" || w == "--help") {
      args.switches.insert("--help");
    } else if (options.switches.count(w)) {
      args.switches.insert(w);
    } else if (options.withValue.count(w)) {
      if (i + 1 >= words.size()) return Result<Args>::failure(escapedText(w, 64) + ": missing value");
      // The next word is taken as it stands, even with a dash in front, which lets "--from -5" and
      // "-o -" through. A repeated flag keeps its last value.
      args.values[w] = words[++i];
    } else {
      return Result<Args>::failure("unknown option " + escapedText(w, 64));
    }
  }
  return args;
}

}  // namespace plinkwell::cli
