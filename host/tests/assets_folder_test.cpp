/*
 * Runs extractAssets() and removeStaleAssets() on real folders, under a temporary root made new
 * for each test. The tests follow a folder's life: written with owner-only modes, removed when its
 * owning result goes out of scope, and swept by a later start if its run died. A lock on
 * index.html is what marks a folder as in use, so the order in which results and descriptors are
 * closed decides what each check sees.
 */
#include "assets_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
  // Write permission comes back first: a test that ended with the root at 0500 would leave entries
  // that remove_all cannot delete.
  void TearDown() override {
    ::chmod(root_.c_str(), 0700);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // Counts only the root's direct children, so one leftover folder counts as 1 whatever it holds.
  std::size_t entries() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {})); }
  std::string root_;
};

TEST_F(ExtractAssets, WritesThePageOwnerOnlyAndRemovesItAfterwards) {
  // The zero byte, 0xff and line feed would show a copy that stops at a terminator or treats the
  // page as text.
  const std::vector<std::uint8_t> page = {'<', 'p', '>', 0, 0xff, '\n'};
  // Outlives the inner block, so the path can still be checked once the result has removed the
  // folder.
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
    // A file that extractAssets() did not write: deleting index.html and then the folder would
    // fail on it, so removal has to take all contents.
    std::ofstream(folder + "/extra.tmp") << "left by someone";
  }
  EXPECT_FALSE(fs::exists(folder)) << "the folder goes with its contents";
}

TEST_F(ExtractAssets, EachRunGetsAFreshFolder) {
  // Both results stay alive through the comparison, so the second call cannot simply reuse a name
  // the first has freed.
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

TEST_F(ExtractAssets, RemovesFoldersThatNoRunningProgramHolds) {
  const std::string stale = root_ + "/assets-killed";
  // A folder without index.html has nothing to lock, and still has to count as stale.
  const std::string empty = root_ + "/assets-died";
  const std::string held = root_ + "/assets-running";
  for (const std::string& folder : {stale, empty, held}) fs::create_directory(folder);
  std::ofstream(stale + "/index.html") << "left by a killed run";
  std::ofstream(held + "/index.html") << "in use";
  // Another program's lock, as a second instance running at the same time holds it.
  const int other = ::open((held + "/index.html").c_str(), O_RDONLY);
  ASSERT_GE(other, 0);
  // flock() ties the lock to this open file, not to the process, so a second open within the same
  // test conflicts just as another program's would. LOCK_NB makes a conflict here fail instead of
  // hanging the test.
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  fs::create_directory(root_ + "/WebKitGTK");
  fs::create_directory(root_ + "/elsewhere");
  std::ofstream(root_ + "/elsewhere/index.html") << "not ours";
  // The link's name has the "assets-" prefix, so a sweep that went by name alone would reach the
  // folder behind it.
  fs::create_directory_symlink(root_ + "/elsewhere", root_ + "/assets-link");

  const std::vector<std::uint8_t> page = {'x'};
  // No sweep is called before the checks below: extractAssets() does it itself.
  auto mine = extractAssets(root_, page);
  ASSERT_TRUE(mine.ok()) << mine.error().message;
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(empty));
  EXPECT_TRUE(fs::exists(held + "/index.html"));
  EXPECT_TRUE(fs::exists(root_ + "/WebKitGTK"));
  EXPECT_TRUE(fs::exists(root_ + "/elsewhere/index.html")) << "a link is not followed";

  // A second start while this one runs leaves this one's folder alone, and so does a sweep.
  auto second = extractAssets(root_, page);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(removeStaleAssets(root_), 0);
  EXPECT_TRUE(fs::exists(mine.value()->path() + "/index.html"));
  EXPECT_TRUE(fs::exists(held + "/index.html"));

  ::close(other);
  // Closing the descriptor released its lock, so "assets-running" is now stale; the folders of
  // mine and second are still locked, hence exactly 1.
  EXPECT_EQ(removeStaleAssets(root_), 1);
  EXPECT_FALSE(fs::exists(held));
}

}  // namespace
}  // namespace plinkwell
