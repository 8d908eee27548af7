// render [mix] FILE.json OUT.wav: a saved recipe (or with "mix" a layer project) to a
// 44.1 kHz 16-bit WAV file.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <plinkwell/plinkwell.hpp>

int main(int argc, char** argv) {
  const bool mix = argc == 4 && std::strcmp(argv[1], "mix") == 0;
  if (argc != 3 && !mix) return 2;
  std::ifstream in(argv[argc - 2]);
  const std::string text{std::istreambuf_iterator<char>(in), {}};

  plinkwell::Expected<std::vector<uint8_t>> wav = plinkwell::Expected<std::vector<uint8_t>>::failure("");
  if (mix) {
    auto project = plinkwell::Project::fromJson(text);
    if (!project) return std::fprintf(stderr, "%s\n", project.error().c_str()), 1;
    wav = plinkwell::renderMixWav(*project, {44100, 16});
  } else {
    auto samples = plinkwell::render(text);  // 48 kHz mono floats
    if (!samples) return std::fprintf(stderr, "%s\n", samples.error().c_str()), 1;
    wav = plinkwell::encodeWav(*samples, {44100, 16});
  }
  std::ofstream(argv[argc - 1], std::ios::binary).write(reinterpret_cast<const char*>(wav->data()), wav->size());
  return 0;
}
