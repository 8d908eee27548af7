/*
 * Lists the loading range of each number in a recipe's effects, timbre and events, paired with the
 * member it fills. A reader can walk a table and handle every row alike, so a new number needs a
 * row here, not new reading code. The accessors return views of static arrays.
 */
#include <array>

#include "layers/project_fields.h"

namespace plinkwell {
namespace {

/// A part of a recipe: a missing value is kept from the reference recipe the reader passes in.
constexpr NumberRule part(std::string_view name, double lo, double hi) {
  // No fallback value is given, since Absent::keep leaves the member as the reader set it
  // beforehand.
  return {.name = name, .lo = lo, .hi = hi, .absent = Absent::keep, .mistyped = Mistyped::asAbsent};
}

constexpr std::array<ProjectField<Fx>, 8> fxFields{{
    {part("sweep", -200, 240), &Fx::sweep},
    {part("attack", 1, 140), &Fx::attack},
    {part("release", 1, 380), &Fx::release},
    {part("filter", 120, 18000), &Fx::filter},
    {part("bits", 3, 16), &Fx::bits},
    {part("drive", 0, 100), &Fx::drive},
    {part("noise", 0, 100), &Fx::noise},
    {part("echo", 0, 100), &Fx::echo},
}};

constexpr std::array<ProjectField<Flavor>, 5> flavorFields{{
    {part("edge", 0, 1), &Flavor::edge},
    {part("grit", 0, 1), &Flavor::grit},
    {part("decay", 0, 1), &Flavor::decay},
    {part("ratio", 1, 4.2), &Flavor::ratio},
    {part("duty", 0.1, 0.8), &Flavor::duty},
}};

// Events have no reference value to keep, so each row carries its own fallback. The start limit
// 0.997 leaves room for projectEventGap: 0.997 + 0.003 = 1, the upper bound of "end".
constexpr std::array<ProjectField<Event>, 6> eventFields{{
    {loadingRule("start", 0, 0.997, 0), &Event::start},
    {loadingRule("end", 0, 1, 1), &Event::end},
    {loadingRule("from", -36, 40, 0), &Event::from},
    {loadingRule("to", -36, 40, 0), &Event::to},
    {loadingRule("level", 0, 1, 1), &Event::level},
    {loadingRule("curve", 0.1, 4, 1), &Event::curve},
}};

}  // namespace

std::span<const ProjectField<Fx>> projectFxFields() { return fxFields; }
std::span<const ProjectField<Flavor>> projectFlavorFields() { return flavorFields; }
std::span<const ProjectField<Event>> projectEventFields() { return eventFields; }

}  // namespace plinkwell
