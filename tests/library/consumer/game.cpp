// game RECIPE.json: renders a recipe with plinkwell and checks that the game's own nlohmann
// code still throws and catches, whichever library the linker met first.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <plinkwell/plinkwell.hpp>

#include "gameutil.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  std::ifstream in(argv[1]);
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  // Bad JSON through plinkwell first: its reader must fail as a value, not throw.
  if (plinkwell::render("{").ok() || !plinkwell::render(text).ok()) return 3;
  const struct {
    const char* settings;
    const char* expected;
  } cases[] = {{"{\"volume\": ", "parse_error"},
               {"{\"volume\": \"loud\"}", "type_error"},
               {"{}", "out_of_range"},
               {"{\"volume\": 0.5}", "volume 0.500000"}};
  int failures = 0;
  for (const auto& c : cases) {
    const std::string got = settingsProblem(c.settings);
    if (got != c.expected) {
      std::fprintf(stderr, "%s: got %s, expected %s\n", c.settings, got.c_str(), c.expected);
      ++failures;
    }
  }
  return failures ? 1 : 0;
}
