// render RECIPE.json OUT.wav: a saved recipe to a 44.1 kHz 16-bit WAV file.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <plinkwell/plinkwell.hpp>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  std::ifstream in(argv[1]);
  const std::string text{std::istreambuf_iterator<char>(in), {}};

  auto samples = plinkwell::render(text);  // 48 kHz mono floats
  if (!samples) return std::fprintf(stderr, "%s\n", samples.error().c_str()), 1;
  auto wav = plinkwell::encodeWav(*samples, {44100, 16});
  std::ofstream(argv[2], std::ios::binary).write(reinterpret_cast<const char*>(wav->data()), wav->size());
  return 0;
}
