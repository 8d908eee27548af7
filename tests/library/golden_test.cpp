// The pinned renders: any change to the sound must be deliberate, with a new sound version
// and regenerated hashes (tests/golden/make_render_hashes.py says how).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "plinkwell/plinkwell.hpp"

namespace {

std::string fnv1a64(const std::vector<float>& samples) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (float s : samples) {
    unsigned char bytes[4];
    std::memcpy(bytes, &s, 4);  // little-endian targets only, as the hashes were written
    for (unsigned char b : bytes) h = (h ^ b) * 0x100000001B3ull;
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(h));
  return text;
}

TEST(GoldenRenders, EveryPinnedRecipeRendersItsHash) {
  std::ifstream in(PLINKWELL_SOURCE_DIR "/tests/golden/render_hashes.txt");
  ASSERT_TRUE(in) << "tests/golden/render_hashes.txt is missing";
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "# sound-version " + std::to_string(PLINKWELL_SOUND_VERSION))
      << "the pinned hashes belong to another sound version";
  int count = 0;
  while (std::getline(in, line)) {
    const size_t space = line.find(' ');
    ASSERT_NE(space, std::string::npos) << line;
    const std::string recipe = line.substr(space + 1);
    auto samples = plinkwell::render(recipe);
    ASSERT_TRUE(samples) << samples.error() << "\n" << recipe;
    EXPECT_EQ(fnv1a64(*samples), line.substr(0, space))
        << "this recipe now sounds different; if that is meant, bump PLINKWELL_SOUND_VERSION and regenerate:\n"
        << recipe;
    ++count;
  }
  EXPECT_GE(count, 60);
}

}  // namespace
