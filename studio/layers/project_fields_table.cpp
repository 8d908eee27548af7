#include <array>

#include "layers/project_fields.h"

namespace plinkwell {
namespace {

constexpr std::array<ClampedField<Fx>, 8> fxFields{{
    {"sweep", &Fx::sweep, -200, 240},
    {"attack", &Fx::attack, 1, 140},
    {"release", &Fx::release, 1, 380},
    {"filter", &Fx::filter, 120, 18000},
    {"bits", &Fx::bits, 3, 16},
    {"drive", &Fx::drive, 0, 100},
    {"noise", &Fx::noise, 0, 100},
    {"echo", &Fx::echo, 0, 100},
}};

constexpr std::array<ClampedField<Flavor>, 5> flavorFields{{
    {"edge", &Flavor::edge, 0, 1},
    {"grit", &Flavor::grit, 0, 1},
    {"decay", &Flavor::decay, 0, 1},
    {"ratio", &Flavor::ratio, 1, 4.2},
    {"duty", &Flavor::duty, 0.1, 0.8},
}};

constexpr std::array<EventField, 6> eventFields{{
    {"start", &Event::start, 0, 0.997, 0},
    {"end", &Event::end, 0, 1, 1},
    {"from", &Event::from, -36, 40, 0},
    {"to", &Event::to, -36, 40, 0},
    {"level", &Event::level, 0, 1, 1},
    {"curve", &Event::curve, 0.1, 4, 1},
}};

}  // namespace

std::span<const ClampedField<Fx>> projectFxFields() { return fxFields; }
std::span<const ClampedField<Flavor>> projectFlavorFields() { return flavorFields; }
std::span<const EventField> projectEventFields() { return eventFields; }

}  // namespace plinkwell
