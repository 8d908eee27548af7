// Projects through the C++ and C interfaces, against plinkwell-cli's mix of the same files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "plinkwell/plinkwell.hpp"
#include "plinkwell/plinkwell_c.h"

namespace {

// Binary mode keeps the bytes as stored, which the exact comparisons below rely on. A file that
// can't be opened reads as an empty string, not as a failure.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string fixture(const std::string& name) { return PLINKWELL_SOURCE_DIR "/tests/library/projects/" + name; }

/// Runs plinkwell-cli with `args` and returns its exit status; stdout and stderr go to files.
int cli(const std::string& args, const std::string& out = "/dev/null", const std::string& err = "/dev/null") {
  // The shell splits `args` into words, so one string can carry a subcommand and its flags.
  const std::string command = std::string(PLINKWELL_CLI) + " " + args + " >" + out + " 2>" + err;
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not the exit code. A child ended by a signal gives -1,
  // which matches neither the 0 nor the 2 that the tests expect.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

/// A file of this test's own: CTest runs the cases as parallel processes.
std::string scratch(const std::string& name) {
  // current_test_info() is null outside a running test, so call this from a test body or a helper
  // it calls.
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::string id = std::string(test->test_suite_name()) + "." + test->name();
  // Parameterized names contain slashes, which would read as directories: Fixtures/ProjectMix
  // becomes Fixtures_ProjectMix in the file name.
  for (char& c : id)
    if (c == '/') c = '_';
  return PLINKWELL_BINARY_DIR "/tests/library/" + id + "." + name;
}

/// The bytes `mix --raw` writes for a project file.
std::string cliRaw(const std::string& file, const std::string& extra = "") {
  // Repeated calls within one test reuse this path, so the result is read back before the next
  // call overwrites it. `extra` is appended straight after the path and must start with a space.
  const std::string out = scratch("mix.raw");
  // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void. After
  // a failure the function still returns whatever it can read.
  EXPECT_EQ(cli("mix " + file + " --raw -o " + out + extra), 0);
  return readFile(out);
}

// `count` is in floats, not frames. Comparing bytes is stricter than comparing floats: 0.0 and
// -0.0 differ here.
std::string bytesOf(const float* samples, size_t count) {
  return {reinterpret_cast<const char*>(samples), count * sizeof(float)};
}

// Audio holds one vector per channel while the raw file alternates them. Two stereo frames become
// L0 R0 L1 R1, 16 bytes; a mono mix uses `left` alone.
std::string interleavedBytes(const plinkwell::Audio& audio) {
  std::vector<float> frames;
  for (size_t i = 0; i < audio.frames(); ++i) {
    frames.push_back(audio.left[i]);
    if (audio.stereo) frames.push_back(audio.right[i]);
  }
  return bytesOf(frames.data(), frames.size());
}

class ProjectMix : public testing::TestWithParam<const char*> {};

TEST_P(ProjectMix, CxxAndCMixesEqualTheCliRawBytes) {
  const std::string file = fixture(GetParam());
  const std::string text = readFile(file);
  const std::string expected = cliRaw(file);
  // Without this, a CLI run that wrote nothing could match an equally empty library mix.
  ASSERT_FALSE(expected.empty());

  auto project = plinkwell::Project::fromJson(text);
  ASSERT_TRUE(project) << project.error();
  const plinkwell::Audio audio = plinkwell::renderMix(*project);
  EXPECT_EQ(audio.stereo, project->stereo());
  EXPECT_EQ(audio.right.size(), audio.stereo ? audio.left.size() : 0u);
  EXPECT_EQ(interleavedBytes(audio), expected);
  EXPECT_EQ(interleavedBytes(*plinkwell::renderMix(text)), expected);

  float* owned = nullptr;
  size_t frames = 0;
  int channels = 0;
  // The library allocates the samples and the caller releases them with plinkwell_free. The last
  // argument may be null when no message is wanted.
  ASSERT_EQ(plinkwell_mix_alloc(text.data(), text.size(), &owned, &frames, &channels, nullptr), PLINKWELL_OK);
  EXPECT_EQ(channels, audio.stereo ? 2 : 1);
  EXPECT_EQ(frames, audio.frames());
  EXPECT_EQ(bytesOf(owned, frames * channels), expected);
  plinkwell_free(owned);

  // The caller's buffer: ask for the size, then mix into it.
  char* error = nullptr;
  // A null buffer of capacity 0 is refused, yet `frames` and `channels` are filled in for sizing
  // the buffer.
  ASSERT_EQ(plinkwell_mix(text.data(), text.size(), nullptr, 0, &frames, &channels, &error),
            PLINKWELL_BUFFER_TOO_SMALL);
  // This releases the message but leaves the pointer's value as it was, so the null check further
  // down passes only if the successful call resets `error`.
  plinkwell_free(error);
  // Capacity counts floats: 100 stereo frames need 200.
  std::vector<float> buffer(frames * channels);
  ASSERT_EQ(plinkwell_mix(text.data(), text.size(), buffer.data(), buffer.size(), &frames, &channels, &error),
            PLINKWELL_OK);
  EXPECT_EQ(error, nullptr);
  EXPECT_EQ(bytesOf(buffer.data(), buffer.size()), expected);
}

TEST_P(ProjectMix, FinishLevelsAndWavFilesEqualTheCli) {
  const std::string file = fixture(GetParam());
  auto project = plinkwell::Project::fromJson(readFile(file));
  ASSERT_TRUE(project) << project.error();
  // Pairs CLI flags with the MixFinish that must give the same bytes: the level in dB first, then
  // whether to normalize.
  struct Case {
    std::string flags;
    plinkwell::MixFinish finish;
  };
  // +30 dB runs into the -0.1 dBFS ceiling, so it also checks the clamp.
  for (const Case& c :
       {Case{" --finish --level 3.5", {3.5, false, {}}}, Case{" --finish --level -20", {-20, false, {}}},
        Case{" --finish --level 30", {30, false, {}}}, Case{" --finish --normalize", {0, true, {}}}}) {
    auto finished = plinkwell::renderMix(*project, c.finish);
    ASSERT_TRUE(finished) << finished.error();
    EXPECT_EQ(interleavedBytes(*finished), cliRaw(file, c.flags)) << c.flags;
  }

  const std::string wavFile = scratch("mix.wav");
  ASSERT_EQ(cli("mix " + file + " --rate 22050 --depth 16 -o " + wavFile), 0);
  const std::string cliWav = readFile(wavFile);
  // With no third argument the mix is written unfinished, like the CLI run without --finish.
  auto wav = plinkwell::renderMixWav(*project, {22050, 16});
  ASSERT_TRUE(wav) << wav.error();
  EXPECT_EQ(std::string(wav->begin(), wav->end()), cliWav);
  const std::string text = readFile(file);
  uint8_t* bytes = nullptr;
  size_t size = 0;
  ASSERT_EQ(plinkwell_mix_wav_alloc(text.data(), text.size(), 22050, 16, &bytes, &size, nullptr), PLINKWELL_OK);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), size), cliWav);
  plinkwell_free(bytes);

  // Neither side names a rate or depth here, so the defaults of the CLI and of the library's
  // options must agree too.
  ASSERT_EQ(cli("mix " + file + " --finish --normalize -o " + wavFile), 0);
  const plinkwell::MixFinish normalize{0, true, {}};
  wav = plinkwell::renderMixWav(*project, {}, &normalize);
  ASSERT_TRUE(wav) << wav.error();
  EXPECT_EQ(std::string(wav->begin(), wav->end()), readFile(wavFile));
}

