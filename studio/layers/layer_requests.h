// The records the layer studio hands over beside a project: the fresh words layer ids are
// made from (the page draws them with Web Crypto), the studio record it holds, and a layer
// whose shown name it asks for.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/json/json_reader.h"
#include "engine/result.h"
#include "layers/layer.h"

namespace plinkwell {

/// The words of a JSON array of numbers, taken in order as a WordSource; numbers that are not
/// finite and anything else in the array are skipped, and text that is not such an array
/// gives none. Running out is remembered for the caller to report.
class FreshWords {
 public:
  explicit FreshWords(std::string_view text);
  const std::vector<uint32_t>& words() const { return words_; }
  /// Draws the next word; 0 once they have run out.
  WordSource source();
  bool exhausted() const { return exhausted_; }
  /// The refusal when a record needed more words than were given.
  static constexpr std::string_view exhaustedMessage = "words: expected 3 fresh words per layer";

 private:
  std::vector<uint32_t> words_;
  size_t next_ = 0;
  bool exhausted_ = false;
};

/// A studio record as the page holds it, from its text: over 8 MiB ("studio: larger than
/// 8 MiB"), nested too deeply or not JSON ("studio: " and the reader's message) is refused
/// before studioFromJson reads it.
Result<Studio> studioFromText(std::string_view text);
/// The same record unread, members in the order of the text, for writing it back as given
/// ("studio: expected a JSON object" for anything else).
Result<Json> studioRecordFromText(std::string_view text);

/// The members of a layer record its shown name depends on: "name" and "autoRole" ({"role",
/// "ordinal"}, the ordinal held to 0..99); nothing when the text is not a JSON object.
std::optional<Layer> namedLayerFromText(std::string_view text);

}  // namespace plinkwell
