// The C++ interface as a game uses it: recipes from text, renders, WAV bytes, generators.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "plinkwell/plinkwell.hpp"

namespace {

// Generates the recipe afresh on each call, so the comparisons with its text below also rely on
// the generator giving the same text for the same request.
std::string jumpText() { return plinkwell::generateRecipe({"jump", "pulse", std::nullopt, 7})->toJson(); }

TEST(Library, RecipeTextRoundTripsAndRendersItsLength) {
  auto recipe = plinkwell::Recipe::fromJson(jumpText());
  ASSERT_TRUE(recipe) << recipe.error();
  EXPECT_EQ(recipe->kind(), "jump");
  EXPECT_EQ(recipe->voice(), "pulse");
  EXPECT_EQ(recipe->seed(), 7u);
  // Parsing and writing back must reproduce the text exactly, not just an equivalent recipe.
  EXPECT_EQ(recipe->toJson(), jumpText());
  const std::vector<float> samples = plinkwell::render(*recipe);
  ASSERT_EQ(samples.size(), static_cast<size_t>(recipe->lengthSamples()));
  float peak = 0;
  // Takes the largest magnitude of either sign, so a negative peak counts too.
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.73f, 1e-6);
  // The overload that takes text has to match the one that takes a parsed recipe, sample for
  // sample.
  auto direct = plinkwell::render(jumpText());
  ASSERT_TRUE(direct);
  EXPECT_EQ(*direct, samples);
}

TEST(Library, BadRecipeTextIsAnErrorNamingTheField) {
  // The cases go from the outside in: text that doesn't parse, JSON of the wrong type, then a bad
  // field. The last is 2 MiB of spaces, which is reported by its size and not as invalid JSON.
  const struct {
    std::string text;
    std::string message;
  } cases[] = {
      {"not json", "recipe: not valid JSON"},
      {"[]", "recipe: expected a JSON object"},
      {R"({"kind":"moon"})", "kind: unknown purpose \"moon\""},
      {std::string(2 << 20, ' '), "recipe: larger than 1 MiB"},
  };
  for (const auto& c : cases) {
    auto recipe = plinkwell::Recipe::fromJson(c.text);
    EXPECT_FALSE(recipe);
    EXPECT_EQ(recipe.error(), c.message);
    // Rendering straight from text reports the same message as parsing it first.
    EXPECT_EQ(plinkwell::render(c.text).error(), c.message);
  }
}

TEST(Library, CopiesAreIndependentAndMovedFromRecipesStayUsable) {
  auto recipe = plinkwell::Recipe::fromJson(jumpText());
  ASSERT_TRUE(recipe);
  // The copy is taken before the move, so it can show what the moved recipe should hold once the
  // source has been emptied.
  plinkwell::Recipe copy = *recipe;
  plinkwell::Recipe moved = std::move(*recipe);
  EXPECT_EQ(copy.toJson(), moved.toJson());
  EXPECT_EQ(recipe->lengthSamples(), 0);  // a default record, not a crash
  EXPECT_TRUE(plinkwell::render(*recipe).empty());
  // Assigns over a recipe that already holds data, a separate path from the copy construction
  // above.
  copy = moved;
  EXPECT_EQ(copy.toJson(), jumpText());
}

TEST(Library, GeneratorsAreDeterministicAndCheckTheirRequest) {
  // The fields in order are purpose, voice, pattern, seed, pitch in semitones and length in
  // percent. Only the pattern changes below, so the differing text comes from it alone.
  plinkwell::RecipeRequest request{"coin", "fm", 4, 99, 2, 150};
  auto a = plinkwell::generateRecipe(request);
  auto b = plinkwell::generateRecipe(request);
  ASSERT_TRUE(a) << a.error();
  EXPECT_EQ(a->toJson(), b->toJson());
  request.pattern = 5;
  EXPECT_NE(plinkwell::generateRecipe(request)->toJson(), a->toJson());

  // Each row breaks one field and keeps the others valid. The numbers sit just outside their
  // limits: 0 and 13 for 1 to 12, 31 for 30, 49 for 50. NaN compares false with both limits, so
  // the range check must reject it as well.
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
  // Pins the number of keys and one end of each list, so adding, removing or reordering keys can
  // fail here.
  EXPECT_EQ(plinkwell::purposeKeys().size(), 30u);
  EXPECT_EQ(plinkwell::purposeKeys().front(), "jump");
  EXPECT_EQ(plinkwell::voiceKeys().size(), 30u);
  EXPECT_EQ(plinkwell::voiceKeys().back(), "noiseFM");
}

TEST(Library, WavBytesFollowTheSettingAndRefuseBadOnes) {
  // One second at 48 kHz, which makes the sizes below easy to work out.
  const std::vector<float> second(48000, 0.25f);
  auto wav = plinkwell::encodeWav(second, {48000, 24});
  ASSERT_TRUE(wav) << wav.error();
  // 48000 samples at 3 bytes each are 144000 bytes after the 44-byte header.
  EXPECT_EQ(wav->size(), 44u + 144000u);
  EXPECT_EQ(std::string(wav->begin(), wav->begin() + 4), "RIFF");
  plinkwell::Audio stereo{second, second, true};
  auto wide = plinkwell::encodeWav(stereo, {44100, 16});
  ASSERT_TRUE(wide) << wide.error();
  // The second is resampled from 48000 to 44100 frames, each with 2 channels of 2 bytes.
  EXPECT_EQ(wide->size(), 44u + 44100u * 4u);

  // Refusals cover an unsupported rate, an unsupported depth, a NaN third argument, and stereo
  // audio whose channels differ in length.
  EXPECT_FALSE(plinkwell::encodeWav(second, {44000, 16}));
  EXPECT_FALSE(plinkwell::encodeWav(second, {48000, 12}));
  EXPECT_FALSE(plinkwell::encodeWav(second, {}, std::nan("")));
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
  // The vector got has its full size before the threads start, so each thread writes to its own
  // element and no element moves while they run.
  for (auto& out : got) threads.emplace_back([&] { out = *plinkwell::render(text); });
  for (auto& t : threads) t.join();
  for (const auto& out : got) EXPECT_EQ(out, expected);

  const std::vector<uint8_t> wav = *plinkwell::encodeWav(expected, {22050, 16});
  std::vector<std::vector<uint8_t>> files(6);
  // Joined threads can't be joined a second time, so the old ones must go before the next batch is
  // added.
  threads.clear();
  for (auto& out : files) threads.emplace_back([&] { out = *plinkwell::encodeWav(expected, {22050, 16}); });
  for (auto& t : threads) t.join();
  for (const auto& out : files) EXPECT_EQ(out, wav);
}

TEST(Library, VersionMatchesTheHeader) {
  // Compares the values reported at run time with the macros this test was compiled against, so a
  // header that doesn't match the library shows up here.
  const plinkwell::Version v = plinkwell::version();
  EXPECT_EQ(v.major, PLINKWELL_VERSION_MAJOR);
  EXPECT_EQ(v.minor, PLINKWELL_VERSION_MINOR);
  EXPECT_EQ(v.patch, PLINKWELL_VERSION_PATCH);
  EXPECT_STREQ(v.text, PLINKWELL_VERSION_TEXT);
  EXPECT_EQ(v.recipeFormat, PLINKWELL_RECIPE_FORMAT);
  EXPECT_EQ(v.sound, PLINKWELL_SOUND_VERSION);
}

}  // namespace
