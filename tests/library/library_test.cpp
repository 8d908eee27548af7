// The C++ interface as a game uses it: recipes from text, renders, WAV bytes, generators.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "plinkwell/plinkwell.hpp"

namespace {

// Uses the C++ interface the way a game would: text is read into a Recipe or Project, rendered to
// float samples and encoded as WAV bytes, with bad input coming back as an error value rather than
// an exception. Many checks go round in a circle, generating a recipe, writing it as JSON and
// reading it again, so that writer and reader hold each other to the same format. The later tests
// edit one small handwritten recipe to provoke particular warnings and refusals. Tests share
// constant text alone and can run in any order.
std::string jumpText() { return plinkwell::generateRecipe({"jump", "pulse", std::nullopt, 7})->toJson(); }

TEST(Library, RecipeTextRoundTripsAndRendersItsLength) {
  auto recipe = plinkwell::Recipe::fromJson(jumpText());
  ASSERT_TRUE(recipe) << recipe.error();
  EXPECT_EQ(recipe->kind(), "jump");
  EXPECT_EQ(recipe->voice(), "pulse");
  EXPECT_EQ(recipe->seed(), 7u);
  EXPECT_EQ(recipe->toJson(), jumpText());
  // A Recipe has already been checked, so this overload returns the samples directly. The overload
  // taking text returns an Expected, since reading can fail.
  const std::vector<float> samples = plinkwell::render(*recipe);
  ASSERT_EQ(samples.size(), static_cast<size_t>(recipe->lengthSamples()));
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  // The loudest sample of this render sits at 0.73 of full scale, not at 1. The tolerance covers
  // float rounding.
  EXPECT_NEAR(peak, 0.73f, 1e-6);
  auto direct = plinkwell::render(jumpText());
  ASSERT_TRUE(direct);
  EXPECT_EQ(*direct, samples);
}

TEST(Library, BadRecipeTextIsAnErrorNamingTheField) {
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"not json", "recipe: not valid JSON"},
      {"[]", "recipe: expected a JSON object"},
      {R"({"kind":"moon"})", "kind: unknown purpose \"moon\""},
      {std::string(2 << 20, ' '), "recipe: larger than 1 MiB"},
  };
  // The 2 MiB of spaces is not valid JSON either, so its message shows that the size is checked
  // before parsing. render must report the same text as fromJson for each case.
  for (const auto& c : cases) {
    auto recipe = plinkwell::Recipe::fromJson(c.text);
    EXPECT_FALSE(recipe);
    EXPECT_EQ(recipe.error(), c.message);
    EXPECT_EQ(plinkwell::render(c.text).error(), c.message);
  }
}

TEST(Library, CopiesAreIndependentAndMovedFromRecipesStayUsable) {
  auto recipe = plinkwell::Recipe::fromJson(jumpText());
  ASSERT_TRUE(recipe);
  // The copy is taken before the move, so it would show any state still shared with the emptied
  // source.
  plinkwell::Recipe copy = *recipe;
  plinkwell::Recipe moved = std::move(*recipe);
  EXPECT_EQ(copy.toJson(), moved.toJson());
  EXPECT_EQ(recipe->lengthSamples(), 0);  // a default record, not a crash
  EXPECT_TRUE(plinkwell::render(*recipe).empty());
  // Covers copy assignment onto a recipe that already holds a record, not just copy construction.
  copy = moved;
  EXPECT_EQ(copy.toJson(), jumpText());
}

