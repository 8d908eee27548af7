// Names and hints of the patterns, as the maker's menus show them.
#include <algorithm>
#include <string>

#include "engine/pattern_bank.h"

namespace plinkwell {

Label patternBankLabel(std::string_view kind, int n) {
  const BankRow* row = findBankRow(kind);
  if (!row || n < 0 || n >= static_cast<int>(row->patterns.size())) return {};
  return row->patterns[static_cast<size_t>(n)].name;
}

PatternTraits patternTraits(const Pattern& pattern) {
  PatternTraits traits{static_cast<int>(pattern.rows.size()), false, false};
  double latestEnd = 0;
  for (size_t i = 0; i < pattern.rows.size(); ++i) {
    const GestureRow& row = pattern.rows[i];
    if (i > 0) {
      // Overlap is judged against every earlier row, the pause only against the row just before.
      if (row.start < latestEnd) traits.overlapping = true;
      if (row.start - pattern.rows[i - 1].end > 0.13) traits.longPause = true;
    }
    latestEnd = std::max(latestEnd, row.end);
  }
  return traits;
}

std::string patternHint(const Pattern& pattern, Lang lang) {
  const bool ja = lang == Lang::ja;
  const PatternTraits traits = patternTraits(pattern);
  std::string hint = std::to_string(traits.events) + (ja ? "発" : " events");
  const std::string_view joiner = ja ? " ・ " : " · ";
  if (traits.overlapping) hint.append(joiner).append(ja ? "音が重なる" : "Overlapping sounds");
  if (traits.longPause) hint.append(joiner).append(ja ? "長めの間あり" : "Long pause");
  return hint;
}

}  // namespace plinkwell
