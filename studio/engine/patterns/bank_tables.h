// The pattern bank's source tables: written-out patterns, gesture forms and their anchors.
// Only the bank builder and the tests read these; everyone else goes through bank().
#pragma once

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "engine/kinds.h"
#include "engine/pattern_bank.h"

namespace plinkwell {

/// The written-out patterns of one purpose: four for the older purposes, twelve for the newer.
struct WrittenPatterns {
  std::string_view kind;
  std::vector<Pattern> patterns;
};

/// jump .. glitch, patterns 1-4, in bank order.
std::span<const WrittenPatterns> writtenClassicPatterns();
/// cursor .. motor, patterns 1-4, in bank order.
std::span<const WrittenPatterns> writtenDerivedPatterns();
/// gameOver .. waterSplash, all twelve, in bank order.
std::span<const WrittenPatterns> writtenNewerPatterns();

/// A row of a gesture form: times in 0..1, pitches as anchor indices
/// (0 low, 1 home, 2 high, 3 landing).
struct FormRow {
  double start, end;
  int from, to;
  double level;
};

struct GestureForm {
  std::string_view name;  ///< English name, shared by every purpose
  std::vector<FormRow> rows;
  double formDuration;  ///< multiplies the purpose's scale s
};

/// The eight forms behind patterns 5-12 of the 24 older purposes.
std::span<const GestureForm> gestureForms();

/// The pitch anchors (low, home, high, landing; semitones) and duration scale of an older purpose.
struct ExtraPatternRecipe {
  std::string_view kind;
  std::array<double, 4> anchors;
  double s;
};

/// The 24 older purposes in bank order.
std::span<const ExtraPatternRecipe> extraPatternRecipes();

/// Pitch factor applied to the anchors of a purpose of this group.
double motionVariant(Group group);

/// The Japanese names of the eight computed patterns of an older purpose.
struct ComputedPatternNames {
  std::string_view kind;
  std::array<std::string_view, 8> ja;
};

/// The 24 older purposes in bank order.
std::span<const ComputedPatternNames> computedPatternNames();

}  // namespace plinkwell
