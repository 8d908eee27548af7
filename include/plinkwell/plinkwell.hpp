// Plinkwell sound core, C++ interface.
//
// A game renders the recipes the studio saves instead of shipping WAV files:
//
//   #include <plinkwell/plinkwell.hpp>
//   auto recipe = plinkwell::Recipe::fromJson(text);
//   if (!recipe) return report(recipe.error());
//   std::vector<float> samples = plinkwell::render(*recipe);
//
// The contract:
// - Samples: 32-bit float, mono, 48000 Hz (`sampleRate`), normalised to a peak of 0.73
//   (plus the recipe's editor gain, at most 2.63 dB); a mix gives one or two channels of
//   the same length, left then right. WAV files are written at an export setting
//   (8000..96000 Hz, 8/16/24-bit PCM or 32-bit float) by `encodeWav`.
// - Determinism: a render is a pure function of the recipe. The per-sample maths of the
//   synthesizer (oscillators, envelopes, filters, saturation) is its own polynomials built
//   from IEEE +, -, *, /, so it gives the same bits on every platform this library builds
//   on; the few per-event and per-render set-up values (base frequency, filter coefficients,
//   the normalisation factor) use the C library's exp, exp2 and pow, which glibc and musl
//   compute to the same bits in practice. `version().sound` names the sound: it changes
//   only when some recipe renders different bits on purpose, and the test suite pins the
//   hashes of a golden list of renders. `version().recipeFormat` names the recipe format.
// - Threads: no global mutable state. Calls on different objects may run in parallel; one
//   object may be read (rendered, encoded) from several threads at once, as long as no
//   thread assigns to it meanwhile. Read-only tables are built on first use, thread-safely.
// - Allocation: results are returned in new std::vector / std::string values; nothing is
//   kept between calls but read-only tables (about 2.4 MB of resampling filters, built once
//   on the first WAV encode). The library is built without exceptions: it throws nothing, and
//   running out of memory terminates the program as std::vector's allocator does under
//   -fno-exceptions.
// - Errors are values: every call that can fail returns `Expected<T>`, holding either the
//   value or a one-line message in English that names the failing field
//   ("events[2].curve: expected a positive number"). Nothing here throws.
// - Nothing internal is reachable from this header: recipes and projects are opaque.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "plinkwell/version.h"

namespace plinkwell {

/// The one internal sample rate: every render and mix is at 48000 Hz.
inline constexpr int sampleRate = 48000;

struct Version {
  int major = 0;
  int minor = 0;
  int patch = 0;
  int recipeFormat = 0;   ///< the recipe JSON format; a reader accepts every format up to its own
  int sound = 0;          ///< changes whenever some recipe renders different bits
  const char* text = "";  ///< "major.minor.patch"
};

/// The version of the library that is linked, which may differ from PLINKWELL_VERSION_*
/// of the header that was compiled against.
Version version();

/// A value or the message of the failure. Never throws: reading the value of a failure is a
/// programming error, undefined as reading an empty std::optional is: test ok() first.
template <class T>
class Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}  // NOLINT: implicit by design
  static Expected failure(std::string message) {
    Expected e;
    e.error_ = std::move(message);
    return e;
  }
  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  const T& value() const& { return *value_; }
  T& value() & { return *value_; }
  T&& value() && { return std::move(*value_); }
  const T& operator*() const& { return *value_; }
  T& operator*() & { return *value_; }
  T&& operator*() && { return std::move(*value_); }
  const T* operator->() const { return &*value_; }
  T* operator->() { return &*value_; }
  /// Empty on success.
  const std::string& error() const { return error_; }

 private:
  Expected() = default;
  std::optional<T> value_;
  std::string error_;
};

/// A sound recipe (the studio's `patch`): purpose, voice, pitch, effects, length, events,
/// seed and timbre. A value type: copies are independent.
class Recipe {
 public:
  /// Reads recipe JSON as the studio and plinkwell-cli save it (at most 1 MiB of text).
  /// Every field is checked; missing `fx` members take their defaults.
  static Expected<Recipe> fromJson(std::string_view text);

  Recipe(const Recipe& other);
  Recipe(Recipe&& other) noexcept;
  Recipe& operator=(const Recipe& other);
  Recipe& operator=(Recipe&& other) noexcept;
  ~Recipe();

  /// The recipe as JSON text, two-space indented, fields in the studio's order.
  std::string toJson() const;
  std::string kind() const;   ///< purpose key, e.g. "jump"
  std::string voice() const;  ///< voice key, e.g. "pulse"
  uint32_t seed() const;
  int lengthSamples() const;  ///< samples at 48000 Hz

