// The records the trait panel and the UI set hand over: a traits record, the seeds of a
// design or a set, the set's shared level, and trait choices to make valid.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "reference/family_level.h"
#include "reference/traits.h"

namespace plinkwell {

/// Largest record text the panels hand over; far above any real one.
inline constexpr size_t referenceRecordLimit = 1 << 20;

/// A traits record from its text ("traits: not JSON"), every field one of its values.
Result<Traits> traitsFromText(std::string_view text);

/// Exactly `count` finite numbers as seeds (bits32 of each); empty for anything else.
std::vector<uint32_t> seedListFromText(std::string_view text, size_t count);

/// {"normalized": boolean, "manualDb": number}: members that are missing, mistyped or not
/// finite keep the level's defaults, as does text that is not an object.
FamilyLevel familyLevelFromText(std::string_view text);

/// The trait fields of a record as text, each "" when missing or not text (validTraits then
/// gives it its default); the default traits when the text is not an object.
Traits traitChoicesFromText(std::string_view text);

}  // namespace plinkwell
