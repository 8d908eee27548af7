// Assembles the bank: the written-out patterns, then the computed gestures of the older purposes.
#include <cmath>
#include <vector>

#include "engine/numbers.h"
#include "engine/pattern_bank.h"
#include "engine/patterns/bank_tables.h"
#include "engine/poly_math.h"

namespace plinkwell {
namespace {

// The classic select's pattern recipes run a little longer than its own recipe (0.13 s), so a
// gesture of two or three notes still has room for its gaps.
constexpr double selectBankDuration = 0.14;

template <typename Row>
const Row* findIn(std::span<const Row> table, std::string_view kind) {
  for (const Row& r : table)
    if (r.kind == kind) return &r;
  return nullptr;
}

// Pickups stretch their gestures slightly toward the start (c > 1 pulls times earlier), falls
// and cancels lean late (c < 1), everything else stays nearly as drawn.
double timeExponent(std::string_view kind, Group group) {
  if (kind == "fall" || kind == "cancel") return 0.91;
  if (group == Group::pickupsWins) return 1.09;
  return 1.02;
}

void appendComputed(BankRow& row, const ExtraPatternRecipe& recipe, const ComputedPatternNames& names) {
  const double m = motionVariant(row.group);
  const double c = timeExponent(row.kind, row.group);
  const auto forms = gestureForms();
  for (size_t i = 0; i < forms.size(); ++i) {
    const GestureForm& form = forms[i];
    Pattern pattern{Label{form.name, names.ja[i]}, {}, recipe.s * form.formDuration};
    for (const FormRow& f : form.rows) {
      pattern.rows.push_back({poly::pow(f.start, c), poly::pow(f.end, c),
                              clamp(recipe.anchors[static_cast<size_t>(f.from)] * m, -33, 35),
                              clamp(recipe.anchors[static_cast<size_t>(f.to)] * m, -35, 38), f.level});
    }
    row.patterns.push_back(std::move(pattern));
  }
}

std::vector<BankRow> build() {
  std::vector<BankRow> rows;
  // The written tables are kept in bank order, so walking them in turn gives the bank's rows.
  for (auto table : {writtenClassicPatterns(), writtenDerivedPatterns(), writtenNewerPatterns()}) {
    for (const WrittenPatterns& written : table) {
      const Kind* kind = findKind(written.kind);
      if (!kind) continue;  // a table key that is not a purpose would be a typo in the data
      BankRow row{kind->key,  kind->group,     kind->hz, kind->key == "select" ? selectBankDuration : kind->length,
                  kind->base, written.patterns};
      const ExtraPatternRecipe* recipe = findIn(extraPatternRecipes(), kind->key);
      const ComputedPatternNames* names = findIn(computedPatternNames(), kind->key);
      if (recipe && names) appendComputed(row, *recipe, *names);
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

}  // namespace

std::span<const BankRow> bank() {
  static const std::vector<BankRow> rows = build();
  return rows;
}

const BankRow* findBankRow(std::string_view kind) { return findIn(bank(), kind); }

}  // namespace plinkwell
