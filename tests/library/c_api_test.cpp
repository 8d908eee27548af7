// The C interface: caller buffers, library buffers, error texts and statuses.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "plinkwell/plinkwell.hpp"
#include "plinkwell/plinkwell_c.h"

namespace {

// Drives the C interface and compares its results with the C++ one on the same text, so a
// difference introduced by the C layer shows up as a failed comparison. Two calling styles appear:
// the caller's own buffer, where a call without enough room reports the length needed, and the
// _alloc calls, whose results go back through plinkwell_free. Failures are checked as a status
// plus a message that the caller also frees. The tests share this constant recipe text and change
// no common state, so their order does not matter.
const std::string recipe = plinkwell::generateRecipe({"coin", "triangle", std::nullopt, 42})->toJson();

TEST(CApi, RendersIntoTheCallersBufferAfterAskingForItsLength) {
  size_t count = 0;
  char* error = nullptr;
  // A null buffer with room for 0 samples asks for the length: the call fails with
  // PLINKWELL_BUFFER_TOO_SMALL but still fills count, which then sizes the vector for the second
  // call.
  ASSERT_EQ(plinkwell_render(recipe.data(), recipe.size(), nullptr, 0, &count, &error), PLINKWELL_BUFFER_TOO_SMALL);
  ASSERT_NE(error, nullptr);
  EXPECT_STREQ(error, ("the buffer holds 0 samples; the render needs " + std::to_string(count)).c_str());
  plinkwell_free(error);
  std::vector<float> samples(count);
  ASSERT_EQ(plinkwell_render(recipe.data(), recipe.size(), samples.data(), samples.size(), &count, &error),
            PLINKWELL_OK);
  // error still held the address of the freed message, so null here shows that a successful call
  // overwrites it. Without that, a caller who frees error afterwards would free it twice.
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(samples, *plinkwell::render(recipe));

  float* owned = nullptr;
  size_t ownedCount = 0;
  // The error pointer is optional: with null the caller gets the status alone.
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
  // A failed _alloc call leaves no buffer behind, so there is nothing to free but the message.
  EXPECT_EQ(samples, nullptr);
  plinkwell_free(error);
  // Null text is a fault of the call, not of the JSON, hence PLINKWELL_INVALID_ARGUMENT where the
  // bad recipe above gave PLINKWELL_INVALID_INPUT.
  EXPECT_EQ(plinkwell_render_alloc(nullptr, 0, &samples, &count, nullptr), PLINKWELL_INVALID_ARGUMENT);

  uint8_t* bytes = nullptr;
  size_t size = 0;
  // The recipe is good, so the refusal comes from the rate of 12345. The call must also store a
  // new message, because error still points at the one freed above.
  EXPECT_EQ(plinkwell_render_wav_alloc(recipe.data(), recipe.size(), 12345, 16, &bytes, &size, &error),
            PLINKWELL_INVALID_ARGUMENT);
  plinkwell_free(error);
  const float one = 0;
  // The sample pointer, rate and depth are acceptable; 3 channels is what gets refused.
  EXPECT_EQ(plinkwell_wav_alloc(&one, 1, 3, 48000, 16, &bytes, &size, nullptr), PLINKWELL_INVALID_ARGUMENT);

  int channels = 0;
  const std::string project = R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":0,"format":"mono"})";
  ASSERT_EQ(plinkwell_mix_alloc(project.data(), project.size(), &samples, &count, &channels, &error), PLINKWELL_OK);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(count, 1u);  // an empty mix is one silent frame
  EXPECT_EQ(channels, 1);
  plinkwell_free(samples);
  // plinkwell_render answers a null buffer of size 0 with PLINKWELL_BUFFER_TOO_SMALL. Here the
  // pointer for the count is null as well, so the length could not be reported and the call is an
  // invalid argument.
  EXPECT_EQ(plinkwell_mix(project.data(), project.size(), nullptr, 0, nullptr, &channels, nullptr),
            PLINKWELL_INVALID_ARGUMENT);
  // A depth of 12 bits is refused even though the project itself mixes.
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
  // A 44-byte header, then 2 frames of 2 channels at 2 bytes each, which is 8 bytes.
  ASSERT_EQ(size, 44u + 8u);
  // Sample i starts at byte 44 + 2i, low byte first. The shift binds tighter than the bitwise or,
  // and the cast to int16_t brings back the sign.
  const auto sample = [&](size_t i) { return static_cast<int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8); };
  EXPECT_EQ(bytes[22], 2);  // channels
  EXPECT_EQ(sample(0), 16384);
  // Full scale is 32767 on both sides. 0.5 gives 16383.5, which rounds up to 16384, and -0.5 gives
  // -16383.5, which rounds up to -16383.
  EXPECT_EQ(sample(1), -16383);  // halves round toward +infinity
  EXPECT_EQ(sample(2), 32767);
  EXPECT_EQ(sample(3), -32767);
  plinkwell_free(bytes);
  EXPECT_STREQ(plinkwell_version(), PLINKWELL_VERSION_TEXT);
}

