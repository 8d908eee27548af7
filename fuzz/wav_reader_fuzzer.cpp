// libFuzzer target: any bytes handed to the reference WAV reader, then folded to the mono
// clip. The reader must refuse or decode within the file's own bytes, never read past them.
#include <cstddef>
#include <cstdint>
#include <span>

#include "reference/reference_fold.h"
#include "reference/wav_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  auto wav = plinkwell::readWav(bytes, 1 << 16);
  if (!wav) return 0;
  // The whole-file size never exceeds what the bytes can hold.
  if (wav->channels.empty() || wav->totalFrames * wav->channels.size() > size) __builtin_trap();
  const plinkwell::ReferenceClip clip = plinkwell::foldReference(wav->channels, wav->totalFrames);
  if (clip.data.size() > plinkwell::referenceMaxSamples) __builtin_trap();
  return 0;
}
