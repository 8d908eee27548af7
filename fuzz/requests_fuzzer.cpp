// Untrusted records the page hands the core, through every reader: the first byte picks the
// reader, the rest is the record's text. Each either refuses with a message or gives a value
// within the ranges its users rely on, and what it gives goes on through the code that uses it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/broad_set_json.h"
#include "fuzz_check.h"
#include "layers/js_json.h"
#include "layers/layer_requests.h"
#include "layers/project.h"
#include "mascot/robot_reactions.h"
#include "mascot/robot_requests.h"
#include "reference/reference_requests.h"
#include "text/text_request.h"

namespace {

using namespace plinkwell;

void checkHistory(const TakeHistory& history) {
  FUZZ_CHECK(history.entries.size() <= takeHistoryLimit);
  for (const auto& entry : history.entries) FUZZ_CHECK(entry.second >= 0);
}

// A step is either a pause, for which only the length matters, or a sound, whose id must name a
// known profile. Both kinds must survive being written as JSON text and read back.
void checkStep(const SentenceStep& step) {
  if (step.isPause()) {
    FUZZ_CHECK(step.ms >= 0 && step.ms <= 1500);
  } else {
    FUZZ_CHECK(findSentenceProfile(step.id) != nullptr);
    FUZZ_CHECK(step.count >= 1 && step.count <= 12);
    for (int q : {step.gain, step.size, step.bend, step.pitch}) FUZZ_CHECK(q >= -1 && q <= 1);
  }
  FUZZ_CHECK(sentenceStepFromJson(Json::parse(sentenceStepToJson(step).dump())) == step);
}

void checkRefusal(const std::string& message) { FUZZ_CHECK(!message.empty()); }

void textRequest(std::string_view text) {
  const auto q = textRequestFromJson(text);
  if (!q) return checkRefusal(q.error());
  // The key written for the texture must be one its own reader accepts.
  FUZZ_CHECK(textureFromKey(textureKey(q->settings.texture)).has_value());
  checkHistory(q->history);
}

// Feeds the same text to three independent readers, since a text that one refuses may still be
// accepted by another. A refusal therefore doesn't end the function.
void storedText(std::string_view text) {
  if (const auto plan = storedSentencePlan(text)) {
    for (const SentenceStep& step : *plan) checkStep(step);
  } else {
    checkRefusal(plan.error());
  }
  if (const auto tags = storedMoodTags(text)) {
    for (const std::string& id : *tags) FUZZ_CHECK(findMood(id) != nullptr);
    // The labels must match the tags one to one, so no accepted tag may be dropped or doubled on
    // the way.
    FUZZ_CHECK(moodLabels(*tags, Lang::ja).labels.size() == tags->size());
  }
  const auto parsed = parseJsonText(text, textRequestLimit, "");
  if (parsed) checkHistory(takeHistoryFromJson(*parsed));
}

void broadRequest(std::string_view text) {
  const auto q = broadRequestFromText(text);
  if (!q) return checkRefusal(q.error());
  if (q->pattern) FUZZ_CHECK(*q->pattern >= 0 && *q->pattern <= 11);
  FUZZ_CHECK(q->batch >= 0);
  // Each kind's deck holds at most 12 numbers from 0 to 11; repeated numbers are not checked for
  // here.
  for (const auto& [kind, numbers] : q->deck) {
    FUZZ_CHECK(numbers.size() <= 12);
    for (int n : numbers) FUZZ_CHECK(n >= 0 && n <= 11);
  }
  // A request that reads well may still be refused when the set is built, but then too a message
  // is required.
  const auto set = broadSet(*q);
  if (!set) checkRefusal(set.error());
}

void robotGuessRequest(std::string_view text) {
  const auto q = robotGuessRequestFromJson(text);
  if (!q) return checkRefusal(q.error());
  if (q->previousTurn) FUZZ_CHECK(*q->previousTurn >= 0 && *q->previousTurn < 20);
  FUZZ_CHECK(robotReactionIndex(q->reaction).has_value());
}

void robotState(std::string_view text, uint32_t seed) {
  auto state = robotReactionStateFromJson(text);
  if (!state) return checkRefusal(state.error());
  for (const std::string& key : state->deck.deck) FUZZ_CHECK(robotReactionIndex(key).has_value());
  // The deck and sightings just read drive the draw, so odd but accepted states reach it; the key
  // drawn must be a known reaction.
  const std::string next = nextRobotReaction(state.value().deck, state->sightings, seed);
  FUZZ_CHECK(robotReactionIndex(next).has_value());
  if (const auto stored = storedRobotDeck(text))
    for (const std::string& key : stored->deck) FUZZ_CHECK(robotReactionIndex(key).has_value());
  // Merging the list with itself makes every key a duplicate, and the result must still hold only
  // known reactions.
  const auto merged = mergedRobotSightings(robotKeyList(text), robotKeyList(text));
  for (const std::string& key : merged) FUZZ_CHECK(robotReactionIndex(key).has_value());
}

void layerRecords(std::string_view text) {
  FreshWords words(text);
  const WordSource source = words.source();
  // The loop runs one time more than there are words, because of <=: three words mean four draws,
  // and no words mean one. The source must cope with that extra draw and report itself exhausted.
  for (size_t i = 0; i <= words.words().size(); ++i) source();
  FUZZ_CHECK(words.exhausted());
  if (const auto studio = studioFromText(text)) {
    // Only acceptance of the rewritten studio is checked here, not that it equals the first.
    const auto again = studioFromText(jsJsonText(studioToJson(*studio), 0));
    FUZZ_CHECK(again);
  } else {
    checkRefusal(studio.error());
  }
  if (const auto record = studioRecordFromText(text)) {
    FUZZ_CHECK(record->is_object());
    // The result is dropped: the call is made so that its code runs on whatever record was
    // accepted, as with the two layer names below.
    projectTextOf(*record);
  }
  if (const auto layer = namedLayerFromText(text)) {
    if (layer->autoRole) FUZZ_CHECK(layer->autoRole->ordinal >= 0 && layer->autoRole->ordinal <= 99);
    localizedLayerName(*layer, Lang::en);
    localizedLayerName(*layer, Lang::ja);
  }
}

void referenceRecords(std::string_view text, size_t count) {
  if (const auto traits = traitsFromText(text)) {
    FUZZ_CHECK(validTraits(*traits) == *traits);
  } else {
    checkRefusal(traits.error());
  }
  // The list is all or nothing: either exactly the count asked for or empty, never a partial one.
  const auto seeds = seedListFromText(text, count);
  FUZZ_CHECK(seeds.empty() || seeds.size() == count);
  FUZZ_CHECK(std::isfinite(familyLevelFromText(text).manualDb));
  // Choices go through validTraits first, so whatever the text held, the traits written must be
  // ones the reader accepts.
  const Traits valid = validTraits(traitChoicesFromText(text));
  FUZZ_CHECK(traitsFromJson(traitsToJson(valid)).ok());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  // The remainder picks the reader while the whole byte stays in use: 6 and 13 both reach the last
  // case, but 13 has bit 8 set and asks for eight seeds, 6 for three.
  switch (control % 7) {
    case 0:
      textRequest(text);
      break;
    case 1:
      storedText(text);
      break;
    case 2:
      broadRequest(text);
      break;
    case 3:
      robotGuessRequest(text);
      break;
    case 4:
      // The unsigned product wraps modulo 2^32, which is well defined, so the seed depends on the
      // control byte alone: 4 gives 2027808452.
      robotState(text, control * 2654435761u);
      break;
    case 5:
      layerRecords(text);
      break;
    default:
      referenceRecords(text, control & 8 ? 8 : 3);
      break;
  }
  return 0;
}