TEST_P(ProjectMix, TextRoundTripsAsTheStudioWritesIt) {
  // project-check --seed 1 draws the same layer ids as the library's reader.
  const std::string file = fixture(GetParam());
  const std::string out = scratch("check.json");
  ASSERT_EQ(cli("project-check " + file + " --lang en --seed 1", out), 0);
  auto project = plinkwell::Project::fromJson(readFile(file));
  ASSERT_TRUE(project) << project.error();
  EXPECT_EQ(project->toJson(), readFile(out));
  // Reading the written text back must keep the layer count and the exact mix.
  auto again = plinkwell::Project::fromJson(project->toJson());
  ASSERT_TRUE(again) << again.error();
  EXPECT_EQ(again->layerCount(), project->layerCount());
  EXPECT_EQ(interleavedBytes(plinkwell::renderMix(*again)), interleavedBytes(plinkwell::renderMix(*project)));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, ProjectMix, testing::Values("stereo.json", "mono.json"));

TEST(Project, RefusalsAreTheStudiosLine) {
  const std::string layers = readFile(fixture("mono.json"));
  // Wrong version, wrong app, cut-off JSON, a layer with only an id, arrays nested 40 deep, and no
  // text at all.
  for (const std::string& text : {std::string(R"({"app":"vq-plinkwell","version":2,"layers":[],"gain":0})"),
                                  std::string(R"({"app":"other","version":1,"layers":[]})"), std::string("{"),
                                  std::string(R"({"app":"vq-plinkwell","version":1,"layers":[{"id":"x"}]})"),
                                  std::string(40, '[') + std::string(40, ']'), std::string()}) {
    const std::string in = scratch("refused.json");
    const std::string err = scratch("refused.txt");
    std::ofstream(in, std::ios::binary) << text;
    // The language is fixed because the message is compared as English text. Status 2 marks a
    // refusal, so a crash doesn't pass for one.
    ASSERT_EQ(cli("mix " + in + " --lang en --raw -o " + scratch("refused.raw"), "/dev/null", err), 2) << text;
    std::string line = readFile(err);
    // pop_back() on an empty string is undefined, so this has to stop the test first.
    ASSERT_FALSE(line.empty());
    line.pop_back();  // the newline
    // rfind with position 0 can only match at the start, making this a prefix test.
    EXPECT_EQ(line.rfind("Could not open the project. ", 0), 0u) << line;

    auto project = plinkwell::Project::fromJson(text);
    ASSERT_FALSE(project);
    EXPECT_EQ(project.error(), line);
    EXPECT_EQ(plinkwell::renderMix(text).error(), line);
    char* error = nullptr;
    float* samples = nullptr;
    size_t frames = 0;
    int channels = 0;
    EXPECT_EQ(plinkwell_mix_alloc(text.data(), text.size(), &samples, &frames, &channels, &error),
              PLINKWELL_INVALID_INPUT);
    EXPECT_STREQ(error, line.c_str());
    // A refusal hands out no samples, so the message is all there is to free.
    EXPECT_EQ(samples, nullptr);
    plinkwell_free(error);
  }
}