TEST(CApi, ImpossibleWavLengthsAreRefusedBeforeAnythingIsRead) {
  // The caller's buffer holds one frame; the counts claim far more. A refusal must come from
  // the count alone, before the library allocates or reads.
  const float one[2] = {0, 0};
  // The counts aim at different overflows. SIZE_MAX frames of 2 bytes no longer fit in size_t,
  // while 2^31 frames of 2 bytes make 2^32 bytes, which a 32-bit size field would store as 0. The
  // shifts by 32 and 34 need a 64-bit size_t.
  const struct {
    size_t frames;
    int channels, rate, depth;
  } cases[] = {
      {SIZE_MAX, 1, 48000, 16},
      {SIZE_MAX / 2, 2, 48000, 16},
      {SIZE_MAX / 2, 1, 8000, 8},
      {size_t{1} << 34, 1, 48000, 16},
      {size_t{1} << 34, 2, 96000, 32},
      {size_t{1} << 31, 1, 48000, 16},
      {(size_t{1} << 32) * 6, 1, 8000, 8},
  };
  for (const auto& c : cases) {
    uint8_t* bytes = nullptr;
    size_t size = 0;
    char* error = nullptr;
    EXPECT_EQ(plinkwell_wav_alloc(one, c.frames, c.channels, c.rate, c.depth, &bytes, &size, &error),
              PLINKWELL_INVALID_ARGUMENT)
        << c.frames;
    // Asserted rather than expected, because building a std::string from a null pointer on the
    // next line would be undefined.
    ASSERT_NE(error, nullptr);
    // rfind with position 0 can match only at the start, so this is a prefix test that leaves the
    // frame count in the message open.
    EXPECT_EQ(std::string(error).rfind("sound too long for a WAV file (", 0), 0u) << error;
    EXPECT_EQ(bytes, nullptr);
    plinkwell_free(error);
  }
  // The C++ encoder refuses the same way (its span may claim what it likes: nothing is read).
  const std::span<const float> huge(one, size_t{1} << 34);
  // The message counts frames after conversion from 48 kHz: 2^34 = 17179869184 frames times 44100
  // / 48000 is 15784004812.8, reported as 15784004813.
  EXPECT_EQ(plinkwell::encodeWav(huge, {44100, 24}).error(), "sound too long for a WAV file (15784004813 frames)");
}

