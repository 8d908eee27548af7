#include "assets_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plinkwell {
namespace {

namespace fs = std::filesystem;

class ExtractAssets : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plinkwell-assets-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
  }
  void TearDown() override {
    ::chmod(root_.c_str(), 0700);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {})); }
  std::string root_;
};

TEST_F(ExtractAssets, WritesThePageOwnerOnlyAndRemovesItAfterwards) {
  const std::vector<std::uint8_t> page = {'<', 'p', '>', 0, 0xff, '\n'};
  std::string folder;
  {
    auto assets = extractAssets(root_, page);
    ASSERT_TRUE(assets.ok()) << assets.error().message;
    folder = assets.value()->path();
    EXPECT_EQ(fs::path(folder).parent_path(), fs::path(root_));
    EXPECT_EQ(fs::path(folder).filename().string().rfind("assets-", 0), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777u, 0700u);
    ASSERT_EQ(::stat((folder + "/index.html").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777u, 0600u);
    std::ifstream in(folder + "/index.html", std::ios::binary);
    const std::vector<std::uint8_t> back((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(back, page);
    std::ofstream(folder + "/extra.tmp") << "left by someone";
  }
  EXPECT_FALSE(fs::exists(folder)) << "the folder goes with its contents";
}

TEST_F(ExtractAssets, EachRunGetsAFreshFolder) {
  const std::vector<std::uint8_t> page = {'x'};
  auto first = extractAssets(root_, page);
  auto second = extractAssets(root_, page);
  ASSERT_TRUE(first.ok() && second.ok());
  EXPECT_NE(first.value()->path(), second.value()->path());
}

TEST_F(ExtractAssets, FailuresLeaveNothingBehind) {
  const auto empty = extractAssets(root_, {});
  ASSERT_TRUE(empty.has_error());
  EXPECT_EQ(empty.error().message, "embedded application is empty");
  EXPECT_EQ(entries(), 0u);

  if (::geteuid() != 0) {  // root writes into read-only folders anyway
    ::chmod(root_.c_str(), 0500);
    const std::vector<std::uint8_t> page = {'x'};
    EXPECT_TRUE(extractAssets(root_, page).has_error());
    ::chmod(root_.c_str(), 0700);
    EXPECT_EQ(entries(), 0u);
  }
  const std::vector<std::uint8_t> page = {'x'};
  EXPECT_TRUE(extractAssets(root_ + "/missing", page).has_error());
}

}  // namespace
}  // namespace plinkwell
