/*
 * Plays both the running program and the later start inside one process, on a temporary folder
 * that each fixture test has to itself. Claims are taken, refused and released through
 * claimDataFolder, while askToPresent knocks on the holder's socket. No second thread is needed,
 * because connections wait in the socket's queue until takePresentRequests collects them.
 */
#include "single_instance.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace plinkwell {
namespace {

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plinkwell-instance-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  // Claims are locals of the test bodies, so their destructors have run before the folder goes.
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string folder_;
};

TEST_F(SingleInstance, SecondClaimFindsTheFirstUntilItLetsGo) {
  auto first = claimDataFolder(folder_);
  ASSERT_TRUE(first.ok());
  ASSERT_NE(first.value(), nullptr);
  // flock conflicts between open files, so a second claim in one process meets the first.
  auto second = claimDataFolder(folder_);
  ASSERT_TRUE(second.ok());
  // A held folder is a successful result with a null claim, not an error.
  EXPECT_EQ(second.value(), nullptr);
  first.value().reset();
  auto third = claimDataFolder(folder_);
  ASSERT_TRUE(third.ok());
  EXPECT_NE(third.value(), nullptr);
}

TEST_F(SingleInstance, LaterStartReachesTheHolder) {
  auto claim = claimDataFolder(folder_);
  ASSERT_TRUE(claim.ok() && claim.value() != nullptr);
  EXPECT_EQ(claim.value()->takePresentRequests(), 0);
  EXPECT_TRUE(askToPresent(folder_));
  EXPECT_TRUE(askToPresent(folder_));
  // Both connections were queued and closed by their senders before this call, yet each still
  // counts.
  EXPECT_EQ(claim.value()->takePresentRequests(), 2);
  EXPECT_EQ(claim.value()->takePresentRequests(), 0);
  struct stat status {};
  ASSERT_EQ(::stat((folder_ + "/" + kInstanceSocketName).c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(SingleInstance, FilesLeftByAKilledProgramDoNotStandInTheWay) {
  // A killed program leaves its lock file and socket file; neither is held any more.
  std::ofstream(folder_ + "/" + kInstanceLockName) << "";
  // A plain file here makes connect fail, and would make bind fail too if listenAt did not unlink
  // it first.
  std::ofstream(folder_ + "/" + kInstanceSocketName) << "";
  EXPECT_FALSE(askToPresent(folder_));
  auto claim = claimDataFolder(folder_);
  ASSERT_TRUE(claim.ok() && claim.value() != nullptr);
  EXPECT_TRUE(askToPresent(folder_));
  EXPECT_EQ(claim.value()->takePresentRequests(), 1);
  claim.value().reset();
  EXPECT_FALSE(std::filesystem::exists(folder_ + "/" + kInstanceSocketName));
  EXPECT_FALSE(askToPresent(folder_));
}

TEST_F(SingleInstance, FolderPathTooLongForASocketStillLocks) {
  // The last folder name alone exceeds the 108 bytes Linux gives a socket path, yet stays within
  // the usual 255-byte limit for a file name.
  const std::string deep = folder_ + "/" + std::string(120, 'd');
  ASSERT_TRUE(std::filesystem::create_directory(deep));
  auto claim = claimDataFolder(deep);
  ASSERT_TRUE(claim.ok() && claim.value() != nullptr);
  EXPECT_EQ(claim.value()->listenFd(), -1);
  auto second = claimDataFolder(deep);
  ASSERT_TRUE(second.ok());
  EXPECT_EQ(second.value(), nullptr);
  EXPECT_FALSE(askToPresent(deep));
}

TEST(SingleInstanceErrors, MissingFolderIsAnError) {
  // Opening the lock file can create the file but not its parent folder.
  EXPECT_TRUE(claimDataFolder("/nonexistent-plinkwell-folder/x").has_error());
}

}  // namespace
}  // namespace plinkwell
