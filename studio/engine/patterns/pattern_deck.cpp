// Shuffled rounds of a purpose's twelve patterns, three at a time.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/pattern_bank.h"
#include "engine/rng.h"

namespace plinkwell {

std::vector<int> pickPatterns(std::string_view, uint32_t seed) {
  std::vector<int> order{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  Rng R = rng(seed);
  // Walks down from the last slot; a draw of 0.5 at i = 11 gives j = 6. Slot 0 needs no turn,
  // having nothing left to swap with.
  for (int i = 11; i >= 1; --i) {
    const int j = static_cast<int>(std::floor(R() * (i + 1)));
    std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(j)]);
  }
  return order;
}

std::vector<int> nextPatterns(PatternDeck& deck, std::string_view kind, uint32_t seed) {
  // Checked first so that an unknown purpose never gains a deck entry.
  if (!findBankRow(kind)) return {};
  auto it = deck.find(kind);
  // The seed matters only here: a full deck of twelve serves four calls before the next shuffle.
  if (it == deck.end() || it->second.empty())
    it = deck.insert_or_assign(std::string(kind), pickPatterns(kind, seed)).first;
  std::vector<int>& left = it->second;
  const auto take = left.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(3, left.size()));
  // Copied before the erase, which invalidates `take`.
  std::vector<int> drawn(left.begin(), take);
  left.erase(left.begin(), take);
  return drawn;
}

}  // namespace plinkwell