TEST(Library, GeneratorsAreDeterministicAndCheckTheirRequest) {
  plinkwell::RecipeRequest request{"coin", "fm", 4, 99, 2, 150};
  auto a = plinkwell::generateRecipe(request);
  auto b = plinkwell::generateRecipe(request);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(a->toJson(), b->toJson());
  // Everything but the pattern stays the same, seed included, so the difference in the text comes
  // from the pattern.
  request.pattern = 5;
  EXPECT_NE(plinkwell::generateRecipe(request)->toJson(), a->toJson());

  // Each row breaks one field just past its limit: 13 of 12 patterns, 31 of 30 semitones, 49 of at
  // least 50 percent. An absent pattern is fine but 0 is not. NaN has its own row because it
  // compares false with both limits and would slip through a plain "below or above" check.
  const struct {
    plinkwell::RecipeRequest request;
    std::string message;
  } bad[] = {
      {{"moon", "pulse", std::nullopt, 0}, "kind: unknown purpose \"moon\""},
      {{"jump", "kazoo", std::nullopt, 0}, "voice: unknown voice \"kazoo\""},
      {{"jump", "pulse", 0, 0}, "pattern: expected 1 to 12"},
      {{"jump", "pulse", 13, 0}, "pattern: expected 1 to 12"},
      {{"jump", "pulse", std::nullopt, 0, 31}, "pitch: expected -30 to 30 semitones"},
      {{"jump", "pulse", std::nullopt, 0, 0, 49}, "lengthPercent: expected 50 to 200"},
      {{"jump", "pulse", std::nullopt, 0, 0, std::nan("")}, "lengthPercent: expected 50 to 200"},
  };
  for (const auto& c : bad) EXPECT_EQ(plinkwell::generateRecipe(c.request).error(), c.message);
  EXPECT_EQ(plinkwell::purposeKeys().size(), 30u);
  // The first and last keys pin the ends of the lists, so an insertion there or a reordering that
  // moves them is noticed.
  EXPECT_EQ(plinkwell::purposeKeys().front(), "jump");
  EXPECT_EQ(plinkwell::voiceKeys().size(), 30u);
  EXPECT_EQ(plinkwell::voiceKeys().back(), "noiseFM");
}

TEST(Library, WavBytesFollowTheSettingAndRefuseBadOnes) {
  const std::vector<float> second(48000, 0.25f);
  auto wav = plinkwell::encodeWav(second, {48000, 24});
  ASSERT_TRUE(wav) << wav.error();
  // 48000 samples at 3 bytes each make 144000 bytes after the 44-byte header.
  EXPECT_EQ(wav->size(), 44u + 144000u);
  EXPECT_EQ(std::string(wav->begin(), wav->begin() + 4), "RIFF");
  plinkwell::Audio stereo{second, second, true};
  auto wide = plinkwell::encodeWav(stereo, {44100, 16});
  ASSERT_TRUE(wide) << wide.error();
  // The input counts as 48 kHz, so one second becomes 44100 frames at this rate, each of 2
  // channels times 2 bytes.
  EXPECT_EQ(wide->size(), 44u + 44100u * 4u);

  // 44000 is a near miss of 44100: the rate must be a supported one and is not rounded to the
  // nearest.
  EXPECT_FALSE(plinkwell::encodeWav(second, {44000, 16}));
  EXPECT_FALSE(plinkwell::encodeWav(second, {48000, 12}));
  EXPECT_FALSE(plinkwell::encodeWav(second, {}, std::nan("")));
  // The channels hold 48000 and 10 samples. Stereo needs equal lengths, since each frame takes one
  // sample from both.
  plinkwell::Audio ragged{second, std::vector<float>(10), true};
  EXPECT_FALSE(plinkwell::encodeWav(ragged));
}

TEST(Library, RendersAndEncodesOnManyThreadsGiveTheSameBits) {
  // Nothing global: renders and WAV files of the same input made on several threads at once
  // agree bit for bit.
  const std::string text = plinkwell::generateRecipe({"boom", "grains", 3, 1234})->toJson();
  const std::vector<float> expected = *plinkwell::render(text);
  std::vector<std::vector<float>> got(6);
  std::vector<std::thread> threads;
  // Each thread writes to its own element. got has its full size before the first thread starts,
  // so no element moves while a thread holds a reference to it.
  for (auto& out : got) threads.emplace_back([&] { out = *plinkwell::render(text); });
  for (auto& t : threads) t.join();
  for (const auto& out : got) EXPECT_EQ(out, expected);

  // 22050 Hz makes the encoder convert the rate, so that work runs on several threads too, not
  // just the packing of bytes.
  const std::vector<uint8_t> wav = *plinkwell::encodeWav(expected, {22050, 16});
  std::vector<std::vector<uint8_t>> files(6);
  threads.clear();
  for (auto& out : files) threads.emplace_back([&] { out = *plinkwell::encodeWav(expected, {22050, 16}); });
  for (auto& t : threads) t.join();
  for (const auto& out : files) EXPECT_EQ(out, wav);
}

