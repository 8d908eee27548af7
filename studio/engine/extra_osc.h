// The 22 extra engines behind one per-event factory.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "engine/engines/engine.h"
#include "engine/engines/pd.h"
#include "engine/patch.h"

namespace plinkwell {

/// One alternative per extra engine; the synthesizer visits it once per event so the
/// sample loop is compiled for each engine.
using ExtraEngine = std::variant<Pd>;

/// The seed of an event's own generator:
/// p.seed XOR floor(e.start * 0x37F14AA1) XOR round(e.from * 4096), on 32-bit patterns.
uint32_t eventSeed(const Patch& p, const Event& e);

/// The engine for `voice` with fresh state, or nothing for the eight base voices.
/// `rand` must outlive the engine: it is the event's generator made from eventSeed().
std::optional<ExtraEngine> extraOsc(std::string_view voice, const Patch& p, const Event& e, double h0, Rng& rand);

}  // namespace plinkwell
