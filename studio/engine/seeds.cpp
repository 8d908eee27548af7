#include "engine/seeds.h"

#include <random>

namespace plinkwell {

std::vector<uint32_t> seeds(int count) {
#ifdef __EMSCRIPTEN__
  // The page always hands its own Web Crypto words to the core; nothing here draws them.
  (void)count;
  return {};
#else
  // libstdc++'s random_device reads getrandom()/"/dev/urandom" on Linux.
  static std::random_device device;
  std::vector<uint32_t> out(static_cast<size_t>(count > 0 ? count : 0));
  for (auto& word : out) word = device();
  return out;
#endif
}

}  // namespace plinkwell
