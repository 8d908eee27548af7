// The vocabulary line of the tips box (`text-vocab-items`) for each input mode.
#pragma once

#include <string>

#include "engine/label.h"

namespace plinkwell {

/// `word-input-mode`: "word", "sentence", "mood".
enum class TextMode { word, sentence, mood };

/// The first word of every effect row, the sound profiles' labels or the mood labels, in
/// table order, joined by ", " (English) or "、" (Japanese).
std::string textVocabItems(TextMode mode, Lang lang);

}  // namespace plinkwell
