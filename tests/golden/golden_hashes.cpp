// Prints the pinned list with the hash this build renders for each recipe, in the list's own
// format, so that two builds (or a build and the list) compare with diff. Uses only stdio,
// so it links against any C library, musl included.
//
//   golden_hashes tests/golden/render_hashes.txt [--dump FILE]
//
// --dump also writes every render's float32 samples, one after another, for comparing the
// samples of two builds rather than their hashes. After a deliberate change of the sound, the
// output with the new PLINKWELL_SOUND_VERSION is the new list.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "plinkwell/plinkwell.hpp"

namespace {

uint64_t fnv1a64(const std::vector<float>& samples) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (float s : samples) {
    unsigned char bytes[4];
    std::memcpy(bytes, &s, 4);  // little-endian targets only, as the hashes were written
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001B3ull;
  }
  return h;
}

bool readLine(std::FILE* in, std::string& line) {
  line.clear();
  int c;
  while ((c = std::fgetc(in)) != EOF && c != '\n') line.push_back(static_cast<char>(c));
  return c != EOF || !line.empty();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 4 && std::strcmp(argv[2], "--dump") == 0)) {
    std::fprintf(stderr, "usage: golden_hashes render_hashes.txt [--dump samples.f32]\n");
    return 2;
  }
  std::FILE* in = std::fopen(argv[1], "rb");
  if (!in) {
    std::fprintf(stderr, "golden_hashes: cannot read %s\n", argv[1]);
    return 2;
  }
  std::FILE* dump = argc == 4 ? std::fopen(argv[3], "wb") : nullptr;
  if (argc == 4 && !dump) {
    std::fprintf(stderr, "golden_hashes: cannot write %s\n", argv[3]);
    return 2;
  }
  std::printf("# sound-version %d\n", plinkwell::version().sound);
  std::string line;
  int status = 0;
  while (readLine(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const size_t space = line.find(' ');
    const std::string recipe = space == std::string::npos ? line : line.substr(space + 1);
    auto samples = plinkwell::render(recipe);
    if (!samples) {
      std::fprintf(stderr, "golden_hashes: %s: %s\n", samples.error().c_str(), recipe.c_str());
      status = 1;
      continue;
    }
    std::printf("%016" PRIx64 " %s\n", fnv1a64(*samples), recipe.c_str());
    if (dump) std::fwrite(samples->data(), sizeof(float), samples->size(), dump);
  }
  std::fclose(in);
  if (dump) std::fclose(dump);
  return status;
}
