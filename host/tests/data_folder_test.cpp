/*
 * Checks where the data folder is placed and how it is created. The path tests feed
 * dataFolderPath() a made-up environment, so the real one plays no part and nothing is created on
 * disk. The creation tests use a temporary root per test and read back the permission bits.
 */
#include "data_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

namespace plinkwell {
namespace {

// The lambda keeps its own copy of the map, so the pointers it hands out stay valid while it
// lives, even when the map passed in was a temporary. A missing name gives null, as getenv does.
EnvironmentReader environmentOf(const std::map<std::string, std::string>& values) {
  return [values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(DataFolderPath, UsesXdgDataHomeElseHome) {
  // One trailing slash is not doubled, "/" alone works as a root, and an empty XDG_DATA_HOME
  // counts as unset.
  const std::pair<std::map<std::string, std::string>, std::string> cases[] = {
      {{{"XDG_DATA_HOME", "/data"}, {"HOME", "/home/me"}}, "/data/Vantorel/Plinkwell"},
      {{{"XDG_DATA_HOME", "/data/"}}, "/data/Vantorel/Plinkwell"},
      {{{"XDG_DATA_HOME", "/"}}, "/Vantorel/Plinkwell"},
      {{{"HOME", "/home/me"}}, "/home/me/.local/share/Vantorel/Plinkwell"},
      {{{"XDG_DATA_HOME", ""}, {"HOME", "/home/me"}}, "/home/me/.local/share/Vantorel/Plinkwell"},
  };
  for (const auto& [values, expected] : cases) {
    SCOPED_TRACE(expected);
    const auto path = dataFolderPath(environmentOf(values));
    ASSERT_TRUE(path.ok()) << path.error().message;
    EXPECT_EQ(path.value(), expected);
  }
}

TEST(DataFolderPath, RefusesMissingOrRelativeRoots) {
  // A relative XDG_DATA_HOME is an error even beside a usable HOME; it does not fall back. "~" is
  // not expanded, so "~/data" is relative too.
  const std::map<std::string, std::string> cases[] = {
      {},
      {{"HOME", ""}},
      {{"HOME", "home/me"}},
      {{"XDG_DATA_HOME", "data"}, {"HOME", "/home/me"}},
      {{"XDG_DATA_HOME", "./data"}},
      {{"XDG_DATA_HOME", "~/data"}, {"HOME", "/home/me"}},
  };
  for (const auto& values : cases) {
    EXPECT_TRUE(dataFolderPath(environmentOf(values)).has_error());
  }
}

class CreateDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plinkwell-data-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // The mask keeps the set-id and sticky bits, so an unexpected one fails the comparison as well.
  static unsigned modeOf(const std::string& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777u;
  }
  std::string root_;
};

// mkdtemp makes the root 0700; it is widened to 0755 first, so that a wrongly tightened root would
// show.
TEST_F(CreateDataFolder, MakesEveryMissingParentOwnerOnly) {
  ::chmod(root_.c_str(), 0755);
  const std::string path = root_ + "/share/Vantorel/Plinkwell";
  ASSERT_TRUE(createDataFolder(path).ok());
  EXPECT_EQ(modeOf(root_ + "/share"), 0700u);
  EXPECT_EQ(modeOf(root_ + "/share/Vantorel"), 0700u);
  EXPECT_EQ(modeOf(path), 0700u);
  EXPECT_EQ(modeOf(root_), 0755u) << "an existing folder keeps its permissions";
  EXPECT_TRUE(createDataFolder(path).ok()) << "a second run finds it in place";
}

TEST_F(CreateDataFolder, AFileInTheWayIsAnError) {
  const std::string blocker = root_ + "/Vantorel";
  FILE* file = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(file, nullptr);
  std::fclose(file);
  const auto made = createDataFolder(blocker + "/Plinkwell");
  ASSERT_TRUE(made.has_error());
  EXPECT_NE(made.error().message.find(blocker), std::string::npos);
}

}  // namespace
}  // namespace plinkwell
