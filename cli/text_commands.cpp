// The three text commands share one path: read the options, normalise the text as the page
// does, make the set for generation number --take, print the recipes and say what was read.
#include "text_commands.h"

#include <utf8proc.h>

#include <array>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "args.h"
#include "commands.h"
#include "engine/checked_synth.h"
#include "engine/json/json_reader.h"
#include "engine/recipes/recipe_json.h"
#include "engine/wav/wav.h"
#include "files.h"
#include "text/mood.h"
#include "text/sentence.h"
#include "text/text_chars.h"
#include "text/word_patch.h"

namespace plinkwell::cli {
namespace {

// Chooses the generator in make and, through modeName, the word that opens error messages and
// output file names.
enum class Mode { words, sentence, mood };

std::string_view modeName(Mode mode) {
  switch (mode) {
    case Mode::words:
      return "words";
    case Mode::sentence:
      return "sentence";
    default:
      return "mood";
  }
}

/// Trimmed and NFKC-normalised, as the page's String.prototype.normalize leaves typed text.
/// Invalid UTF-8 bytes become U+FFFD first, so utf8proc always has valid input.
std::string normalisedText(const std::string& raw) {
  const std::string valid = encodeUtf8(decodeUtf8(raw));
  // The buffer comes from malloc, so it is released with std::free. A null result means
  // normalising failed, and the valid but un-normalised text is used in its place.
  std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> nfkc(
      utf8proc_NFKC(reinterpret_cast<const utf8proc_uint8_t*>(valid.c_str())), &std::free);
  // A NUL byte ends the text for utf8proc; the page's field cannot hold one either.
  const std::string text = nfkc ? std::string(reinterpret_cast<const char*>(nfkc.get())) : valid;
  return encodeUtf8(trimmed(decodeUtf8(text)));
}

/// What every mode hands back for printing.
struct Made {
  // Set when the text gave no usable set; runText checks it before it touches the candidates.
  std::optional<TextError> error;
  std::array<TextCandidate, 3> candidates;
  std::vector<std::string> report;  ///< lines for standard error
};

// Runs the generator for the mode and moves its result into the common shape, so that runText
// needs no further branches on mode. An error is passed along with the rest of the set instead of
// ending the call, so the caller must test it first. The report holds one line for words and mood,
// and one line per planned step for a sentence.
Made make(Mode mode, const std::string& text, Lang lang, int turn, const std::array<uint32_t, 3>& seeds) {
  Made made;
  const TextSettings settings;
  if (mode == Mode::words) {
    WordSet set = wordCandidates(text, lang, turn, seeds, settings);
    made.error = set.error;
    made.candidates = std::move(set.candidates);
    made.report.push_back(std::move(set.summary));
  } else if (mode == Mode::sentence) {
    SentenceSet set = sentenceCandidates(text, lang, turn, seeds, settings);
    made.error = set.error;
    made.candidates = std::move(set.candidates);
    for (const SentenceStep& step : set.plan) made.report.push_back(describeSentenceStep(step, lang));
  } else {
    MoodSet set = moodCandidates(text, lang, turn, seeds, settings);
    made.error = set.error;
    made.candidates = std::move(set.candidates);
    made.report.push_back(std::move(set.tagLine));
  }
  return made;
}

// Works in an order that keeps failures cheap: options first, then the candidates, and only then
// the output folder, so a text that cannot be used leaves no folder behind. Files are written
// before anything is printed, and the JSON goes to standard output last, so a failed render or
// write prints no recipes.
int runText(Mode mode, std::span<const std::string> words) {
  const std::string name(modeName(mode));
  auto args = parseArgs(words, {"--lang", "--take", "--seed", "-o"}, {});
  if (!args) return fail(args.error());
  if (args->positional.empty()) return fail(name + ": TEXT is required");
  std::string joined;
  // Separate arguments are joined with one space, so quoting the text is optional.
  for (const std::string& w : args->positional) joined += (joined.empty() ? "" : " ") + w;

  const auto langArg = args->lang();
  if (!langArg) return fail(langArg.error());
  const Lang lang = *langArg;
  auto take = args->integer("--take", 0, 0, 1000000);
  if (!take) return fail(take.error());
  // -1 cannot be typed as a seed, since the range starts at 0; it tells setSeeds that none was
  // given.
  auto seedArg = args->integer("--seed", -1, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());

  const std::array<uint32_t, 3> seeds = args->setSeeds(*seedArg);

  const Made made = make(mode, normalisedText(joined), lang, static_cast<int>(*take), seeds);
  // The message is picked in the language chosen with --lang, unlike the option errors above.
  if (made.error) return fail(std::string(textErrorMessage(*made.error)(lang)));

  auto dir = args->value("-o");
  if (dir) {
    auto folder = makeFolder(*dir);
    if (!folder) return fail(folder.error());
  }
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (size_t i = 0; i < 3; ++i) {
    const TextCandidate& c = made.candidates[i];
    // The recipe is collected before the check for a folder, so the printed array holds all three
    // even without -o; only rendering and file writing are skipped.
    out.push_back(recipeToJson(c.p));
    if (!dir) continue;
    // The cast turns the sum back into a letter, since 'A' + i is a size_t. In words mode, i = 1
    // gives words-B, used for both the .wav and the .json.
    const std::string base = *dir + "/" + name + "-" + static_cast<char>('A' + i);
    const auto rendered = synthChecked(c.p);
    if (!rendered) return fail(rendered.error());
    // This view points into rendered, which must stay alive until exportWav returns.
    const std::span<const float> mono(*rendered);
    WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), defaultExportSettings);
    if (!wav.ok()) return fail(wav.error);
    auto w = writeBytes(base + ".wav", wav.bytes);
    if (!w) return fail(w.error());
    auto j = writeText(base + ".json", recipeToJson(c.p).dump(2) + "\n");
    if (!j) return fail(j.error());
  }
  // The report and descriptions go to standard error, so standard output holds nothing but JSON
  // and can be piped into another program.
  for (const std::string& line : made.report) std::cerr << line << '\n';
  for (size_t i = 0; i < 3; ++i)
    std::cerr << static_cast<char>('A' + i) << ": " << made.candidates[i].description << '\n';
  auto written = writeStandardOutput(out.dump(2) + "\n");
  return written ? 0 : fail(written.error());
}

}  // namespace

int runWords(std::span<const std::string> args) { return runText(Mode::words, args); }
int runSentence(std::span<const std::string> args) { return runText(Mode::sentence, args); }
int runMood(std::span<const std::string> args) { return runText(Mode::mood, args); }

}  // namespace plinkwell::cli