TEST(Library, VersionMatchesTheHeader) {
  // version() answers from the library, the macros from the header this test was compiled with. A
  // mismatch means that the two do not belong together.
  const plinkwell::Version v = plinkwell::version();
  EXPECT_EQ(v.major, PLINKWELL_VERSION_MAJOR);
  EXPECT_EQ(v.minor, PLINKWELL_VERSION_MINOR);
  EXPECT_EQ(v.patch, PLINKWELL_VERSION_PATCH);
  EXPECT_STREQ(v.text, PLINKWELL_VERSION_TEXT);
  EXPECT_EQ(v.recipeFormat, PLINKWELL_RECIPE_FORMAT);
  EXPECT_EQ(v.sound, PLINKWELL_SOUND_VERSION);
}

// One event, every required member; cases below edit its text.
const std::string recipe =
    R"({"kind":"coin","voice":"pulse","pitch":0,"n":4800,"events":[{"start":0,"end":1,"from":0,"to":0,"level":1,)"
    R"("curve":1}],"seed":1,"flavor":{"edge":0.5,"grit":0.5,"decay":0.5,"ratio":2,"duty":0.5}})";

// Replaces the first occurrence only. If from is missing, the failure is recorded and replace then
// throws std::out_of_range, so a case cannot pass on unedited text.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

TEST(Library, ReadersSayWhatTheyIgnoredOrClamped) {
  // The first row replaces text with itself and so checks that the plain recipe gives no warnings.
  // Paths name the place inside the JSON, such as events[0].bend. Of a repeated n, 100 then 4800,
  // no word is said about the value 100 beyond the repetition.
  const struct {
    std::string from, to;
    std::vector<std::string> warnings;
  } cases[] = {
      {"\"seed\":1", "\"seed\":1", {}},
      {"\"seed\":1", "\"seed\":1,\"format\":1", {}},
      {"\"seed\":1", "\"seed\":1,\"lfo\":2", {"lfo: unknown member, ignored"}},
      {"\"n\":4800", "\"n\":100,\"n\":4800", {"n: given more than once; the last value is used"}},
      {"\"duty\":0.5}", "\"duty\":0.5,\"duty\":0.5}", {"flavor.duty: given more than once; the last value is used"}},
      {"\"curve\":1}", "\"curve\":1,\"bend\":0}", {"events[0].bend: unknown member, ignored"}},
      {"\"pitch\":0", "\"pitch\":1e308", {"pitch: 1e+308 is outside -30 to 30; 30 is used"}},
      {"\"pitch\":0",
       "\"pitch\":0,\"fx\":{\"filter\":1e9,\"reverb\":1}",
       {"fx.filter: 1000000000 is outside 120 to 18000; 18000 is used", "fx.reverb: unknown member, ignored"}},
      {"\"level\":1", "\"level\":7", {"events[0].level: 7 is outside 0 to 1; 1 is used"}},
  };
  for (const auto& c : cases) {
    const std::string text = edited(recipe, c.from, c.to);
    std::vector<std::string> warnings;
    auto read = plinkwell::Recipe::fromJson(text, warnings);
    ASSERT_TRUE(read) << read.error();
    EXPECT_EQ(warnings, c.warnings) << c.to;
    // The warnings change nothing about what is read.
    EXPECT_EQ(read->toJson(), plinkwell::Recipe::fromJson(text)->toJson());
  }
  // The last of two values is the one used.
  std::vector<std::string> warnings;
  // The reverse order of the table's row: 4800 then 960 reads as 960, so position decides, not
  // size.
  EXPECT_EQ(
      plinkwell::Recipe::fromJson(edited(recipe, "\"n\":4800", "\"n\":4800,\"n\":960"), warnings)->lengthSamples(),
      960);
  // What the generators write reads back without a word.
  for (const std::string& kind : plinkwell::purposeKeys()) {
    // Emptied for each purpose so that a warning from an earlier read is not blamed on this one.
    warnings.clear();
    ASSERT_TRUE(plinkwell::Recipe::fromJson(plinkwell::generateRecipe({kind, "fm3", 7, 5})->toJson(), warnings));
    EXPECT_TRUE(warnings.empty()) << kind << ": " << warnings.front();
  }
}

