// Pitch anchors (low, home, high, landing) and duration scale s of the 24 older purposes.
#include "engine/patterns/bank_tables.h"

namespace plinkwell {
namespace {

// Each anchor is multiplied by motionVariant() of the purpose's group and then clamped, so these
// are not final semitones: cancel's low of -15 becomes -12 at the factor 0.80. The scale s
// multiplies each form's own duration. Rows are looked up by kind, and a purpose without a row
// here gets no computed patterns, only its written ones.
constexpr std::array<ExtraPatternRecipe, 24> table{{
    {"jump", {-11, 0, 21, 8}, 0.96},    {"boom", {-25, 2, 14, -17}, 1.07},   {"power", {-6, 3, 21, 17}, 1.12},
    {"coin", {-6, 2, 17, 11}, 0.91},    {"hit", {-21, 0, 12, -9}, 0.83},     {"select", {-5, 2, 11, 2}, 0.95},
    {"alert", {-5, 4, 18, 0}, 1.05},    {"glitch", {-22, 1, 27, -13}, 0.89}, {"cursor", {-7, 2, 11, 0}, 0.78},
    {"cancel", {-15, -1, 8, -9}, 0.85}, {"error", {-14, 0, 16, -8}, 0.91},   {"countdown", {-6, 2, 14, 10}, 1.16},
    {"unlock", {-12, 1, 14, 6}, 1.02},  {"heal", {-4, 2, 17, 10}, 1.16},     {"rare", {-6, 4, 24, 18}, 1.17},
    {"clear", {-4, 4, 19, 12}, 1.29},   {"puzzle", {-8, 2, 18, 10}, 0.92},   {"dash", {-14, 1, 24, 11}, 0.79},
    {"fall", {-26, -3, 15, -11}, 1.12}, {"teleport", {-12, 1, 24, 8}, 1.22}, {"charge", {-14, 1, 28, 12}, 1.19},
    {"shield", {-10, 0, 17, 7}, 1.15},  {"block", {-14, 2, 19, -4}, 0.83},   {"motor", {-18, 0, 16, -11}, 1.23},
}};

}  // namespace

std::span<const ExtraPatternRecipe> extraPatternRecipes() { return table; }

}  // namespace plinkwell
