/*
 * Counts generations per mode and key in a vector ordered from least to most recently used.
 * Looking a count up leaves the order alone, while recording one moves its entry to the end. Both
 * build the stored key in the same way, so they always agree on the entry.
 */
#include "text/take_history.h"

#include <algorithm>
#include <climits>

namespace plinkwell {
namespace {

std::string historyKey(std::string_view mode, std::string_view key) {
  std::string k(mode);
  k += ':';
  k += key;
  return k;
}

}  // namespace

int peekTakeNumber(const TakeHistory& history, std::string_view mode, std::string_view key) {
  const std::string k = historyKey(mode, key);
  for (const auto& [stored, count] : history.entries) {
    if (stored == k) return std::max(0, count);
  }
  return 0;
}

int takeNumber(TakeHistory& history, std::string_view mode, std::string_view key) {
  const std::string k = historyKey(mode, key);
  int n = 0;
  auto& list = history.entries;
  const auto it = std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.first == k; });
  if (it != list.end()) {
    // A restored history may hold any number; a negative count starts over.
    n = std::max(0, it->second);
    list.erase(it);
  }
  // At INT_MAX the count stays put, since adding one would overflow.
  list.emplace_back(k, n == INT_MAX ? n : n + 1);
  while (list.size() > takeHistoryLimit) list.erase(list.begin());
  return n;
}

}  // namespace plinkwell