// Reads the whole file into a string. A file that cannot be opened gives an empty string rather
// than an error here.
std::string fileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(CApi, MixWithFinishesLevelGivesTheCxxMix) {
  const std::string project = fileText(PLINKWELL_SOURCE_DIR "/tests/library/projects/stereo.json");
  const plinkwell::Project read = *plinkwell::Project::fromJson(project);
  // One finish applies a plain gain of 4.25 dB, the other normalizes with no gain, so the two
  // settings are compared separately.
  for (const plinkwell::MixFinish finish : {plinkwell::MixFinish{4.25, false, {}}, plinkwell::MixFinish{0, true, {}}}) {
    const plinkwell::Audio expected = *plinkwell::renderMix(read, finish);
    float* samples = nullptr;
    size_t frames = 0;
    int channels = 0;
    ASSERT_EQ(plinkwell_mix_finished_alloc(project.data(), project.size(), finish.gainDb, finish.normalize, &samples,
                                           &frames, &channels, nullptr),
              PLINKWELL_OK);
    ASSERT_EQ(frames, expected.frames());
    ASSERT_EQ(channels, 2);
    // Compares bytes, which is stricter than the vector comparison below: == treats 0 and -0 as
    // equal, memcmp does not.
    EXPECT_EQ(std::memcmp(&samples[0], &expected.left[0], sizeof(float)), 0);
    std::vector<float> left(frames), right(frames);
    // The C mix is interleaved, left sample first, while Audio keeps a vector per channel, so the
    // frames are split before comparing.
    for (size_t i = 0; i < frames; ++i) {
      left[i] = samples[2 * i];
      right[i] = samples[2 * i + 1];
    }
    EXPECT_EQ(left, expected.left);
    EXPECT_EQ(right, expected.right);
    // The capacity is counted in samples, not frames, so stereo needs twice the frame count.
    std::vector<float> buffer(frames * 2);
    ASSERT_EQ(plinkwell_mix_finished(project.data(), project.size(), finish.gainDb, finish.normalize, buffer.data(),
                                     buffer.size(), &frames, &channels, nullptr),
              PLINKWELL_OK);
    EXPECT_EQ(std::memcmp(buffer.data(), samples, buffer.size() * sizeof(float)), 0);
    plinkwell_free(samples);

    uint8_t* bytes = nullptr;
    size_t size = 0;
    ASSERT_EQ(plinkwell_mix_finished_wav_alloc(project.data(), project.size(), finish.gainDb, finish.normalize, 44100,
                                               16, &bytes, &size, nullptr),
              PLINKWELL_OK);
    EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), *plinkwell::renderMixWav(read, {44100, 16}, &finish));
    plinkwell_free(bytes);
  }
  const std::string silent = R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":0,"format":"mono"})";
  char* error = nullptr;
  uint8_t* bytes = nullptr;
  size_t size = 0;
  // The same empty project passes plinkwell_mix_alloc as one silent frame. Here, with normalize
  // set to 1, it is refused as PLINKWELL_INVALID_INPUT.
  EXPECT_EQ(plinkwell_mix_finished_wav_alloc(silent.data(), silent.size(), 0, 1, 48000, 16, &bytes, &size, &error),
            PLINKWELL_INVALID_INPUT);
  EXPECT_STREQ(error, "Nothing is audible in this mix. Check mute and solo.");
  plinkwell_free(error);
}