  /// The library's own record; incomplete here, so nothing outside the library can reach it.
  struct Impl;
  explicit Recipe(std::unique_ptr<Impl> impl);
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

/// Renders a recipe: lengthSamples() mono samples at 48000 Hz. Cannot fail.
std::vector<float> render(const Recipe& recipe);

/// Reads and renders recipe JSON in one call.
Expected<std::vector<float>> render(std::string_view recipeJson);

/// One or two channels of equal length at 48000 Hz.
struct Audio {
  std::vector<float> left;   ///< the only channel of a mono sound
  std::vector<float> right;  ///< empty unless stereo
  bool stereo = false;
  size_t frames() const { return left.size(); }
};

/// A layer project file (app "vq-plinkwell", version 1): up to 12 layers, each a recipe
/// with start, gain, pan and switches, plus the mix gain and the output format. Reading
/// applies the studio's clamps and refusals. A value type.
class Project {
 public:
  /// Reads project JSON as the studio saves it (at most 8 MiB of text), as its "Open
  /// arrangement" does. A refusal is the studio's status line in English, e.g.
  /// "Could not open the project. Unsupported project format.". Layer ids are drawn from a
  /// fixed sequence, so the same text always reads to the same project.
  static Expected<Project> fromJson(std::string_view text);

  Project(const Project& other);
  Project(Project&& other) noexcept;
  Project& operator=(const Project& other);
  Project& operator=(Project&& other) noexcept;
  ~Project();

  /// The project as the studio writes it ("Save layer arrangement").
  std::string toJson() const;
  size_t layerCount() const;
  bool stereo() const;  ///< the output format: "stereo" (two channels) or "mono" (one)

  /// The library's own record; incomplete here.
  struct Impl;
  explicit Project(std::unique_ptr<Impl> impl);
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

/// Finish's final level, applied to the whole mix after the layer mix.
struct MixFinish {
  /// The final gain in dB, clamped as the studio clamps it: -60 dB up to the gain that puts
  /// the peak at -0.1 dBFS (and at most +120 dB). A gain that is no finite number leaves
  /// the level at 0 dB.
  double gainDb = 0;
  /// Instead of gainDb: the gain that brings the peak to -1 dBFS, within the same clamp.
  bool normalize = false;
};

/// Mixes a project's layers as the studio's layer mix does (starts, gains, pans, mute and
/// solo, mix gain, anti-clipping trim, output format): two channels for a "stereo" project,
/// the mono fold-down for a "mono" one. Cannot fail once the project has been read.
Audio renderMix(const Project& project);

/// The same with Finish's level applied. Error: nothing is audible (no layers, or every
/// layer muted or silent): "Nothing is audible in this mix. Check mute and solo."
Expected<Audio> renderMix(const Project& project, const MixFinish& finish);

/// Reads and mixes project JSON in one call.
Expected<Audio> renderMix(std::string_view projectJson);

/// A WAV export setting.
struct WavSettings {
  int rate = 48000;  ///< 8000, 11025, 22050, 32000, 44100, 48000 or 96000 Hz
  int depth = 24;    ///< 8, 16 or 24 (integer PCM) or 32 (IEEE float)
};

/// The bytes of a RIFF WAVE file of 48000 Hz samples, resampled to `settings.rate` and
/// written at `settings.depth`, each sample multiplied by `scale` first. PCM depths clamp
/// to -1..1; float does not; no dither. Errors: a setting outside the lists, a non-finite
/// scale, channels of different lengths, a file too long for RIFF.
Expected<std::vector<uint8_t>> encodeWav(std::span<const float> mono, WavSettings settings = {}, double scale = 1);
Expected<std::vector<uint8_t>> encodeWav(const Audio& audio, WavSettings settings = {}, double scale = 1);

/// The WAV file of a project's mix (with Finish's level when `finish` is given), as the studio
/// exports it at `settings`.
Expected<std::vector<uint8_t>> renderMixWav(const Project& project, WavSettings settings = {},
                                            const MixFinish* finish = nullptr);

/// What to generate: a purpose and voice key, and either a pattern of the purpose's pattern
/// bank (1..12) or none, in which case the purpose's own generator runs (the eight classic
/// purposes; a derived purpose takes pattern seed mod 12 + 1).
struct RecipeRequest {
  std::string kind = "jump";
  std::string voice = "pulse";
  std::optional<int> pattern;  ///< 1..12
  uint32_t seed = 0;
  double pitch = 0;            ///< semitones, -30..30
  double lengthPercent = 100;  ///< percent of the purpose's length, 50..200
};

/// A new recipe; deterministic in the request. Errors name an unknown key or a value out of
/// range.
Expected<Recipe> generateRecipe(const RecipeRequest& request);

/// The 30 purpose keys and the 30 voice keys, in the studio's table order.
std::vector<std::string> purposeKeys();
std::vector<std::string> voiceKeys();

}  // namespace plinkwell
