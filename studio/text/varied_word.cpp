// Sound-word mode: one typed text into three candidates.
#include <string>

#include "text/text_chars.h"
#include "text/word_patch.h"
#include "text/word_tables.h"

namespace plinkwell {
namespace {

std::optional<WordSpec> parse(std::string_view text, Lang lang, bool asSound) {
  return lang == Lang::ja ? wordSpec(text, asSound) : englishWordSpec(text, asSound);
}

}  // namespace

std::optional<WordRead> readWord(std::string_view raw, Lang lang) {
  WordRead read;
  read.row = effectWord(raw, lang);
  if (read.row) {
    read.takeKey = std::string(read.row->key);
    return read;
  }
  read.spec = parse(raw, lang, false);
  if (!read.spec) return std::nullopt;
  read.takeKey = encodeUtf8(lowered(typedText(raw)));
  return read;
}

WordSet wordCandidates(std::string_view raw, Lang lang, int turn, const std::array<uint32_t, 3>& seeds,
                       const TextSettings& settings, std::string_view typed) {
  WordSet set;
  const std::optional<WordRead> read = readWord(raw, lang);
  if (!read) {
    set.error = TextError::wordUnrecognised;
    return set;
  }
  turn = std::max(0, turn);
  set.turn = turn;
  const auto& pulses = wordPulseTakes()[static_cast<size_t>(turn % 4)];
  for (size_t i = 0; i < 3; ++i) {
    const WordPulse& pulse = pulses[i];
    std::optional<WordSpec> spec = read->spec;
    std::string reading;
    if (read->row) {
      const auto readings = read->row->readings(lang);
      const size_t count = readings.size();
      const size_t step = count == 6 ? 3 : 1;
      // turn * step is taken modulo count first so that no take number can overflow it.
      reading = std::string(readings[(i + (static_cast<size_t>(turn) % count) * step) % count]);
      spec = parse(reading, lang, true);
      if (spec) spec->kind = std::string(read->row->purpose);
    }
    if (!spec) {
      // Every stored reading parses (the tests hold every row to that); this only keeps a
      // broken table from taking the whole set down.
      spec = parse(lang == Lang::ja ? "ピッ" : "beep", lang, true);
    }
    const WordPatchOptions options{settings.pacing, settings.texture, pulse.cadence, pulse.shape, pulse.take};
    TextCandidate& c = set.candidates[i];
    c.p = wordPatch(*spec, static_cast<int>(i), seeds[i], options);
    const std::string take(wordTakeLabels()[static_cast<size_t>(pulse.take)](lang));
    c.description = reading.empty() ? take : reading + " · " + take;
  }
  if (read->row) {
    // Normalising is for reading only: the summary repeats the words as the user wrote them.
    const std::u32string shown = decodeUtf8(typed.empty() ? raw : typed);
    set.summary = std::string(textMessages::effectSummaryStart(lang)) + encodeUtf8(trimmed(shown)) +
                  std::string(textMessages::effectSummaryEnd(lang));
  } else {
    set.summary = read->spec->label + "：" + std::to_string(read->spec->tokens.size()) +
                  std::string(textMessages::soundSummaryEnd(lang));
  }
  return set;
}

WordSet variedWord(std::string_view raw, Lang lang, TakeHistory& history, const std::array<uint32_t, 3>& seeds,
                   const TextSettings& settings, std::string_view typed) {
  const std::optional<WordRead> read = readWord(raw, lang);
  if (!read) {
    WordSet set;
    set.error = TextError::wordUnrecognised;
    return set;
  }
  return wordCandidates(raw, lang, takeNumber(history, "word", read->takeKey), seeds, settings, typed);
}

}  // namespace plinkwell
