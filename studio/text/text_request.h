// The records the text panel hands over: a generator's request with the take history it
// keeps, a stored sentence plan and stored mood tags. Each reader names the first field it
// refuses; rows of stored lists that cannot be read are left out, as they are user data
// that comes back from a recovery record.
#pragma once

#include <array>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/label.h"
#include "engine/result.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/take_history.h"
#include "text/text_messages.h"
#include "text/text_settings.h"

namespace plinkwell {

/// Largest request or stored list the panel hands over; far above any real one.
inline constexpr size_t textRequestLimit = 1 << 20;

/// {"lang", "seeds": [3], "history"?, "pacing"?, "texture"?, "typed"?}
struct TextRequest {
  Lang lang = Lang::ja;
  TakeHistory history;
  std::array<uint32_t, 3> seeds{};
  TextSettings settings;
  std::string typed;  ///< the words as typed, before the page normalised them; may be absent
};

Result<TextRequest> textRequestFromJson(std::string_view text);

/// A stored `textTakeHistory`: rows that are not [text, whole number] are skipped, counts are
/// held to int, and only the most recent 120 stay. Anything but a list is an empty history.
TakeHistory takeHistoryFromJson(const Json& j);
nlohmann::ordered_json takeHistoryToJson(const TakeHistory& history);

/// A step of a stored `sentenceMeta` plan; none for a row that is neither a pause nor a known
/// sound. Counts and pauses are held to their ranges, qualities to their sign.
std::optional<SentenceStep> sentenceStepFromJson(const Json& j);
/// {"id", "ms"} for a pause; {"id", "count", "gain", "size", "bend", "pitch"} for a sound.
nlohmann::ordered_json sentenceStepToJson(const SentenceStep& step);
/// The readable steps of a stored plan text ("plan: expected a list of steps").
Result<std::vector<SentenceStep>> storedSentencePlan(std::string_view text);
/// The known mood ids of stored tags text, in order ("tags: expected a list of mood ids").
Result<std::vector<std::string>> storedMoodTags(std::string_view text);

/// The key a refusal carries as "errorKind" ("wordUnrecognised", ...), and back.
std::string_view textErrorKey(TextError error);
std::optional<TextError> textErrorFromKey(std::string_view key);

}  // namespace plinkwell