TEST(Project, FinishRefusesASilentMixAndCopiesStayIndependent) {
  const std::string silent = R"({"app":"vq-plinkwell","version":1,"layers":[],"gain":0,"format":"stereo"})";
  auto empty = plinkwell::Project::fromJson(silent);
  ASSERT_TRUE(empty) << empty.error();
  EXPECT_EQ(plinkwell::renderMix(*empty).frames(), 1u);  // a mix is never shorter than one sample
  // The `{}` selects the overload that finishes the mix. That one can fail, whereas the plain mix
  // above accepts the same silent project.
  EXPECT_EQ(plinkwell::renderMix(*empty, {}).error(), "Nothing is audible in this mix. Check mute and solo.");
  // Passing a pointer, even to default settings, turns finishing on, and with it the refusal of
  // silence.
  const plinkwell::MixFinish level{};
  EXPECT_FALSE(plinkwell::renderMixWav(*empty, {}, &level));

  auto project = plinkwell::Project::fromJson(readFile(fixture("stereo.json")));
  ASSERT_TRUE(project);
  // A level that is not a number gives the same bytes as the default level.
  const plinkwell::MixFinish noNumber{std::nan(""), false, {}};
  EXPECT_EQ(interleavedBytes(*plinkwell::renderMix(*project, noNumber)),
            interleavedBytes(*plinkwell::renderMix(*project, plinkwell::MixFinish{})));
  // Copied before the move, so there is still something to compare the moved project with.
  plinkwell::Project copy = *project;
  plinkwell::Project moved = std::move(*project);
  EXPECT_EQ(project->layerCount(), 0u);  // moved from: empty but usable
  EXPECT_EQ(moved.toJson(), copy.toJson());
  // Overwriting the copy must leave `moved` with its three layers, which shows they share no
  // state.
  copy = *empty;
  EXPECT_EQ(copy.layerCount(), 0u);
  EXPECT_EQ(moved.layerCount(), 3u);
}

TEST(Project, MixesAndMixFilesOnManyThreadsGiveTheSameBits) {
  auto project = plinkwell::Project::fromJson(readFile(fixture("stereo.json")));
  ASSERT_TRUE(project);
  // Sized before the threads start, so the vector never reallocates and each thread writes only
  // its own element.
  std::vector<std::vector<uint8_t>> files(6);
  std::vector<std::thread> threads;
  // `i` is captured by value because the loop goes on changing it; the project is shared by
  // reference. Even indexes render at 32000 and odd ones at 44100, so different rates run side by
  // side.
  for (size_t i = 0; i < files.size(); ++i)
    threads.emplace_back([&, i] { files[i] = *plinkwell::renderMixWav(*project, {i % 2 ? 44100 : 32000, 16}); });
  for (auto& t : threads) t.join();
  // Compares with the first file of the same rate: files[4] with files[0], files[5] with files[1].
  for (size_t i = 2; i < files.size(); ++i) EXPECT_EQ(files[i], files[i % 2]);
}

}  // namespace
