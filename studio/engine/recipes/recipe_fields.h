// The number fields of a recipe with the rules the recipe reader applies to them: ranges
// accepted and kept, and what an absent value becomes. The reader and the writer walk the
// same lists, in written order, so the two cannot drift apart. Other readers of recipes
// (project files, recovery records) start from these rules and change what they must, for
// instance `.absent = Absent::keep` to take a reference recipe's value.
#pragma once

#include <limits>
#include <string_view>

#include "engine/json/json_reader.h"
#include "engine/patch.h"
#include "engine/recipes/recipe_json.h"
#include "engine/synth.h"

namespace plinkwell::recipeFields {

/// A number field of the effect, event or timbre record with its reading rule.
template <class Record>
struct NumberField {
  double Record::*member;
  NumberRule rule;
};

// Effects are held to the editor's slider ranges; a missing key takes the default.
inline constexpr Fx fxDefaults{};
constexpr NumberRule fxRule(std::string_view name, double lo, double hi, double fallback) {
  return {.name = name, .lo = lo, .hi = hi, .absent = Absent::fallback, .fallback = fallback};
}
inline constexpr NumberField<Fx> fxFields[] = {{&Fx::attack, fxRule("attack", 1, 140, fxDefaults.attack)},
                                               {&Fx::release, fxRule("release", 1, 380, fxDefaults.release)},
                                               {&Fx::sweep, fxRule("sweep", -200, 240, fxDefaults.sweep)},
                                               {&Fx::filter, fxRule("filter", 120, 18000, fxDefaults.filter)},
                                               {&Fx::bits, fxRule("bits", 3, 16, fxDefaults.bits)},
                                               {&Fx::drive, fxRule("drive", 0, 100, fxDefaults.drive)},
                                               {&Fx::echo, fxRule("echo", 0, 100, fxDefaults.echo)},
                                               {&Fx::noise, fxRule("noise", 0, 100, fxDefaults.noise)}};

// Onsets before the sound and curves that are not positive are not recipes; values within
// reason are clamped to the ranges project loading keeps. `end` is clamped again after it
// is read, to start + eventMinSpan .. 1.
inline constexpr NumberField<Event> eventFields[] = {
    {&Event::start, {.name = "start", .lo = 0, .hi = 0.997, .acceptLo = 0, .refusal = "expected 0 or more"}},
    {&Event::end, {.name = "end", .lo = eventMinSpan, .hi = 1}},
    {&Event::from, {.name = "from", .lo = -36, .hi = 40}},
    {&Event::to, {.name = "to", .lo = -36, .hi = 40}},
    {&Event::level, {.name = "level", .lo = 0, .hi = 1}},
    {&Event::curve,
     {.name = "curve",
      .lo = 0.1,
      .hi = 4,
      .acceptLo = std::numeric_limits<double>::denorm_min(),
      .refusal = "expected a positive number"}}};

inline constexpr NumberField<Flavor> flavorFields[] = {{&Flavor::edge, {.name = "edge", .lo = 0, .hi = 1}},
                                                       {&Flavor::grit, {.name = "grit", .lo = 0, .hi = 1}},
                                                       {&Flavor::decay, {.name = "decay", .lo = 0, .hi = 1}},
                                                       {&Flavor::ratio, {.name = "ratio", .lo = 1, .hi = 4.2}},
                                                       {&Flavor::duty, {.name = "duty", .lo = 0.1, .hi = 0.8}}};

inline constexpr NumberRule pitchRule{.name = "pitch", .lo = -30, .hi = 30};
inline constexpr NumberRule samplesRule{.name = "n",
                                        .acceptLo = recipeMinSamples,
                                        .acceptHi = recipeMaxSamples,
                                        .whole = true,
                                        .refusal = "expected a whole number of samples from 1 to 320000"};
inline constexpr NumberRule seedRule{.name = "seed", .acceptLo = 0, .acceptHi = 4294967295.0, .whole = true};
inline constexpr NumberRule gainRule{.name = "editGainDb", .lo = -60, .hi = editorGainMax, .absent = Absent::fallback};

}  // namespace plinkwell::recipeFields
