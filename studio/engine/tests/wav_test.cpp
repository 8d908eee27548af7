/*
 * Encodes float buffers to WAV and checks the bytes in two ways. The in-memory tests read header
 * fields and samples back at fixed offsets and compare them with worked numbers, a plain
 * per-sample encoder and the output of `wave`. The reader tests share one set of files, written to
 * a temporary directory once per suite together with the resampled floats behind each file, and
 * compare those floats and settings with what sox and Python report. These tests only read the
 * shared list, so they can run in any order, and a missing tool makes them fail, not skip.
 */
#include "engine/wav/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/classic_patch.h"
#include "engine/numbers.h"
#include "engine/wav/export_settings.h"
#include "engine/wav/resample.h"
#include "reference_wav.h"

namespace plinkwell {
namespace {

using Bytes = std::vector<uint8_t>;

// Builds the value from the lowest byte up, so 44 AC 00 00 (hex) gives 44100. `count` may be at
// most 4, the width of the result. The access is bounds-checked: a file that is too short throws
// and fails the test.
uint32_t le(const Bytes& b, size_t at, int count) {
  uint32_t v = 0;
  for (int i = 0; i < count; ++i) v |= static_cast<uint32_t>(b.at(at + i)) << (8 * i);
  return v;
}
// Needs four bytes at `at`; unlike le() it does not check, so assert the size of the file first.
std::string tag(const Bytes& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

WavResult exportMono(std::span<const float> x, ExportSettings opts, double scale = 1) {
  const std::span<const float> ch[] = {x};
  return exportWav(ch, opts, scale);
}

// --- WAV layout ---

TEST(ExportWav, HeaderFieldsAndByteCounts) {
  // dataBytes is frames * channels * depth / 8, and riffBytes is the header less 8, plus the data,
  // plus a pad byte if the data is odd. Three mono 24-bit frames give 9 data bytes and 36 + 9 + 1
  // = 46. Away from 48 kHz the frame count follows the rate: 48 samples at 11025 Hz are 11.025
  // frames, written as 11.
  const struct {
    ExportSettings opts;
    size_t channels, samples;
    uint32_t frames, dataBytes, riffBytes;
  } cases[] = {
      {{48000, 24}, 1, 48000, 48000, 144000, 144036},  // 1 s at the default setting
      {{48000, 8}, 1, 1, 1, 1, 38},                    // odd data: pad byte counted by RIFF only
      {{48000, 24}, 1, 3, 3, 9, 46},                   // odd 24-bit mono
      {{48000, 24}, 1, 4, 4, 12, 48},                  // even 24-bit mono: no pad
      {{48000, 8}, 2, 1, 1, 2, 38},                    // stereo 8-bit is always even
      {{48000, 16}, 2, 5, 5, 20, 56},                  //
      {{48000, 32}, 2, 48000, 48000, 384000, 384050},  // float: 58-byte header
      {{48000, 32}, 1, 0, 0, 0, 50},                   // empty float file
      {{48000, 16}, 1, 0, 0, 0, 36},                   // empty data chunk at the native rate
      {{22050, 8}, 1, 0, 1, 1, 38},                    // one silent frame elsewhere
      {{44100, 16}, 1, 48000, 44100, 88200, 88236},    //
      {{8000, 8}, 1, 48000, 8000, 8000, 8036},         //
      {{96000, 32}, 1, 48000, 96000, 384000, 384050},  //
      {{11025, 8}, 1, 48, 11, 11, 48},                 // resampled to an odd length
      {{32000, 24}, 2, 4800, 3200, 19200, 19236},      //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(exportLabel(c.opts) + " x" + std::to_string(c.channels) + " " + std::to_string(c.samples));
    const std::vector<float> x = std::vector<float>(c.samples, 0.25f);
    // Both channels view the same buffer; first() then passes one or both of them on.
    const std::span<const float> ch[] = {x, x};
    const WavResult w = exportWav(std::span(ch).first(c.channels), c.opts);
    ASSERT_TRUE(w.ok()) << w.error;
    const Bytes& b = w.bytes;
    const bool isFloat = c.opts.depth == 32;
    // Integer files have 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header.
    // Float files have a fmt chunk two bytes longer and a 12-byte fact chunk, which makes 58.
    const size_t header = isFloat ? 58 : 44;
    const uint32_t frameBytes = static_cast<uint32_t>(c.channels) * static_cast<uint32_t>(c.opts.depth / 8);
    // Fatal on a mismatch because the checks below read at fixed offsets. The RIFF size leaves out
    // its own tag and size field, hence the 8.
    ASSERT_EQ(b.size(), c.riffBytes + 8u);
    EXPECT_EQ(b.size(), header + c.dataBytes + c.dataBytes % 2);
    EXPECT_EQ(tag(b, 0), "RIFF");
    EXPECT_EQ(le(b, 4, 4), c.riffBytes);
    EXPECT_EQ(tag(b, 8), "WAVE");
    EXPECT_EQ(tag(b, 12), "fmt ");
    EXPECT_EQ(le(b, 16, 4), isFloat ? 18u : 16u);
    EXPECT_EQ(le(b, 20, 2), isFloat ? 3u : 1u);
    EXPECT_EQ(le(b, 22, 2), c.channels);
    EXPECT_EQ(le(b, 24, 4), static_cast<uint32_t>(c.opts.rate));
    EXPECT_EQ(le(b, 28, 4), static_cast<uint32_t>(c.opts.rate) * frameBytes);
    EXPECT_EQ(le(b, 32, 2), frameBytes);
    EXPECT_EQ(le(b, 34, 2), static_cast<uint32_t>(c.opts.depth));
    if (isFloat) {
      // The two extra fmt bytes hold the length of a format extension, which is zero here.
      EXPECT_EQ(le(b, 36, 2), 0u);
      EXPECT_EQ(tag(b, 38), "fact");
      EXPECT_EQ(le(b, 42, 4), 4u);
      // The fact chunk counts frames, not single samples, so a stereo file has the same number
      // here as a mono one.
      EXPECT_EQ(le(b, 46, 4), c.frames);
      EXPECT_EQ(le(b, 46, 4), c.dataBytes / (4 * c.channels));
    }
    EXPECT_EQ(tag(b, header - 8), "data");
    EXPECT_EQ(le(b, header - 4, 4), c.dataBytes);
    if (c.dataBytes % 2) {
      EXPECT_EQ(b.back(), 0);
    }
  }
}

// Integer depths clamp to full scale and round halves upward. At 16 bits the factor is 32767 on
// both sides, so -1 becomes -32767, while 0.5 gives 16383.5 and then 16384, and -0.5 gives -16383.
// At 8 bits the value is x * 128 + 128, so 1.0 would reach 256 and is held at 255.
TEST(ExportWav, SampleConversionPerDepth) {
  // Written at 48 kHz so the samples reach the encoder untouched.
  const std::vector<float> x = {1.0f, -1.0f, 0.0f, 0.5f, -0.5f, 1.0f / 256, -1.0f / 256, 2.0f, -3.0f};
  const struct {
    int depth;
    std::vector<int64_t> expected;
  } cases[] = {
      // 8-bit: halves round toward +infinity, so -1/256 (127.5) becomes 128, not 127.
      {8, {255, 0, 128, 192, 64, 129, 128, 255, 0}},
      {16, {32767, -32767, 0, 16384, -16383, 128, -128, 32767, -32767}},
      {24, {8388607, -8388607, 0, 4194304, -4194303, 32768, -32768, 8388607, -8388607}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    const WavResult w = exportMono(x, {48000, c.depth});
    ASSERT_TRUE(w.ok());
    const int size = c.depth / 8;
    for (size_t i = 0; i < x.size(); ++i) {
      const uint32_t raw = le(w.bytes, 44 + i * size, size);
      // Sign-extends the raw bits of the signed depths: flipping the sign bit and subtracting its
      // weight turns 0x8001 into 1 - 32768 = -32767. 8-bit WAV samples are unsigned and stay as
      // read.
      const int64_t v = c.depth == 8 ? raw : (raw ^ (1u << (c.depth - 1))) - (int64_t{1} << (c.depth - 1));
      EXPECT_EQ(v, c.expected[i]) << "sample " << i;
    }
  }
  const WavResult f = exportMono(x, {48000, 32});
  ASSERT_TRUE(f.ok());
  for (size_t i = 0; i < x.size(); ++i) {
    float v;
    // Copied instead of read through a float pointer, since offset 58 is not a multiple of four.
    std::memcpy(&v, f.bytes.data() + 58 + 4 * i, 4);
    EXPECT_EQ(v, x[i]) << "float keeps values beyond full scale, sample " << i;
  }
}

// The data chunk byte for byte against one conversion per sample, for every depth, mono
// and stereo, across full scale, beyond it, at the rounding halves and on NaN and infinity.
TEST(ExportWav, DataEqualsThePlainPerSampleConversion) {
  // Dividing by 65534 puts neighbouring values half a 16-bit step apart, so odd `i` land on or
  // next to a rounding half; the ends reach about 1.07, past full scale. The right channel is the
  // left one reversed and quieter, so swapped or repeated channels show up.
  std::vector<float> left, right;
  for (int i = -70000; i <= 70000; ++i) left.push_back(static_cast<float>(i) / 65534.0f);
  for (float v : {0.5f / 32767, -0.5f / 32767, 0.5f / 128, -0.5f / 128, 1.5f / 8388607}) left.push_back(v);
  for (float v : {std::nanf(""), -std::nanf(""), INFINITY, -INFINITY, -0.0f}) left.push_back(v);
  for (size_t i = 0; i < left.size(); ++i) right.push_back(left[left.size() - 1 - i] * 0.7f);
  const std::span<const float> mono[] = {left}, stereo[] = {left, right};
  for (int depth : exportDepths) {
    for (const auto channels :
         {std::span<const std::span<const float>>(mono), std::span<const std::span<const float>>(stereo)}) {
      for (double scale : {1.0, 0.8}) {
        const WavResult w = exportWav(channels, {48000, depth}, scale);
        ASSERT_TRUE(w.ok());
        const std::vector<uint8_t> want = reference::wavData(channels, depth, scale);
        const size_t header = depth == 32 ? 58 : 44;
        // The file may be one byte longer than the data: the mono buffer has an odd number of
        // samples, so its 8-bit and 24-bit files end with a pad byte. The check also keeps
        // std::equal within the file.
        ASSERT_GE(w.bytes.size(), header + want.size());
        EXPECT_TRUE(std::equal(want.begin(), want.end(), w.bytes.begin() + static_cast<std::ptrdiff_t>(header)))
            << depth << " bits, " << channels.size() << " channels, scale " << scale;
      }
    }
  }
}

// Clamping has to come after the scale. 0.8 * 2 = 1.6 is held at 32767 in the 16-bit file but kept
// in the float one, and 0.5 * 0.5 * 32767 = 8191.75 rounds to 8192.
TEST(ExportWav, ScaleMultipliesBeforeConversion) {
  const std::vector<float> x = {0.5f, -0.5f, 0.8f};
  const WavResult half = exportMono(x, {48000, 16}, 0.5), loud = exportMono(x, {48000, 16}, 2.0);
  const WavResult floatLoud = exportMono(x, {48000, 32}, 2.0);
  ASSERT_TRUE(half.ok() && loud.ok() && floatLoud.ok());
  EXPECT_EQ(static_cast<int16_t>(le(half.bytes, 44, 2)), 8192);
  EXPECT_EQ(static_cast<int16_t>(le(half.bytes, 46, 2)), -8192);
  EXPECT_EQ(static_cast<int16_t>(le(loud.bytes, 44, 2)), 32767);
  EXPECT_EQ(static_cast<int16_t>(le(loud.bytes, 48, 2)), 32767);
  float v;
  std::memcpy(&v, floatLoud.bytes.data() + 58 + 8, 4);
  EXPECT_FLOAT_EQ(v, 1.6f);
}

// Converting NaN to an integer is undefined in C++, so the encoder must handle it before the cast.
// Silence is 128 at 8 bits, the middle of the unsigned range, and 0 at the signed depths.
TEST(ExportWav, NotANumberIsWrittenAsSilence) {
  const std::vector<float> x = {std::nanf("")};
  const struct {
    int depth;
    uint32_t raw;
  } cases[] = {{8, 128}, {16, 0}, {24, 0}};
  for (const auto& c : cases) {
    const WavResult w = exportMono(x, {48000, c.depth});
    ASSERT_TRUE(w.ok());
    EXPECT_EQ(le(w.bytes, 44, c.depth / 8), c.raw) << c.depth;
  }
}

// wave() takes bare samples and no settings, so this ties its fixed format to 48 kHz and 16 bits,
// header included.
TEST(ExportWav, NativeSixteenBitEqualsWave) {
  const Entry e = item(patch("jump", "saw", 2, 100, 99), 99, "Jump");
  const WavResult a = exportWav(e, {48000, 16}), b = wave(e.data);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.bytes, b.bytes);
  EXPECT_EQ(b.bytes.size(), 44 + 2 * e.data.size());
}

// At the native rate no samples means a bare 44-byte header. At any other rate tested here one
// silent frame comes out, so the 8-bit file is 44 + 1 + 1 pad byte = 46.
TEST(ExportWav, EntryWithoutSamplesGivesAValidFile) {
  const Entry empty{};
  const WavResult native = exportWav(empty, {48000, 24});
  ASSERT_TRUE(native.ok());
  EXPECT_EQ(native.bytes.size(), 44u);
  EXPECT_EQ(le(native.bytes, 40, 4), 0u);
  const WavResult other = exportWav(empty, {44100, 8});
  ASSERT_TRUE(other.ok());
  ASSERT_EQ(other.bytes.size(), 46u);
  EXPECT_EQ(other.bytes[44], 128) << "the one frame is silent";
}

// Covers a rate and depths outside the lists, channels of unequal length, no channels, three
// channels, and a scale that is NaN or infinite. Unequal lengths and a bad scale are tried both at
// 48 kHz and at another rate, so each must be refused with and without resampling. A refusal
// leaves no partial bytes.
TEST(ExportWav, RefusesBadInputWithAMessage) {
  const std::vector<float> a = std::vector<float>(10, 0.1f), b = std::vector<float>(12, 0.1f);
  const std::span<const float> one[] = {a}, mismatched[] = {a, b}, three[] = {a, a, a};
  const struct {
    std::span<const std::span<const float>> channels;
    ExportSettings opts;
    double scale;
  } cases[] = {
      {one, {44000, 16}, 1},        {one, {48000, 12}, 1},   {one, {48000, 0}, 1}, {mismatched, {48000, 16}, 1},
      {mismatched, {44100, 16}, 1}, {three, {48000, 16}, 1}, {{}, {48000, 16}, 1}, {one, {48000, 16}, std::nan("")},
      {one, {44100, 24}, INFINITY},
  };
  for (const auto& c : cases) {
    const WavResult w = exportWav(c.channels, c.opts, c.scale);
    EXPECT_FALSE(w.ok()) << exportLabel(c.opts);
    EXPECT_TRUE(w.bytes.empty());
  }
}

// --- real readers ---

std::string run(const std::string& command) {
  // The result is empty both when the shell cannot be started and when the command prints nothing.
  // The exit status is dropped, so callers must judge by the text.
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return out;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  pclose(pipe);
  return out;
}

// `tool` goes into the shell line unquoted, so pass a plain program name.
bool have(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// The channels in `samples` have equal length, so the size of the first one is the frame count the
// readers must report.
struct WrittenFile {
  std::string path;
  ExportSettings opts;
  size_t channels;
  std::vector<std::vector<float>> samples;  // what the encoder was given after resampling
};

// Every rate and depth, mono and stereo, from one real sound, written once for all readers.
class WavReaders : public testing::Test {
 protected:
  // Runs once before the first test of the suite and writes 7 rates * 4 depths * 2 channel counts
  // = 56 files. The process id in the directory name keeps test programs running at the same time
  // apart.
  static void SetUpTestSuite() {
    dir_ = std::filesystem::temp_directory_path() / ("plinkwell-wav-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir_);
    const Entry e = item(patch("coin", "pulse", 0, 100, 7), 7, "Coin");
    right_.resize(e.data.size());
    // An inverted, quieter copy, so that swapped channels cannot pass as correct.
    for (size_t i = 0; i < right_.size(); ++i) right_[i] = -0.6f * e.data[i];
    left_ = e.data;
    for (int r : exportRates) {
      for (int d : exportDepths) {
        for (size_t count : {1u, 2u}) {
          const std::span<const float> ch[] = {left_, right_};
          const auto channels = std::span(ch).first(count);
          WrittenFile f{
              (dir_ / (std::to_string(r) + "-" + std::to_string(d) + "-" + std::to_string(count) + ".wav")).string(),
              {r, d},
              count,
              {}};
          // The expected samples come from the same resampler at the same rate, so the reader
          // tests judge the encoding alone. They are copied into `f` because `resampled` ends with
          // this pass of the loop.
          const ResampledChannels resampled = resampleChannels(channels, r);
          for (auto c : resampled.channels()) f.samples.emplace_back(c.begin(), c.end());
          const WavResult w = exportWav(channels, f.opts);
          ASSERT_TRUE(w.ok()) << w.error;
          // The temporary stream closes at the end of this statement, so the file is complete
          // before a tool opens it.
          std::ofstream(f.path, std::ios::binary).write(reinterpret_cast<const char*>(w.bytes.data()), w.bytes.size());
          files_.push_back(std::move(f));
        }
      }
    }
  }
  // The error code overload keeps a failed removal from throwing. Clearing the list matters when
  // the suite is repeated in one process, because set-up appends to it.
  static void TearDownTestSuite() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
    files_.clear();
  }
  // Static because suite set-up has no test object; each test gets a new fixture object but sees
  // the same files.
  static inline std::filesystem::path dir_;
  static inline std::vector<float> left_, right_;
  static inline std::vector<WrittenFile> files_;
};

TEST_F(WavReaders, SoxReadsFormatAndLength) {
  ASSERT_TRUE(have("soxi")) << "soxi is not installed (Debian package sox)";
  for (const auto& f : files_) {
    SCOPED_TRACE(f.path);
    const std::string q = "'" + f.path + "'";
    // Each soxi call prints one line, in the order read below. A failing call stops the chain, and
    // the fields after it then fail their checks.
    std::istringstream info(run("soxi -c " + q + " && soxi -r " + q + " && soxi -b " + q + " && soxi -s " + q +
                                " && soxi -e " + q + " 2>&1"));
    size_t channels = 0, samples = 0;
    int sampleRate = 0, bits = 0;
    std::string encoding;
    // Skipping the newline after the last number lets getline take the encoding name, which
    // contains spaces.
    info >> channels >> sampleRate >> bits >> samples >> std::ws;
    std::getline(info, encoding);
    EXPECT_EQ(channels, f.channels);
    EXPECT_EQ(sampleRate, f.opts.rate);
    EXPECT_EQ(bits, f.opts.depth);
    EXPECT_EQ(samples, f.samples[0].size());
    EXPECT_EQ(encoding, f.opts.depth == 32  ? "Floating Point PCM"
                        : f.opts.depth == 8 ? "Unsigned Integer PCM"
                                            : "Signed Integer PCM");
  }
}

TEST_F(WavReaders, SoxDecodesTheSamplesWritten) {
  ASSERT_TRUE(have("sox")) << "sox is not installed (Debian package sox)";
  for (const auto& f : files_) {
    SCOPED_TRACE(f.path);
    const bool isFloat = f.opts.depth == 32;
    // Asking for 32-bit little-endian output gives every depth four bytes per sample, interleaved
    // by channel, so one offset formula serves all files.
    const std::string raw =
        run("sox -V1 '" + f.path + "' -t raw -e " + (isFloat ? "floating-point" : "signed") + " -b 32 -L -");
    const size_t frames = f.samples[0].size();
    ASSERT_EQ(raw.size(), 4 * frames * f.channels);
    for (size_t i = 0; i < frames; ++i) {
      for (size_t c = 0; c < f.channels; ++c) {
        const char* at = raw.data() + 4 * (i * f.channels + c);
        const double x = f.samples[c][i];
        if (isFloat) {
          float v;
          std::memcpy(&v, at, 4);
          ASSERT_NEAR(v, x, 1e-6) << "frame " << i << " channel " << c;
          continue;
        }
        int32_t v;
        std::memcpy(&v, at, 4);
        // sox widens every integer depth to 32 bits by shifting it to the top.
        const double y = clamp(x, -1, 1);
        // 0.5 shows the common scale: at 8 bits it is (192 - 128) << 24 and at 16 bits 16384 <<
        // 16, both 1073741824. The 8-bit branch takes off the unsigned midpoint before shifting.
        const int64_t expected = f.opts.depth == 8    ? (static_cast<int64_t>(roundHalfUp(y * 128 + 128)) - 128) << 24
                                 : f.opts.depth == 16 ? static_cast<int64_t>(roundHalfUp(y * 32767)) << 16
                                                      : static_cast<int64_t>(roundHalfUp(y * 8388607)) << 8;
        ASSERT_EQ(v, expected) << "frame " << i << " channel " << c;
      }
    }
  }
}

TEST_F(WavReaders, PythonReadsFormatAndLength) {
  ASSERT_TRUE(have("python3")) << "python3 is not installed (Debian package python3)";
  // The wave module reads integer PCM only; float files are walked chunk by chunk.
  const char* script = R"PY(
import struct, sys, wave
for path in sys.argv[1:]:
    data = open(path, 'rb').read()
    fmt = struct.unpack_from('<H', data, 20)[0]
    if fmt == 1:
        with wave.open(path, 'rb') as w:
            n = w.getnframes()
            frames = w.readframes(n)
            ok = len(frames) == n * w.getnchannels() * w.getsampwidth()
            print(path, w.getnchannels(), w.getframerate(), 8 * w.getsampwidth(), n, int(ok))
    else:
        at, chunks = 12, {}
        while at + 8 <= len(data):
            cid, size = struct.unpack_from('<4sI', data, at)
            chunks[cid] = (at + 8, size)
            at += 8 + size + (size & 1)
        f, _ = chunks[b'fmt ']
        ch, rate, _, align, bits = struct.unpack_from('<HIIHH', data, f + 2)
        fact = struct.unpack_from('<I', data, chunks[b'fact'][0])[0]
        size = chunks[b'data'][1]
        ok = fact * align == size and at == len(data)
        print(path, ch, rate, bits, fact, int(ok))
)PY";
  // The script travels in an environment variable, which the shell expands as one argument, so its
  // quotes and line breaks need no escaping. It must be set before run() starts the shell, which
  // inherits it.
  std::string command = "python3 -c \"$PLINKWELL_SCRIPT\"";
  for (const auto& f : files_) command += " '" + f.path + "'";
  setenv("PLINKWELL_SCRIPT", script, 1);
  std::istringstream out(run(command + " 2>&1"));
  for (const auto& f : files_) {
    SCOPED_TRACE(f.path);
    std::string path;
    size_t channels = 0, frames = 0;
    int sampleRate = 0, bits = 0, ok = 0;
    // One line per file, in the order of the arguments. A Python traceback arrives in the same
    // stream, breaks the parse and is printed by the failure message.
    ASSERT_TRUE(out >> path >> channels >> sampleRate >> bits >> frames >> ok) << out.str();
    EXPECT_EQ(path, f.path);
    EXPECT_EQ(channels, f.channels);
    EXPECT_EQ(sampleRate, f.opts.rate);
    EXPECT_EQ(bits, f.opts.depth);
    EXPECT_EQ(frames, f.samples[0].size());
    // For integer files this means the frames read fill the length the header promises. For float
    // files the fact count must match the data size, and the chunks, pad bytes included, must end
    // exactly at the end of the file.
    EXPECT_EQ(ok, 1);
  }
}

}  // namespace
}  // namespace plinkwell
