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

// pkg-config cannot say "C++20 or later" without pinning one standard on the game, so the
// header says it instead (CMake's plinkwell::core asks for cxx_std_20, which allows later).
#if (defined(_MSVC_LANG) ? _MSVC_LANG : __cplusplus) < 202002L
#error "plinkwell.hpp needs C++20 or later (for example -std=c++20)"
#endif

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
  /// Reads recipe JSON as the studio and plinkwell-cli save it (at most 1 MiB of text), the
  /// fields of docs/recipe.schema.json. What each field may hold:
  /// - refused (an error naming the field): text that is not JSON or not an object; `kind` or
  ///   `voice` missing or not a key of the tables; `n` not a whole number from 1 to 320000;
  ///   `seed` not a whole number from 0 to 4294967295; `events` not a list of 1 to 40
  ///   objects; an event `start` below 0 or `curve` not above 0; an event `voice` not a voice
  ///   key; a missing `pitch`, `flavor` or member of `flavor` or of an event; any number that
  ///   is not finite, or text where a number belongs; a `format` that is not a whole number
  ///   from 1 to version().recipeFormat (a recipe of a newer format would render differently
  ///   here, so it is not read at all).
  /// - clamped into range, without an error: `pitch` to -30..30 semitones; `fx` attack 1..140,
  ///   release 1..380 (ms), sweep -200..240 (%), filter 120..18000 (Hz), bits 3..16, drive,
  ///   noise and echo 0..100; `flavor` edge, grit, decay 0..1, ratio 1..4.2, duty 0.1..0.8;
  ///   event start 0..0.997, end start + 0.003..1, from and to -36..40, level 0..1, curve
  ///   0.1..4; `editGainDb` -60..2.63 dB. So a pitch of 1e308 renders as 30.
  /// - filled in: a missing `fx`, or a missing member of it, takes the defaults of the schema.
  /// - ignored: members the format does not have; of a member given twice, all but the last.
  /// A recipe of format 1 need not say so: a missing `format` is 1. docs/recipe-format.md
  /// says the same at length.
  static Expected<Recipe> fromJson(std::string_view text);
  /// The same, and on success what the reader did not take as given is added to `warnings`,
  /// one line each naming the field: unknown members ("fx.reverb: unknown member, ignored"),
  /// members given twice ("n: given more than once; the last value is used") and clamped
  /// numbers ("pitch: 1e+308 is outside -30 to 30; 30 is used"). A strict caller refuses a
  /// recipe with warnings; a recipe the library or the studio wrote has none.
  static Expected<Recipe> fromJson(std::string_view text, std::vector<std::string>& warnings);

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
/// applies the studio's clamps, fallbacks and refusals (docs/project.schema.json and
/// docs/recipe-format.md give them; the ranges are the recipe's, with 16 events at most and
/// n clamped to 480..153600). A value type.
class Project {
 public:
  /// Reads project JSON as the studio saves it (at most 8 MiB of text), as its "Open
  /// arrangement" does. A refusal is the studio's status line in English, e.g.
  /// "Could not open the project. Unsupported project format.". Layer ids are drawn from a
  /// fixed sequence, so the same text always reads to the same project.
  static Expected<Project> fromJson(std::string_view text);
  /// The same, and on success what the reader did not take as given is added to `warnings`,
  /// one line each naming the field ("layers[0].offset: 9000 is outside 0 to 5000; 5000 is
  /// used"): members the file format does not have, members given twice, event voices that
  /// are not voice keys, automatic roles that do not fit the layer's name, numbers that were
  /// clamped or that are not numbers and took their fallback, a `format` that is neither
  /// "stereo" nor "mono". The clamps and fallbacks are those of docs/project.schema.json.
  static Expected<Project> fromJson(std::string_view text, std::vector<std::string>& warnings);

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
  /// Instead of both: the gain that brings the integrated loudness to this many LUFS (the
  /// studio offers -23, -18, -16 and -14), held so the true peak stays at or below -1 dBTP,
  /// within the same clamp. A value that is no finite number leaves the level at 0 dB.
  std::optional<double> loudnessLufs;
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

/// EBU R128 / ITU-R BS.1770 figures of a sound at 48000 Hz. Levels without value (silence)
/// are minus infinity.
struct Loudness {
  double integratedLufs = 0;    ///< programme loudness, gated
  double momentaryMaxLufs = 0;  ///< loudest 400 ms window
  double shortTermMaxLufs = 0;  ///< loudest 3 s window
  double truePeakDbtp = 0;      ///< peak of the 4x oversampled signal
  double samplePeakDbfs = 0;
  double rangeLu = 0;  ///< loudness range (EBU Tech 3342)
  /// Shorter than one 400 ms block: measured as followed by silence up to 400 ms, so that a
  /// short effect counts with its length.
  bool padded = false;
};

/// The loudness of a mono sound, counted as played from both speakers (as engines play mono
/// effects: 3.01 dB above the channel measured alone), or of a mix (both channels when
/// stereo). Every sound is measured as followed by silence up to a whole 100 ms step.
Loudness loudness(std::span<const float> mono);
Loudness loudness(const Audio& audio);

/// A WAV export setting.
struct WavSettings {
  int rate = 48000;  ///< 8000, 11025, 22050, 32000, 44100, 48000 or 96000 Hz
  int depth = 24;    ///< 8, 16 or 24 (integer PCM) or 32 (IEEE float)
};

/// The bytes of a RIFF WAVE file of 48000 Hz samples, resampled to `settings.rate` and
/// written at `settings.depth`, each sample multiplied by `scale` first. PCM depths clamp
/// to -1..1 and write a NaN as 0 (silence; through the resampler, at rates other than 48000
/// Hz, a NaN also silences the output samples its filter reaches); float writes the values
/// as they are, NaN included; no dither. Errors: a setting outside the lists, a non-finite
/// scale, channels of different lengths, a file too long for RIFF (refused from the length
/// alone, before anything is allocated).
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

/// The English names of a purpose's 12 patterns, pattern 1 first (RecipeRequest::pattern
/// counts from 1); empty for an unknown purpose.
std::vector<std::string> patternNames(std::string_view purpose);

}  // namespace plinkwell
