// The web runtime's whole WebAssembly face: render a recipe, mix a project, write a WAV file,
// through the library's public interface only. Plain C exports keep the module small (no
// Embind); every call returns a result object that JavaScript reads through the accessors
// below and then frees, so a failure crosses as a message, never as a trap.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "plinkwell/plinkwell.hpp"

namespace {

struct RuntimeResult {
  std::string error;  // empty on success
  std::vector<float> left;
  std::vector<float> right;
  bool stereo = false;
  std::vector<uint8_t> bytes;
};

RuntimeResult* failure(std::string message) {
  auto* result = new (std::nothrow) RuntimeResult;
  if (result) result->error = std::move(message);
  return result;
}

RuntimeResult* audioResult(plinkwell::Audio audio) {
  auto* result = new (std::nothrow) RuntimeResult;
  if (!result) return nullptr;
  result->left = std::move(audio.left);
  result->right = std::move(audio.right);
  result->stereo = audio.stereo;
  return result;
}

std::string_view textOf(const char* text, size_t length) { return {text ? text : "", text ? length : 0}; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE RuntimeResult* pw_render(const char* text, size_t length) {
  auto samples = plinkwell::render(textOf(text, length));
  if (!samples) return failure(samples.error());
  plinkwell::Audio audio;
  audio.left = std::move(samples).value();
  return audioResult(std::move(audio));
}

/// finishMode: 0 the plain layer mix, 1 Finish's level at gainDb, 2 Finish's normalise.
EMSCRIPTEN_KEEPALIVE RuntimeResult* pw_mix(const char* text, size_t length, int finishMode, double gainDb) {
  auto project = plinkwell::Project::fromJson(textOf(text, length));
  if (!project) return failure(project.error());
  if (finishMode == 0) return audioResult(plinkwell::renderMix(*project));
  plinkwell::MixFinish finish;
  finish.gainDb = gainDb;
  finish.normalize = finishMode == 2;
  auto mix = plinkwell::renderMix(*project, finish);
  if (!mix) return failure(mix.error());
  return audioResult(std::move(mix).value());
}

/// `right` may be null for a mono sound; both channels hold `frames` samples at 48000 Hz.
EMSCRIPTEN_KEEPALIVE RuntimeResult* pw_wav(const float* left, const float* right, size_t frames, int rate, int depth) {
  plinkwell::Audio audio;
  audio.left.assign(left, left + frames);
  if (right) audio.right.assign(right, right + frames);
  audio.stereo = right != nullptr;
  auto bytes = plinkwell::encodeWav(audio, plinkwell::WavSettings{rate, depth});
  if (!bytes) return failure(bytes.error());
  auto* result = new (std::nothrow) RuntimeResult;
  if (result) result->bytes = std::move(bytes).value();
  return result;
}

EMSCRIPTEN_KEEPALIVE const char* pw_error(const RuntimeResult* r) { return r->error.c_str(); }
EMSCRIPTEN_KEEPALIVE int pw_ok(const RuntimeResult* r) { return r->error.empty() ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE int pw_stereo(const RuntimeResult* r) { return r->stereo ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE size_t pw_frames(const RuntimeResult* r) { return r->left.size(); }
EMSCRIPTEN_KEEPALIVE const float* pw_left(const RuntimeResult* r) { return r->left.data(); }
EMSCRIPTEN_KEEPALIVE const float* pw_right(const RuntimeResult* r) { return r->right.data(); }
EMSCRIPTEN_KEEPALIVE size_t pw_size(const RuntimeResult* r) { return r->bytes.size(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* pw_bytes(const RuntimeResult* r) { return r->bytes.data(); }
EMSCRIPTEN_KEEPALIVE void pw_free(RuntimeResult* r) { delete r; }
EMSCRIPTEN_KEEPALIVE void* pw_alloc(size_t size) { return ::operator new(size, std::nothrow); }
EMSCRIPTEN_KEEPALIVE void pw_release(void* p) { ::operator delete(p); }

}  // extern "C"
