// The C interface over the C++ one: copies results into malloc'ed buffers, errors into
// malloc'ed messages.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "library/impl.h"
#include "plinkwell/plinkwell_c.h"

namespace {

// Hands the status back so callers can return it in one expression. If the message cannot be
// allocated, *error becomes NULL and the status still tells the failure; the copy includes the
// terminator and is the caller's to release with plinkwell_free.
plinkwell_status report(char** error, plinkwell_status status, const std::string& message) {
  if (error) {
    char* copy = static_cast<char*>(std::malloc(message.size() + 1));
    if (copy) std::memcpy(copy, message.c_str(), message.size() + 1);
    *error = copy;
  }
  return status;
}

// Clears *error on success, so a caller may test or free the pointer without having set it
// beforehand.
plinkwell_status succeed(char** error) {
  if (error) *error = nullptr;
  return PLINKWELL_OK;
}

// Copies bytes with memcpy, so T must be trivially copyable. At least one byte is requested, which
// makes a NULL result mean allocation failure and nothing else; callers rely on that to report
// PLINKWELL_OUT_OF_MEMORY.
template <class T>
T* copyOut(const T* data, size_t count) {
  // malloc(0) may return NULL; callers still get a pointer they can free.
  T* out = static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
  // An empty vector's data() may be null, which memcpy does not accept even for zero bytes.
  if (out && count) std::memcpy(out, data, count * sizeof(T));
  return out;
}

// The view borrows the caller's bytes and carries their length, so the JSON needs no terminator
// but must stay alive during the call.
std::string_view text(const char* json, size_t length) { return {json, length}; }

/// Frames left, right for stereo; the one channel for mono.
std::vector<float> interleaved(const plinkwell::Audio& audio) {
  // Mono needs no reordering, so frames and floats are the same count here; stereo has twice as
  // many floats as frames.
  if (!audio.stereo) return audio.left;
  std::vector<float> frames(audio.frames() * 2);
  // Frame i lands at 2i and 2i + 1: three stereo frames fill six floats, with frame 1 at positions
  // 2 and 3.
  for (size_t i = 0; i < audio.frames(); ++i) {
    frames[i * 2] = audio.left[i];
    frames[i * 2 + 1] = audio.right[i];
  }
  return frames;
}

/// The lines joined by newlines in a new buffer, or NULL when there are none.
plinkwell_status warningsOut(const std::vector<std::string>& lines, char** warnings, char** error) {
  *warnings = nullptr;
  // No warnings is a success with *warnings left NULL, not an empty string.
  if (lines.empty()) return succeed(error);
  std::string joined;
  // The separator goes in front of a line once there is text before it, so "a" and "b" become
  // "a\nb" with no trailing newline.
  for (const std::string& line : lines) joined.append(joined.empty() ? "" : "\n").append(line);
  *warnings = copyOut(joined.c_str(), joined.size() + 1);
  if (!*warnings) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  return succeed(error);
}

/// Reads a recipe or project text for its warnings alone.
template <class Record>
plinkwell_status check(const char* json, size_t length, char** warnings, char** error, const char* required) {
  // The message comes from the caller because this template serves both recipes and projects,
  // whose parameters have different names.
  if (!json || !warnings) return report(error, PLINKWELL_INVALID_ARGUMENT, required);
  std::vector<std::string> lines;
  auto read = Record::fromJson(text(json, length), lines);
  // A failed read returns before warningsOut, so warnings gathered up to then are discarded and
  // *warnings is not written.
  if (!read) return report(error, PLINKWELL_INVALID_INPUT, read.error());
  return warningsOut(lines, warnings, error);
}

/// The project's mix, with Finish's level when `finish` is given.
plinkwell::Expected<plinkwell::Audio> mixOf(std::string_view json, const plinkwell::MixFinish* finish) {
  // Both a project that does not parse and a finish that finds nothing audible come back as
  // failures here, and the callers report either as PLINKWELL_INVALID_INPUT.
  auto project = plinkwell::Project::fromJson(json);
  if (!project) return plinkwell::Expected<plinkwell::Audio>::failure(project.error());
  if (finish) return plinkwell::renderMix(*project, *finish);
  return plinkwell::renderMix(*project);
}

// Fills a buffer the caller owns. Nothing is kept between calls, so asking for the size first and
// then for the samples renders the mix twice.
plinkwell_status mixInto(std::string_view json, const plinkwell::MixFinish* finish, float* samples, size_t capacity,
                         size_t* frames, int* channels, char** error) {
  auto audio = mixOf(json, finish);
  if (!audio) return report(error, PLINKWELL_INVALID_INPUT, audio.error());
  const std::vector<float> mixed = interleaved(*audio);
  const int width = audio->stereo ? 2 : 1;
  *frames = audio->frames();
  *channels = width;
  // *frames and *channels are already set at this point, so a call with a null buffer works as a
  // size query. Capacity counts floats, not frames: 1000 stereo frames need 2000.
  if (!samples || capacity < mixed.size())
    return report(
        error, PLINKWELL_BUFFER_TOO_SMALL,
        "the buffer holds " + std::to_string(capacity) + " floats; the mix needs " + std::to_string(mixed.size()));
  std::memcpy(samples, mixed.data(), mixed.size() * sizeof(float));
  return succeed(error);
}

// Renders once and hands over a new buffer of frames times channels floats, to be released with
// plinkwell_free. The outputs are written only after the copy succeeds, so on failure they keep
// whatever the caller had in them.
plinkwell_status mixAlloc(std::string_view json, const plinkwell::MixFinish* finish, float** samples, size_t* frames,
                          int* channels, char** error) {
  auto audio = mixOf(json, finish);
  if (!audio) return report(error, PLINKWELL_INVALID_INPUT, audio.error());
  const std::vector<float> mixed = interleaved(*audio);
  float* out = copyOut(mixed.data(), mixed.size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *samples = out;
  *frames = audio->frames();
  *channels = audio->stereo ? 2 : 1;
  return succeed(error);
}

// The settings are first looked at by encodeWav, after the project has been read and mixed. A call
// with both a broken project and a bad rate therefore reports PLINKWELL_INVALID_INPUT.
plinkwell_status mixWavAlloc(std::string_view json, const plinkwell::MixFinish* finish, int rate, int depth,
                             uint8_t** bytes, size_t* size, char** error) {
  auto project = plinkwell::Project::fromJson(json);
  if (!project) return report(error, PLINKWELL_INVALID_INPUT, project.error());
  const plinkwell::WavSettings settings{rate, depth};
  // renderMixWav's steps, apart: nothing audible is the project's fault, not the setting's.
  auto audio = finish ? plinkwell::renderMix(*project, *finish) : plinkwell::renderMix(*project);
  if (!audio) return report(error, PLINKWELL_INVALID_INPUT, audio.error());
  auto wav = plinkwell::encodeWav(*audio, settings);
  if (!wav) return report(error, PLINKWELL_INVALID_ARGUMENT, wav.error());
  uint8_t* out = copyOut(wav->data(), wav->size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *bytes = out;
  *size = wav->size();
  return succeed(error);
}

/// Keys and names handed out as static C strings: built once, never changed.
const std::vector<std::string>& purposes() {
  // A local static is initialised once even when threads race on the first call, and the vector is
  // not touched afterwards, so the c_str() pointers given to C callers stay valid until the
  // program exits.
  static const std::vector<std::string> keys = plinkwell::purposeKeys();
  return keys;
}
const std::vector<std::string>& voices() {
  static const std::vector<std::string> keys = plinkwell::voiceKeys();
  return keys;
}
// The outer index follows purposes(), so names[i] belongs to purposes()[i]; plinkwell_pattern_name
// depends on that pairing.
const std::vector<std::vector<std::string>>& patternNames() {
  static const std::vector<std::vector<std::string>> names = [] {
    std::vector<std::vector<std::string>> all;
    // The qualified call reaches the library's function that takes a kind, not the cached one
    // being defined here.
    for (const std::string& kind : purposes()) all.push_back(plinkwell::patternNames(kind));
    return all;
  }();
  return names;
}

}  // namespace

extern "C" {

const char* plinkwell_version(void) { return PLINKWELL_VERSION_TEXT; }
int plinkwell_recipe_format(void) { return PLINKWELL_RECIPE_FORMAT; }
int plinkwell_sound_version(void) { return PLINKWELL_SOUND_VERSION; }

// Renders into the caller's buffer. *count is set before the capacity check, so a first call with
// null samples learns the size and a second one, which renders again, fetches the data.
plinkwell_status plinkwell_render(const char* recipe_json, size_t json_length, float* samples, size_t capacity,
                                  size_t* count, char** error) {
  if (!recipe_json || !count) return report(error, PLINKWELL_INVALID_ARGUMENT, "recipe_json and count are required");
  auto rendered = plinkwell::render(text(recipe_json, json_length));
  if (!rendered) return report(error, PLINKWELL_INVALID_INPUT, rendered.error());
  *count = rendered->size();
  if (!samples || capacity < rendered->size())
    return report(error, PLINKWELL_BUFFER_TOO_SMALL,
                  "the buffer holds " + std::to_string(capacity) + " samples; the render needs " +
                      std::to_string(rendered->size()));
  // An empty render succeeds with any non-null buffer, even at capacity 0, and copies nothing.
  if (!rendered->empty()) std::memcpy(samples, rendered->data(), rendered->size() * sizeof(float));
  return succeed(error);
}

// Spares the caller the sizing call: one render, copied to a buffer to release with
// plinkwell_free. Here samples is where the new pointer goes, so unlike in plinkwell_render it may
// not be null.
plinkwell_status plinkwell_render_alloc(const char* recipe_json, size_t json_length, float** samples, size_t* count,
                                        char** error) {
  if (!recipe_json || !samples || !count)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "recipe_json, samples and count are required");
  auto rendered = plinkwell::render(text(recipe_json, json_length));
  if (!rendered) return report(error, PLINKWELL_INVALID_INPUT, rendered.error());
  float* out = copyOut(rendered->data(), rendered->size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *samples = out;
  *count = rendered->size();
  return succeed(error);
}

plinkwell_status plinkwell_mix(const char* project_json, size_t json_length, float* samples, size_t capacity,
                               size_t* frames, int* channels, char** error) {
  // samples is left out of this check on purpose, since mixInto treats a null buffer as a request
  // for the size.
  if (!project_json || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, frames and channels are required");
  // The null finish selects the plain mix, which applies no Finish gain and does not refuse a
  // silent project.
  return mixInto(text(project_json, json_length), nullptr, samples, capacity, frames, channels, error);
}

plinkwell_status plinkwell_mix_alloc(const char* project_json, size_t json_length, float** samples, size_t* frames,
                                     int* channels, char** error) {
  if (!project_json || !samples || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, samples, frames and channels are required");
  return mixAlloc(text(project_json, json_length), nullptr, samples, frames, channels, error);
}

plinkwell_status plinkwell_mix_wav_alloc(const char* project_json, size_t json_length, int rate, int depth,
                                         uint8_t** bytes, size_t* size, char** error) {
  if (!project_json || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, bytes and size are required");
  return mixWavAlloc(text(project_json, json_length), nullptr, rate, depth, bytes, size, error);
}

// With normalize nonzero the gain is worked out from the mix's peak and gain_db has no effect;
// with zero, gain_db is the requested gain. A project with nothing audible is refused in both
// cases.
plinkwell_status plinkwell_mix_finished(const char* project_json, size_t json_length, double gain_db, int normalize,
                                        float* samples, size_t capacity, size_t* frames, int* channels, char** error) {
  if (!project_json || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, frames and channels are required");
  // The empty last member means no loudness target, which would otherwise take precedence over
  // both gain_db and normalize.
  const plinkwell::MixFinish finish{gain_db, normalize != 0, std::nullopt};
  return mixInto(text(project_json, json_length), &finish, samples, capacity, frames, channels, error);
}

plinkwell_status plinkwell_mix_finished_alloc(const char* project_json, size_t json_length, double gain_db,
                                              int normalize, float** samples, size_t* frames, int* channels,
                                              char** error) {
  if (!project_json || !samples || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, samples, frames and channels are required");
  // finish lives on this stack frame and is passed by address, which works because mixAlloc uses
  // it only until it returns.
  const plinkwell::MixFinish finish{gain_db, normalize != 0, std::nullopt};
  return mixAlloc(text(project_json, json_length), &finish, samples, frames, channels, error);
}

// Applies the same gain or normalize choice as plinkwell_mix_finished, then encodes, so it can
// fail for the project as PLINKWELL_INVALID_INPUT or for rate and depth as
// PLINKWELL_INVALID_ARGUMENT.
plinkwell_status plinkwell_mix_finished_wav_alloc(const char* project_json, size_t json_length, double gain_db,
                                                  int normalize, int rate, int depth, uint8_t** bytes, size_t* size,
                                                  char** error) {
  if (!project_json || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, bytes and size are required");
  const plinkwell::MixFinish finish{gain_db, normalize != 0, std::nullopt};
  return mixWavAlloc(text(project_json, json_length), &finish, rate, depth, bytes, size, error);
}

plinkwell_status plinkwell_measure_loudness(const float* samples, size_t frames, int channels, plinkwell_loudness* out,
                                            char** error) {
  // Null samples are accepted when frames is 0, so an empty buffer can be measured.
  if ((!samples && frames) || !out) return report(error, PLINKWELL_INVALID_ARGUMENT, "samples and out are required");
  if (channels != 1 && channels != 2) return report(error, PLINKWELL_INVALID_ARGUMENT, "channels: expected 1 or 2");
  plinkwell::Loudness figures;
  if (channels == 1) {
    // Mono is measured in place through a view, while stereo must first be split, because the
    // library takes its two channels as separate vectors.
    figures = plinkwell::loudness(std::span<const float>(samples, frames));
  } else {
    plinkwell::Audio audio;
    audio.stereo = true;
    audio.left.resize(frames);
    audio.right.resize(frames);
    // samples must hold 2 * frames floats here, since frames counts left and right pairs.
    for (size_t i = 0; i < frames; ++i) {
      audio.left[i] = samples[2 * i];
      audio.right[i] = samples[2 * i + 1];
    }
    figures = plinkwell::loudness(audio);
  }
  *out = plinkwell_loudness{figures.integratedLufs, figures.momentaryMaxLufs, figures.shortTermMaxLufs,
                            figures.truePeakDbtp,   figures.samplePeakDbfs,   figures.rangeLu,
                            figures.padded ? 1 : 0};
  return succeed(error);
}

plinkwell_status plinkwell_mix_loudness_alloc(const char* project_json, size_t json_length, double target_lufs,
                                              float** samples, size_t* frames, int* channels, char** error) {
  if (!project_json || !samples || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, samples, frames and channels are required");
  // gain_db and normalize have no counterpart in this call: the loudness target is examined first,
  // and when set it decides the level alone. The true-peak ceiling may hold the result below the
  // target, and a NaN target leaves the mix unchanged; both still return PLINKWELL_OK.
  plinkwell::MixFinish finish;
  finish.loudnessLufs = target_lufs;
  return mixAlloc(text(project_json, json_length), &finish, samples, frames, channels, error);
}

// Encodes samples the caller already has. Argument checks come first, then the size refusal, then
// allocation, so the cheap answers are given before memory is requested.
plinkwell_status plinkwell_wav_alloc(const float* samples, size_t frames, int channels, int rate, int depth,
                                     uint8_t** bytes, size_t* size, char** error) {
  if ((!samples && frames) || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "samples, bytes and size are required");
  if (channels != 1 && channels != 2) return report(error, PLINKWELL_INVALID_ARGUMENT, "channels: expected 1 or 2");
  const plinkwell::WavSettings settings{rate, depth};
  // Checked before the frames are even read, so a count no file can hold costs nothing.
  if (auto refusal = plinkwell::wavSizeRefusal(frames, channels, settings))
    return report(error, PLINKWELL_INVALID_ARGUMENT, *refusal);
  // Only a placeholder to declare the variable ahead of the branches; both of them overwrite it.
  plinkwell::Expected<std::vector<uint8_t>> wav = plinkwell::Expected<std::vector<uint8_t>>::failure("");
  if (channels == 1) {
    // The encoder takes a list of channel views, so the single view is passed as a list of one and
    // the samples are not copied.
    const std::span<const float> mono(samples, frames);
    wav = plinkwell::encodeWavChannels(std::span(&mono, 1), settings);
  } else {
    // The two channels apart, in buffers whose failure is an answer rather than the end.
    const auto channel = [frames] {
      // The deleter must be std::free to match malloc, and it releases both channels on the early
      // return as well as at the end of the branch. Asking for one byte at zero frames keeps a
      // null pointer meaning failure.
      return std::unique_ptr<float, decltype(&std::free)>(
          static_cast<float*>(std::malloc(frames ? frames * sizeof(float) : 1)), &std::free);
    };
    const auto left = channel(), right = channel();
    if (!left || !right) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
    for (size_t i = 0; i < frames; ++i) {
      left.get()[i] = samples[i * 2];
      right.get()[i] = samples[i * 2 + 1];
    }
    // These are views into left and right, which therefore have to outlive the encode call below.
    const std::span<const float> both[2] = {{left.get(), frames}, {right.get(), frames}};
    wav = plinkwell::encodeWavChannels(both, settings);
  }
  if (!wav) return report(error, PLINKWELL_INVALID_ARGUMENT, wav.error());
  uint8_t* out = copyOut(wav->data(), wav->size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *bytes = out;
  *size = wav->size();
  return succeed(error);
}

plinkwell_status plinkwell_render_wav_alloc(const char* recipe_json, size_t json_length, int rate, int depth,
                                            uint8_t** bytes, size_t* size, char** error) {
  if (!recipe_json || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "recipe_json, bytes and size are required");
  auto rendered = plinkwell::render(text(recipe_json, json_length));
  if (!rendered) return report(error, PLINKWELL_INVALID_INPUT, rendered.error());
  // A render has one channel, so the mono path of plinkwell_wav_alloc applies, and that call also
  // sets the outputs and the error. Bad rate or depth surfaces there, after the render is done.
  return plinkwell_wav_alloc(rendered->data(), rendered->size(), 1, rate, depth, bytes, size, error);
}

// Unlike the calls that read JSON, a refusal here is PLINKWELL_INVALID_ARGUMENT, because the
// request is built from the arguments themselves.
plinkwell_status plinkwell_generate(const char* kind, const char* voice, int pattern, uint32_t seed, double pitch,
                                    double length_percent, char** recipe_json, size_t* json_length, char** error) {
  if (!kind || !voice || !recipe_json)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "kind, voice and recipe_json are required");
  plinkwell::RecipeRequest request{kind, voice, std::nullopt, seed, pitch, length_percent};
  // Pattern 0 stands for no choice and leaves the member empty; other values, negative ones
  // included, go to generateRecipe to judge.
  if (pattern != 0) request.pattern = pattern;
  auto recipe = plinkwell::generateRecipe(request);
  if (!recipe) return report(error, PLINKWELL_INVALID_ARGUMENT, recipe.error());
  const std::string json = recipe->toJson();
  char* out = copyOut(json.c_str(), json.size() + 1);
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *recipe_json = out;
  // json_length is optional and excludes the terminator that was copied with the text.
  if (json_length) *json_length = json.size();
  return succeed(error);
}

size_t plinkwell_purpose_count(void) { return purposes().size(); }
// Returns NULL past the end, so callers can also loop until NULL. The string belongs to the
// library and must not go to plinkwell_free.
const char* plinkwell_purpose_key(size_t index) {
  return index < purposes().size() ? purposes()[index].c_str() : nullptr;
}
size_t plinkwell_voice_count(void) { return voices().size(); }
const char* plinkwell_voice_key(size_t index) { return index < voices().size() ? voices()[index].c_str() : nullptr; }

const char* plinkwell_pattern_name(const char* kind, int pattern) {
  // Patterns count from 1, so pattern 1 reads index 0 and 12 reads index 11. The range is checked
  // before the subtraction, and the lookup relies on each kind having at least 12 names.
  if (!kind || pattern < 1 || pattern > 12) return nullptr;
  // Compares std::string with the C string by content; a kind not in the list falls out of the
  // loop to NULL.
  for (size_t i = 0; i < purposes().size(); ++i)
    if (purposes()[i] == kind) return patternNames()[i][static_cast<size_t>(pattern - 1)].c_str();
  return nullptr;
}

plinkwell_status plinkwell_check_recipe(const char* recipe_json, size_t json_length, char** warnings, char** error) {
  return check<plinkwell::Recipe>(recipe_json, json_length, warnings, error, "recipe_json and warnings are required");
}

plinkwell_status plinkwell_check_project(const char* project_json, size_t json_length, char** warnings, char** error) {
  return check<plinkwell::Project>(project_json, json_length, warnings, error,
                                   "project_json and warnings are required");
}

// Takes an int rather than the enum, so a value outside the listed ones is legal and gets the text
// after the switch.
const char* plinkwell_status_text(int status) {
  switch (status) {
    case PLINKWELL_OK:
      return "success";
    case PLINKWELL_INVALID_ARGUMENT:
      return "invalid argument";
    case PLINKWELL_INVALID_INPUT:
      return "the JSON text is not a valid recipe or project";
    case PLINKWELL_BUFFER_TOO_SMALL:
      return "the buffer is too small";
    case PLINKWELL_OUT_OF_MEMORY:
      return "out of memory";
    case PLINKWELL_UNSUPPORTED:
      return "not supported by this build";
  }
  return "unknown status";
}

// Buffers and messages come from this library's malloc, so they must be released by its free,
// which may differ from the caller's on platforms with several C runtimes. NULL is accepted.
void plinkwell_free(void* pointer) { std::free(pointer); }

}  // extern "C"
