/*
 * Checks how locale variables select the "ja" or "en" edition and how that edition becomes a
 * script, with a map standing in for the environment so that the machine's own locale has no
 * effect.
 */
#include "system_edition.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace plinkwell {
namespace {

// The lambda holds its own copy of the map, so the pointers it returns stay valid as long as that
// reader lives.
EnvironmentReader environmentOf(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(SystemEdition, TheFirstLocaleVariableSetDecides) {
  // LANGUAGE outranks LC_ALL, then LC_MESSAGES, then LANG. Only the first LANGUAGE entry counts:
  // "de:ja" gives "en".
  const std::pair<std::map<std::string, std::string>, std::string_view> cases[] = {
      {{}, "en"},
      {{{"LANG", "ja_JP.UTF-8"}}, "ja"},
      {{{"LANG", "en_US.UTF-8"}}, "en"},
      {{{"LANG", "C.UTF-8"}}, "en"},
      {{{"LC_MESSAGES", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, "ja"},
      {{{"LC_ALL", "en_GB.UTF-8"}, {"LC_MESSAGES", "ja_JP.UTF-8"}}, "en"},
      {{{"LANGUAGE", "ja:en"}, {"LC_ALL", "en_US.UTF-8"}}, "ja"},
      {{{"LANGUAGE", "de:ja"}, {"LANG", "ja_JP.UTF-8"}}, "en"},
      // Set but empty counts as unset.
      {{{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "ja_JP.eucJP"}}, "ja"},
      {{{"LANG", "jam"}}, "ja"},
      {{{"LANG", "JA_JP"}}, "en"},
  };
  for (const auto& [values, expected] : cases) {
    SCOPED_TRACE(testing::PrintToString(values));
    EXPECT_EQ(systemEdition(environmentOf(values)), expected);
  }
}

TEST(SystemEdition, ScriptDefinesTheGlobalWithOneOfTheTwoEditions) {
  EXPECT_EQ(systemEditionScript("ja"), "Object.defineProperty(window,\"__vqPlinkwellSystemEdition\",{value:\"ja\"});");
  EXPECT_EQ(systemEditionScript("en"), "Object.defineProperty(window,\"__vqPlinkwellSystemEdition\",{value:\"en\"});");
  // Text that is not an edition yields the English script, so its quotes never reach the output.
  EXPECT_EQ(systemEditionScript("\"};alert(1);//"), systemEditionScript("en"));
}

}  // namespace
}  // namespace plinkwell