TEST(CApi, LoudnessAndFinishsLoudnessLevelGiveTheCxxOnes) {
  const std::string project = fileText(PLINKWELL_SOURCE_DIR "/tests/library/projects/stereo.json");
  plinkwell::MixFinish finish;
  finish.loudnessLufs = -23;
  const plinkwell::Audio expected = *plinkwell::renderMix(*plinkwell::Project::fromJson(project), finish);
  float* samples = nullptr;
  size_t frames = 0;
  int channels = 0;
  ASSERT_EQ(plinkwell_mix_loudness_alloc(project.data(), project.size(), -23, &samples, &frames, &channels, nullptr),
            PLINKWELL_OK);
  ASSERT_EQ(frames, expected.frames());
  std::vector<float> left(frames);
  for (size_t i = 0; i < frames; ++i) left[i] = samples[2 * i];
  EXPECT_EQ(left, expected.left);

  plinkwell_loudness figures{};
  ASSERT_EQ(plinkwell_measure_loudness(samples, frames, channels, &figures, nullptr), PLINKWELL_OK);
  const plinkwell::Loudness cxx = plinkwell::loudness(expected);
  // Exact equality is fair because both sides measure the same samples.
  EXPECT_EQ(figures.integrated_lufs, cxx.integratedLufs);
  EXPECT_EQ(figures.true_peak_dbtp, cxx.truePeakDbtp);
  EXPECT_LE(figures.true_peak_dbtp, -1.0 + 1e-9);
  // The target of -23 LUFS may be out of reach under the true peak ceiling of -1 dBTP, so a
  // correct mix meets at least one of the two within 0.01.
  EXPECT_TRUE(std::fabs(figures.integrated_lufs + 23) < 0.01 || std::fabs(figures.true_peak_dbtp + 1) < 0.01);
  plinkwell_free(samples);

  char* error = nullptr;
  // left holds one channel of samples, too few for 3 channels of this many frames, so the refusal
  // has to come from the channel count before any sample is read.
  EXPECT_EQ(plinkwell_measure_loudness(left.data(), frames, 3, &figures, &error), PLINKWELL_INVALID_ARGUMENT);
  EXPECT_STREQ(error, "channels: expected 1 or 2");
  plinkwell_free(error);
  // No frames is valid input even with a null pointer. The loudness of nothing comes out infinite,
  // which callers must expect before printing or subtracting it.
  EXPECT_EQ(plinkwell_measure_loudness(nullptr, 0, 1, &figures, nullptr), PLINKWELL_OK);
  EXPECT_TRUE(std::isinf(figures.integrated_lufs));
}

TEST(CApi, GeneratorsAndListsMatchTheCxxOnes) {
  char* json = nullptr;
  size_t length = 0;
  ASSERT_EQ(plinkwell_generate("coin", "fm", 4, 99, 2, 150, &json, &length, nullptr), PLINKWELL_OK);
  const std::string expected = plinkwell::generateRecipe({"coin", "fm", 4, 99, 2, 150})->toJson();
  EXPECT_EQ(std::string(json, length), expected);
  // length leaves out the terminating null, so the text works both as a counted string and as a C
  // string.
  EXPECT_EQ(json[length], '\0');
  plinkwell_free(json);
  // Pattern 0 is the C spelling of std::nullopt, since an int has no empty state. The C++ request
  // refuses 0. The length pointer may be null.
  ASSERT_EQ(plinkwell_generate("jump", "pulse", 0, 7, 0, 100, &json, nullptr, nullptr), PLINKWELL_OK);
  EXPECT_STREQ(json, plinkwell::generateRecipe({"jump", "pulse", std::nullopt, 7})->toJson().c_str());
  plinkwell_free(json);
  char* error = nullptr;
  EXPECT_EQ(plinkwell_generate("jump", "pulse", 13, 7, 0, 100, &json, nullptr, &error), PLINKWELL_INVALID_ARGUMENT);
  EXPECT_STREQ(error, "pattern: expected 1 to 12");
  plinkwell_free(error);
  EXPECT_EQ(plinkwell_generate("moon", "pulse", 0, 7, 0, 100, &json, nullptr, nullptr), PLINKWELL_INVALID_ARGUMENT);

  const std::vector<std::string> purposes = plinkwell::purposeKeys(), voices = plinkwell::voiceKeys();
  ASSERT_EQ(plinkwell_purpose_count(), purposes.size());
  ASSERT_EQ(plinkwell_voice_count(), voices.size());
  for (size_t i = 0; i < purposes.size(); ++i) {
    EXPECT_STREQ(plinkwell_purpose_key(i), purposes[i].c_str());
    const std::vector<std::string> names = plinkwell::patternNames(purposes[i]);
    // Pattern numbers run from 1 to 12, vector positions from 0 to 11, hence n - 1.
    for (int n = 1; n <= 12; ++n) EXPECT_STREQ(plinkwell_pattern_name(purposes[i].c_str(), n), names[n - 1].c_str());
  }
  for (size_t i = 0; i < voices.size(); ++i) EXPECT_STREQ(plinkwell_voice_key(i), voices[i].c_str());
  // An index one past the end returns null, so a caller can also walk the list until null.
  EXPECT_EQ(plinkwell_purpose_key(purposes.size()), nullptr);
  EXPECT_EQ(plinkwell_voice_key(voices.size()), nullptr);
  EXPECT_EQ(plinkwell_pattern_name("coin", 0), nullptr);
  EXPECT_EQ(plinkwell_pattern_name("coin", 13), nullptr);
  EXPECT_EQ(plinkwell_pattern_name("moon", 1), nullptr);
  EXPECT_EQ(plinkwell_pattern_name(nullptr, 1), nullptr);
}

