// The interface set's status texts in both editions.
#pragma once

#include "engine/label.h"

namespace plinkwell {

struct FamilyTexts {
  Label normalized;
  Label restored;
  Label limitedBefore, limitedAfter;  ///< around the limited gain's dB label
  Label sharedBefore, sharedAfter;    ///< around a manual gain's dB label
  Label peakBefore;                   ///< followed by the peak's dB label and " dBFS"
  Label builtFromReference;
  Label builtFromRecipeAfter;  ///< after the source's voice label
  Label activity;              ///< the activity log's line for a build
  Label referenceNotReady;
  Label noMix;
  Label noSource;
  /// A set built from mix M, with "{layers}" and "{format}" (stereo or mono) to fill in.
  Label builtFromMix;
  Label stereo, mono;
};

extern const FamilyTexts familyTexts;

}  // namespace plinkwell
