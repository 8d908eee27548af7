// The loading ranges of a project file's numbers, as data: one row per member, read by the
// project reader. A missing value (absent, not a number, not finite) takes the fallback.
#pragma once

#include <span>

#include "engine/patch.h"

namespace plinkwell {

template <class Record>
struct ClampedField {
  const char* name;
  double Record::*member;
  double lo;
  double hi;
};

/// The editor's effect parameters in its order; a missing value comes from the reference recipe.
std::span<const ClampedField<Fx>> projectFxFields();
/// The timbre numbers; a missing value comes from the reference recipe.
std::span<const ClampedField<Flavor>> projectFlavorFields();

/// An event's numbers, in written order, with the value a missing one takes. `end` is clamped
/// from start + projectEventGap, not from its row's lower bound.
struct EventField {
  const char* name;
  double Event::*member;
  double lo;
  double hi;
  double fallback;
};
std::span<const EventField> projectEventFields();
inline constexpr double projectEventGap = 0.003;

/// A plain number member of a layer record (what a missing or mistyped value becomes is the
/// fallback, never a refusal).
struct LayerNumberRule {
  const char* name;
  double lo;
  double hi;
  double fallback;
  bool rounded;
};
inline constexpr LayerNumberRule projectGain{"gain", -30, 12, 0, false};
inline constexpr LayerNumberRule projectOffset{"offset", 0, 5000, 0, true};
inline constexpr LayerNumberRule projectDb{"db", -60, 6, -6, false};
inline constexpr LayerNumberRule projectPan{"pan", -100, 100, 0, false};
inline constexpr LayerNumberRule projectPitch{"pitch", -30, 30, 0, false};
inline constexpr LayerNumberRule projectSamples{"n", 480, 153600, 0, true};
inline constexpr double projectEditGainMin = -60;

}  // namespace plinkwell
