// The three text commands share one path: read the options, normalise the text as the page
// does, make the set for generation number --take, print the recipes and say what was read.
#include "text_commands.h"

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
#include "typed_text.h"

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

/// What every mode hands back for printing.
struct Made {
  // Set when the text gave no usable set; runText checks it before it touches the candidates.
  std::optional<TextError> error;
  std::array<TextCandidate, 3> candidates;
  std::vector<std::string> report;  ///< lines for standard error
};

/// `text` is what the parsers read; `typed` the words as given, which a result line repeats as
/// the page repeats the field's text.
Made make(Mode mode, const std::string& text, const std::string& typed, Lang lang, int turn,
          const std::array<uint32_t, 3>& seeds) {
  Made made;
  const TextSettings settings;
  if (mode == Mode::words) {
    WordSet set = wordCandidates(text, lang, turn, seeds, settings, typed);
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

/// Writes candidate `index`'s WAV and recipe as DIR/MODE-A.wav and DIR/MODE-A.json; the
/// result is the WAV's path.
Result<std::string> writeCandidate(const std::string& dir, const std::string& name, size_t index,
                                   const TextCandidate& c) {
  using R = Result<std::string>;
  const std::string base = dir + "/" + name + "-" + static_cast<char>('A' + index);
  const auto rendered = synthChecked(c.p);
  if (!rendered) return R::failure(rendered.error());
  const std::span<const float> mono(*rendered);
  WavResult wav = exportWav(std::span<const std::span<const float>>(&mono, 1), defaultExportSettings);
  if (!wav.ok()) return R::failure(wav.error);
  if (auto w = writeBytes(base + ".wav", wav.bytes); !w) return R::failure(w.error());
  if (auto j = writeText(base + ".json", recipeToJson(c.p).dump(2) + "\n"); !j) return R::failure(j.error());
  return base + ".wav";
}

int runText(Mode mode, const Args& args) {
  const std::string name(modeName(mode));
  if (args.positional.empty()) return fail(name + ": TEXT is required");
  const auto lang = args.lang();
  if (!lang) return fail(lang.error());
  auto take = args.integer("--take", 0, 0, 1000000);
  if (!take) return fail(take.error());
  auto seedArg = args.integer("--seed", -1, 0, 4294967295LL);
  if (!seedArg) return fail(seedArg.error());
  std::optional<std::string> dir;
  if (args.has("-o")) {
    auto folder = args.outputFolder(name);
    if (!folder) return fail(folder.error());
    dir = *folder;
  }

  const std::string typed = joinedWords(args.positional);
  const Made made = make(mode, normalisedText(typed), typed, *lang, static_cast<int>(*take), args.setSeeds(*seedArg));
  if (made.error) return fail(std::string(textErrorMessage(*made.error)(*lang)));

  // Without a folder the recipes are the result; with one the files are, and the recipes
  // are printed only when asked.
  std::string summary;
  if (dir) {
    auto folder = makeFolder(*dir);
    if (!folder) return fail(folder.error());
    for (size_t i = 0; i < 3; ++i) {
      auto wav = writeCandidate(*dir, name, i, made.candidates[i]);
      if (!wav) return fail(wav.error());
      summary += *wav + "  " + made.candidates[i].description + "\n";
    }
  }
  for (const std::string& line : made.report) std::cerr << line << '\n';
  for (size_t i = 0; i < 3; ++i)
    std::cerr << static_cast<char>('A' + i) << ": " << made.candidates[i].description << '\n';
  if (dir && !args.has("--json")) return print(summary);
  nlohmann::ordered_json out = nlohmann::ordered_json::array();
  for (const TextCandidate& c : made.candidates) out.push_back(recipeToJson(c.p));
  return print(out.dump(2) + "\n");
}

}  // namespace

int runWords(const Args& args) { return runText(Mode::words, args); }
int runSentence(const Args& args) { return runText(Mode::sentence, args); }
int runMood(const Args& args) { return runText(Mode::mood, args); }

}  // namespace plinkwell::cli