TEST(Library, ARecipeOfANewerFormatIsRefused) {
  // Format 2 is well formed but too new, 0 and 1.5 are not valid numbers for a format, and "1" in
  // quotes is not a number at all, so the three faults get three different messages.
  const struct {
    std::string format, message;
  } cases[] = {
      {"2", "format: recipe format 2 is newer than this reader knows (format 1); a newer Plinkwell reads it"},
      {"0", "format: expected a whole number of 1 or more"},
      {"1.5", "format: expected a whole number of 1 or more"},
      {"\"1\"", "format: expected a number"},
  };
  for (const auto& c : cases) {
    const std::string text = edited(recipe, "\"seed\":1", "\"seed\":1,\"format\":" + c.format);
    std::vector<std::string> warnings;
    EXPECT_EQ(plinkwell::Recipe::fromJson(text, warnings).error(), c.message);
    // A refusal travels in the error alone, and the warnings stay empty.
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(plinkwell::render(text).error(), c.message);
  }
  EXPECT_EQ(plinkwell::version().recipeFormat, 1);
}

TEST(Library, AProjectSaysWhatItDroppedAndClampedAndStillOpens) {
  // The inner edit gives the event an unknown voice, the outer one adds a format to the patch. A
  // standalone recipe accepts format 1 silently, but inside a layer it is an unknown member.
  const std::string patch = edited(edited(recipe, "\"curve\":1}", "\"curve\":1,\"voice\":\"kazoo\"}"), "\"seed\":1",
                                   "\"seed\":1,\"format\":1");
  const std::string text = R"({"app":"vq-plinkwell","version":1,"extra":true,"layers":[{"patch":)" + patch +
                           R"(,"offset":9000,"pan":"left","colour":"red","autoRole":{"role":"body","ordinal":2}}],)"
                           R"("gain":0,"gain":3,"format":"Mono"})";
  std::vector<std::string> warnings;
  auto project = plinkwell::Project::fromJson(text, warnings);
  ASSERT_TRUE(project) << project.error();
  // Comparing whole vectors pins the order of the warnings as well as their text. The second gain,
  // 3, lies within -30 to 12 and so is reported as repeated but not as clamped.
  EXPECT_EQ(warnings, (std::vector<std::string>{
                          "gain: given more than once; the last value is used",
                          "extra: unknown member, ignored",
                          "layers[0].colour: unknown member, ignored",
                          "layers[0].patch.format: unknown member, ignored",
                          "layers[0].patch.events[0].voice: not a known voice, ignored",
                          "layers[0].offset: 9000 is outside 0 to 5000; 5000 is used",
                          "layers[0].pan: not a finite number, ignored",
                          "layers[0].autoRole: does not fit the name, ignored",
                          "format: neither \"stereo\" nor \"mono\"; \"stereo\" is used",
                      }));
  EXPECT_EQ(project->toJson(), plinkwell::Project::fromJson(text)->toJson());
  // "Mono" with a capital is not "mono", so the project falls back to stereo.
  EXPECT_TRUE(project->stereo());
  warnings.clear();
  // Saving writes the values actually used, so the problems reported above are gone when the saved
  // text is read again.
  ASSERT_TRUE(plinkwell::Project::fromJson(project->toJson(), warnings));
  EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(Library, PatternNamesFollowTheBank) {
  const std::vector<std::string> names = plinkwell::patternNames("coin");
  ASSERT_EQ(names.size(), 12u);
  for (const std::string& name : names) EXPECT_FALSE(name.empty());
  // An unknown purpose gives an empty list rather than an error, so callers must check the size
  // before indexing by pattern.
  EXPECT_TRUE(plinkwell::patternNames("moon").empty());
}

}  // namespace
