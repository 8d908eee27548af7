// The C interface: caller buffers, library buffers, error texts and statuses.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "plinkwell/plinkwell.hpp"
#include "plinkwell/plinkwell_c.h"

namespace {

// Built during static initialization, before any test runs, so generateRecipe's result is
// dereferenced here without a check. The fixed seed 42 keeps the text the same on each run.
const std::string recipe = plinkwell::generateRecipe({"coin", "triangle", std::nullopt, 42})->toJson();

TEST(CApi, RendersIntoTheCallersBufferAfterAskingForItsLength) {
  size_t count = 0;
  char* error = nullptr;
  // A null buffer of capacity 0 is the size query: the call fails, yet count still receives the
  // needed length, which the message repeats and the vector below is sized from.
  ASSERT_EQ(plinkwell_render(recipe.data(), recipe.size(), nullptr, 0, &count, &error), PLINKWELL_BUFFER_TOO_SMALL);
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, ("the buffer holds 0 samples; the render needs " + std::to_string(count)).c_str());
  plinkwell_free(error);
  std::vector<float> samples(count);
  ASSERT_EQ(plinkwell_render(recipe.data(), recipe.size(), samples.data(), samples.size(), &count, &error),
            PLINKWELL_OK);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(samples, *plinkwell::render(recipe));

  float* owned = nullptr;
  size_t ownedCount = 0;
  // The allocating call has to give the same bits as the caller's buffer. Null is accepted for the
  // error pointer when the text isn't wanted.
  ASSERT_EQ(plinkwell_render_alloc(recipe.data(), recipe.size(), &owned, &ownedCount, nullptr), PLINKWELL_OK);
  ASSERT_EQ(ownedCount, count);
  EXPECT_EQ(std::memcmp(owned, samples.data(), count * sizeof(float)), 0);
  plinkwell_free(owned);
}

TEST(CApi, FailuresReturnAStatusAndAMessage) {
  const std::string bad = R"({"kind":"jump","voice":"kazoo"})";
  float* samples = nullptr;
  size_t count = 0;
  char* error = nullptr;
  EXPECT_EQ(plinkwell_render_alloc(bad.data(), bad.size(), &samples, &count, &error), PLINKWELL_INVALID_INPUT);
  EXPECT_STREQ(error, "voice: unknown voice \"kazoo\"");
  EXPECT_EQ(samples, nullptr);
  plinkwell_free(error);
  // Null recipe text is an argument error, unlike the unknown voice above, which is an input
  // error.
  EXPECT_EQ(plinkwell_render_alloc(nullptr, 0, &samples, &count, nullptr), PLINKWELL_INVALID_ARGUMENT);

  uint8_t* bytes = nullptr;
  size_t size = 0;
  EXPECT_EQ(plinkwell_render_wav_alloc(recipe.data(), recipe.size(), 12345, 16, &bytes, &size, &error),
            PLINKWELL_INVALID_ARGUMENT);
  plinkwell_free(error);
  const float one = 0;
  EXPECT_EQ(plinkwell_wav_alloc(&one, 1, 3, 48000, 16, &bytes, &size, nullptr), PLINKWELL_INVALID_ARGUMENT);

  int channels = 0;
  const std::string project = R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":0,"format":"mono"})";
  ASSERT_EQ(plinkwell_mix_alloc(project.data(), project.size(), &samples, &count, &channels, &error), PLINKWELL_OK);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(count, 1u);  // an empty mix is one silent frame
  EXPECT_EQ(channels, 1);
  plinkwell_free(samples);
  // The frame count pointer is null here, so this is INVALID_ARGUMENT and not the BUFFER_TOO_SMALL
  // that a null buffer gives in a size query.
  EXPECT_EQ(plinkwell_mix(project.data(), project.size(), nullptr, 0, nullptr, &channels, nullptr),
            PLINKWELL_INVALID_ARGUMENT);
  EXPECT_EQ(plinkwell_mix_wav_alloc(project.data(), project.size(), 48000, 12, &bytes, &size, &error),
            PLINKWELL_INVALID_ARGUMENT);
  EXPECT_NE(error, nullptr);
  plinkwell_free(error);
}

TEST(CApi, WavBytesOfInterleavedStereo) {
  const std::vector<float> frames{0.5f, -0.5f, 1.0f, -1.0f};
  uint8_t* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(plinkwell_wav_alloc(frames.data(), 2, 2, 48000, 16, &bytes, &size, nullptr), PLINKWELL_OK);
  // A 44-byte header, then 2 frames of 2 channels at 2 bytes each.
  ASSERT_EQ(size, 44u + 8u);
  // Joins the low byte and the high byte, then casts to int16_t to restore the sign: 0x01 and 0xC0
  // make 0xC001, which is -16383.
  const auto sample = [&](size_t i) { return static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
  EXPECT_EQ(bytes[22], 2);  // channels
  // Full scale is 32767, so 0.5 becomes 16383.5 and rounds up to 16384, while -0.5 becomes
  // -16383.5 and rounds up to -16383.
  EXPECT_EQ(sample(0), 16384);
  EXPECT_EQ(sample(1), -16383);  // halves round toward +infinity
  EXPECT_EQ(sample(2), 32767);
  EXPECT_EQ(sample(3), -32767);
  plinkwell_free(bytes);
  EXPECT_STREQ(plinkwell_version(), PLINKWELL_VERSION_TEXT);
}

}  // namespace
