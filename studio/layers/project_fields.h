// The loading ranges of a project file's numbers, as data: one reading rule per member, read by
// the project reader. A missing value (absent, not a number, not finite) is never a refusal: it
// takes the rule's fallback, or for a recipe's parts the reference recipe's value.
#pragma once

#include <span>

#include "engine/json/json_reader.h"
#include "engine/patch.h"

namespace plinkwell {

/// A number of a record (fx, flavor, an event) and the member it fills.
template <class Record>
struct ProjectField {
  NumberRule rule;
  double Record::*member;
};

/// The editor's effect parameters in its order; a missing value is the reference recipe's.
std::span<const ProjectField<Fx>> projectFxFields();
/// The timbre numbers; a missing value is the reference recipe's.
std::span<const ProjectField<Flavor>> projectFlavorFields();
/// An event's numbers in written order, each with the value a missing one takes. `end` is
/// clamped from start + projectEventGap, not from its row's lower bound.
std::span<const ProjectField<Event>> projectEventFields();
inline constexpr double projectEventGap = 0.003;
inline constexpr size_t projectEventsMax = 16;

/// A member whose missing or mistyped value takes `fallback`.
constexpr NumberRule loadingRule(std::string_view name, double lo, double hi, double fallback) {
  return {.name = name,
          .lo = lo,
          .hi = hi,
          .absent = Absent::fallback,
          .fallback = fallback,
          .mistyped = Mistyped::asAbsent};
}

/// The plain numbers of the file and of a layer. Offsets and sample counts are whole: they are
/// rounded (halves up) after clamping.
inline constexpr NumberRule projectGain = loadingRule("gain", -30, 12, 0);
inline constexpr NumberRule projectOffset = loadingRule("offset", 0, 5000, 0);
inline constexpr NumberRule projectDb = loadingRule("db", -60, 6, -6);
inline constexpr NumberRule projectPan = loadingRule("pan", -100, 100, 0);
inline constexpr NumberRule projectPitch = loadingRule("pitch", -30, 30, 0);
/// A missing count is the reference recipe's.
inline constexpr NumberRule projectSamples{
    .name = "n", .lo = 480, .hi = 153600, .absent = Absent::keep, .mistyped = Mistyped::asAbsent};
/// A missing gain leaves the recipe without one; the upper bound is the editor's.
inline constexpr double projectEditGainMin = -60;

}  // namespace plinkwell
