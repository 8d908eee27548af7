// Placeholder until the bank lands: no patterns yet.
#include "engine/pattern_bank.h"

namespace plinkwell {
std::span<const BankRow> bank() { return {}; }
const BankRow* findBankRow(std::string_view) { return nullptr; }
// The default Patch has an empty kind and no samples, the same answer as for an unknown purpose.
Patch patternPatch(std::string_view, std::string_view, double, double, uint32_t, int) { return {}; }
std::vector<int> pickPatterns(std::string_view, uint32_t) { return {}; }
// Leaves the deck untouched, as for an unknown purpose.
std::vector<int> nextPatterns(PatternDeck&, std::string_view, uint32_t) { return {}; }
Label patternBankLabel(std::string_view, int) { return {}; }
PatternTraits patternTraits(const Pattern&) { return {}; }
}  // namespace plinkwell
