// The C interface over the C++ one: copies results into malloc'ed buffers, errors into
// malloc'ed messages.
#include <cstdlib>
#include <cstring>
#include <memory>

#include "library/impl.h"
#include "plinkwell/plinkwell_c.h"

namespace {

plinkwell_status report(char** error, plinkwell_status status, const std::string& message) {
  if (error) {
    char* copy = static_cast<char*>(std::malloc(message.size() + 1));
    if (copy) std::memcpy(copy, message.c_str(), message.size() + 1);
    *error = copy;
  }
  return status;
}

plinkwell_status succeed(char** error) {
  if (error) *error = nullptr;
  return PLINKWELL_OK;
}

template <class T>
T* copyOut(const T* data, size_t count) {
  // malloc(0) may return NULL; callers still get a pointer they can free.
  T* out = static_cast<T*>(std::malloc(count ? count * sizeof(T) : 1));
  if (out && count) std::memcpy(out, data, count * sizeof(T));
  return out;
}

std::string_view text(const char* json, size_t length) { return {json, length}; }

/// Frames left, right for stereo; the one channel for mono.
std::vector<float> interleaved(const plinkwell::Audio& audio) {
  if (!audio.stereo) return audio.left;
  std::vector<float> frames(audio.frames() * 2);
  for (size_t i = 0; i < audio.frames(); ++i) {
    frames[i * 2] = audio.left[i];
    frames[i * 2 + 1] = audio.right[i];
  }
  return frames;
}

}  // namespace

extern "C" {

const char* plinkwell_version(void) { return PLINKWELL_VERSION_TEXT; }
int plinkwell_recipe_format(void) { return PLINKWELL_RECIPE_FORMAT; }
int plinkwell_sound_version(void) { return PLINKWELL_SOUND_VERSION; }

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
  if (!rendered->empty()) std::memcpy(samples, rendered->data(), rendered->size() * sizeof(float));
  return succeed(error);
}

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
  if (!project_json || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, frames and channels are required");
  auto project = plinkwell::Project::fromJson(text(project_json, json_length));
  if (!project) return report(error, PLINKWELL_INVALID_INPUT, project.error());
  const std::vector<float> mixed = interleaved(plinkwell::renderMix(*project));
  const int width = project->stereo() ? 2 : 1;
  *frames = mixed.size() / static_cast<size_t>(width);
  *channels = width;
  if (!samples || capacity < mixed.size())
    return report(
        error, PLINKWELL_BUFFER_TOO_SMALL,
        "the buffer holds " + std::to_string(capacity) + " floats; the mix needs " + std::to_string(mixed.size()));
  std::memcpy(samples, mixed.data(), mixed.size() * sizeof(float));
  return succeed(error);
}

plinkwell_status plinkwell_mix_alloc(const char* project_json, size_t json_length, float** samples, size_t* frames,
                                     int* channels, char** error) {
  if (!project_json || !samples || !frames || !channels)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, samples, frames and channels are required");
  auto project = plinkwell::Project::fromJson(text(project_json, json_length));
  if (!project) return report(error, PLINKWELL_INVALID_INPUT, project.error());
  const std::vector<float> mixed = interleaved(plinkwell::renderMix(*project));
  float* out = copyOut(mixed.data(), mixed.size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  const int width = project->stereo() ? 2 : 1;
  *samples = out;
  *frames = mixed.size() / static_cast<size_t>(width);
  *channels = width;
  return succeed(error);
}

plinkwell_status plinkwell_mix_wav_alloc(const char* project_json, size_t json_length, int rate, int depth,
                                         uint8_t** bytes, size_t* size, char** error) {
  if (!project_json || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "project_json, bytes and size are required");
  auto project = plinkwell::Project::fromJson(text(project_json, json_length));
  if (!project) return report(error, PLINKWELL_INVALID_INPUT, project.error());
  auto wav = plinkwell::renderMixWav(*project, plinkwell::WavSettings{rate, depth});
  if (!wav) return report(error, PLINKWELL_INVALID_ARGUMENT, wav.error());
  uint8_t* out = copyOut(wav->data(), wav->size());
  if (!out) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
  *bytes = out;
  *size = wav->size();
  return succeed(error);
}

plinkwell_status plinkwell_wav_alloc(const float* samples, size_t frames, int channels, int rate, int depth,
                                     uint8_t** bytes, size_t* size, char** error) {
  if ((!samples && frames) || !bytes || !size)
    return report(error, PLINKWELL_INVALID_ARGUMENT, "samples, bytes and size are required");
  if (channels != 1 && channels != 2) return report(error, PLINKWELL_INVALID_ARGUMENT, "channels: expected 1 or 2");
  const plinkwell::WavSettings settings{rate, depth};
  // Checked before the frames are even read, so a count no file can hold costs nothing.
  if (auto refusal = plinkwell::wavSizeRefusal(frames, channels, settings))
    return report(error, PLINKWELL_INVALID_ARGUMENT, *refusal);
  plinkwell::Expected<std::vector<uint8_t>> wav = plinkwell::Expected<std::vector<uint8_t>>::failure("");
  if (channels == 1) {
    const std::span<const float> mono(samples, frames);
    wav = plinkwell::encodeWavChannels(std::span(&mono, 1), settings);
  } else {
    // The two channels apart, in buffers whose failure is an answer rather than the end.
    const auto channel = [frames] {
      return std::unique_ptr<float, decltype(&std::free)>(
          static_cast<float*>(std::malloc(frames ? frames * sizeof(float) : 1)), &std::free);
    };
    const auto left = channel(), right = channel();
    if (!left || !right) return report(error, PLINKWELL_OUT_OF_MEMORY, "out of memory");
    for (size_t i = 0; i < frames; ++i) {
      left.get()[i] = samples[i * 2];
      right.get()[i] = samples[i * 2 + 1];
    }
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
  return plinkwell_wav_alloc(rendered->data(), rendered->size(), 1, rate, depth, bytes, size, error);
}

void plinkwell_free(void* pointer) { std::free(pointer); }

}  // extern "C"
