/*
 * Turns a WAV file into the mono reference clip at the studio's rate. The file is decoded only as
 * far as the clip can use, each channel is resampled on its own if its rate differs, and the
 * channels are then folded together. Failures below this level are worded in English and put into
 * the caller's language on the way out.
 */
#include "reference_input.h"

#include <soxr.h>

#include <cmath>

#include "engine/numbers.h"
#include "files.h"
#include "reference/reference_messages.h"
#include "reference/wav_reader.h"

namespace plinkwell::cli {
namespace {

/// Extra input frames past the 8-second cap, so the resampler's filter sees the true
/// signal at the cut rather than silence.
size_t capFrames(uint32_t rate) {
  // At 44100 Hz, 8 seconds are 352800 frames; 882 (a fiftieth of a second) and 64 more make
  // 353746.
  return static_cast<size_t>(std::ceil(static_cast<double>(referenceMaxSamples) * rate / plinkwell::rate)) + rate / 50 +
         64;
}

/// The decoder's refusals come in the English edition; the studio's line in `lang`.
std::string inEdition(const std::string& message, Lang lang) {
  // Only these two messages are translated; any other text passes through unchanged.
  for (const Label& known : {referenceMessages.undecodable, referenceMessages.tooLarge})
    if (message == known.en) return std::string(known(lang));
  return message;
}

}  // namespace

Result<std::vector<float>> toStudioRate(const std::vector<float>& in, uint32_t rate) {
  // Rounds to the nearest frame: 100 frames at 44100 Hz give 108.84, so 109.
  const size_t outLength = static_cast<size_t>(std::llround(static_cast<double>(in.size()) * plinkwell::rate / rate));
  std::vector<float> out(outLength);
  size_t done = 0;
  const soxr_io_spec_t io = soxr_io_spec(SOXR_FLOAT32_I, SOXR_FLOAT32_I);
  const soxr_error_t error = soxr_oneshot(rate, plinkwell::rate, 1, in.data(), in.size(), nullptr, out.data(),
                                          out.size(), &done, &io, nullptr, nullptr);
  if (error) return Result<std::vector<float>>::failure(std::string(referenceMessages.undecodable.en));
  // The resampler may deliver fewer frames than were allotted; without this the rest would remain
  // as zeros.
  out.resize(done);
  return out;
}

Result<ReferenceClip> readReferenceFile(const std::string& path, Lang lang) {
  using R = Result<ReferenceClip>;
  auto file = readInput(path, {"an audio file", referenceFileLimit, false});
  if (!file) return R::failure(file.error());
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(file->data()), file->size());
  // The first read asks for no frames and serves to learn the rate, which capFrames needs before
  // the real decode.
  Result<WavAudio> wav = readWav(bytes, 0);
  if (!wav) return R::failure(inEdition(wav.error(), lang));
  wav = readWav(bytes, capFrames(wav->rate));
  if (!wav) return R::failure(inEdition(wav.error(), lang));
  // Computed from totalFrames, not from the decoded vectors, since those can stop at the cap.
  const size_t decodedLength =
      static_cast<size_t>(std::llround(static_cast<double>(wav->totalFrames) * plinkwell::rate / wav->rate));
  std::vector<std::vector<float>> channels = std::move(wav.value().channels);
  if (wav->rate != static_cast<uint32_t>(plinkwell::rate))
    for (std::vector<float>& c : channels) {
      auto resampled = toStudioRate(c, wav->rate);
      if (!resampled) return R::failure(inEdition(resampled.error(), lang));
      c = std::move(resampled.value());
    }
  ReferenceClip clip = foldReference(channels, decodedLength);
  clip.cutShort = wav->cutShort;
  return clip;
}

}  // namespace plinkwell::cli