TEST(CApi, ChecksListTheReadersWarnings) {
  // Starts as a junk address so that the null expected below must have been written by the call.
  char* warnings = reinterpret_cast<char*>(1);
  char* error = nullptr;
  ASSERT_EQ(plinkwell_check_recipe(recipe.data(), recipe.size(), &warnings, &error), PLINKWELL_OK);
  EXPECT_EQ(warnings, nullptr);
  // Strips the recipe's outer braces and wraps its members in new ones. The recipe's own n comes
  // after 5 and wins, while pitch 99 comes last, wins over the recipe's pitch and is then clamped
  // to 30.
  const std::string loose = R"({"n":5,)" + recipe.substr(1, recipe.size() - 2) + R"(,"pitch":99,"lfo":1})";
  ASSERT_EQ(plinkwell_check_recipe(loose.data(), loose.size(), &warnings, &error), PLINKWELL_OK);
  ASSERT_NE(warnings, nullptr);
  // Warnings are joined by line feeds with none at the end, the repeated members first.
  EXPECT_STREQ(warnings,
               "n: given more than once; the last value is used\n"
               "pitch: given more than once; the last value is used\n"
               "pitch: 99 is outside -30 to 30; 30 is used\n"
               "lfo: unknown member, ignored");
  plinkwell_free(warnings);
  const std::string newer = R"({"format":2,)" + recipe.substr(1);
  // A newer format is an error, not a warning, because the reader cannot tell what it would be
  // ignoring.
  EXPECT_EQ(plinkwell_check_recipe(newer.data(), newer.size(), &warnings, &error), PLINKWELL_INVALID_INPUT);
  EXPECT_STREQ(error, "format: recipe format 2 is newer than this reader knows (format 1); a newer Plinkwell reads it");
  plinkwell_free(error);

  const std::string project = R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":40,"format":"mono"})";
  ASSERT_EQ(plinkwell_check_project(project.data(), project.size(), &warnings, nullptr), PLINKWELL_OK);
  EXPECT_STREQ(warnings, "gain: 40 is outside -30 to 12; 12 is used");
  plinkwell_free(warnings);
  EXPECT_EQ(plinkwell_check_project("{}", 2, &warnings, &error), PLINKWELL_INVALID_INPUT);
  EXPECT_STREQ(error, "Could not open the project. Unsupported project format.");
  plinkwell_free(error);
  // A check without a place for its warnings is refused, whereas the error pointer may be null.
  EXPECT_EQ(plinkwell_check_project(project.data(), project.size(), nullptr, nullptr), PLINKWELL_INVALID_ARGUMENT);
}

TEST(CApi, EveryStatusHasAText) {
  // The last two values are no status at all. They must still yield a text, so that printing an
  // unexpected code cannot pass null to printf.
  const std::pair<int, const char*> cases[] = {
      {PLINKWELL_OK, "success"},
      {PLINKWELL_INVALID_ARGUMENT, "invalid argument"},
      {PLINKWELL_INVALID_INPUT, "the JSON text is not a valid recipe or project"},
      {PLINKWELL_BUFFER_TOO_SMALL, "the buffer is too small"},
      {PLINKWELL_OUT_OF_MEMORY, "out of memory"},
      {PLINKWELL_UNSUPPORTED, "not supported by this build"},
      {99, "unknown status"},
      {-1, "unknown status"},
  };
  for (const auto& [status, text] : cases) EXPECT_STREQ(plinkwell_status_text(status), text);
}

}  // namespace
