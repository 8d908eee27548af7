// Work state records as the page captures them (sounds without samples), built from real
// generator recipes, for the packet's tests, benchmark and fuzzer seeds.
#pragma once

#include <cstdint>

#include "engine/json/json_reader.h"

namespace plinkwell::fixture {

/// A sound record {p, id, description} of pattern `choice` of the purpose at `kindIndex`.
Json sound(size_t kindIndex, uint32_t seed, int choice = 0, size_t events = 0);

/// A studio of `layers` layers whose recipes hold `events` events each (0: the pattern's own).
Json studio(size_t layers, uint32_t seed, size_t events = 0);

/// A fresh document: one candidate set, nothing else worth saving.
Json freshState();

/// Everything at its largest legal size: 24 kept arrangements of 12 layers with 16 events,
/// a full shelf of 24, full candidate, undo, redo and random histories, mix M, an interface
/// set with a mix member, an editor with unsaved changes, decks and take history.
Json heavyState();

}  // namespace plinkwell::fixture
