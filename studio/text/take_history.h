// How often each text input has been generated, so that generating again gives new takes.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plinkwell {

/// `textTakeHistory`: [key, count] pairs, least recently used first, at most 120 keys. The
/// page keeps it in the work state; the three text modes share it.
struct TakeHistory {
  std::vector<std::pair<std::string, int>> entries;
  bool operator==(const TakeHistory&) const = default;
};

inline constexpr size_t takeHistoryLimit = 120;

/// 0 for the first generation of mode + ":" + key, then 1, 2, ...; the key becomes the most
/// recent and the least recent one beyond the limit is forgotten.
int takeNumber(TakeHistory& history, std::string_view mode, std::string_view key);

/// The count takeNumber would return, without recording a generation.
int peekTakeNumber(const TakeHistory& history, std::string_view mode, std::string_view key);

}  // namespace plinkwell
