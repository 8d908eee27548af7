/*
 * Puts answerRecordRequest through its text protocol against a real folder on disk: a verb, then
 * for a write a line feed and the record. Each fixture test gets its own temporary folder, so no
 * record carries over from one to another. Within a test the order of calls matters, since a later
 * read shows what an earlier write or remove left behind. Failed writes are provoked by folder
 * permissions or by an obstacle at the temporary name.
 */
#include "record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace plinkwell {
namespace {

class RecordFile : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/plinkwell-record-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    folder_ = pattern;
  }
  void TearDown() override {
    ::chmod(folder_.c_str(), 0700);
    // Entries of a folder still at 0500 could not be unlinked, so write permission has to be back
    // before this.
    std::filesystem::remove_all(folder_);
  }
  std::string path() const { return folder_ + "/" + kRecordFileName; }
  std::string folder_;
};

TEST(Utf16Length, CountsAsThePageDoes) {
  // Bytes, characters and code units all differ here: the note sign takes four bytes in UTF-8 but
  // a surrogate pair in UTF-16, so with "a" and "z" around it the count is 1 + 2 + 1 = 4.
  const std::pair<std::string, std::size_t> cases[] = {
      {"", 0},
      {"abc", 3},
      {"\xc3\xa9", 1},
      {"\xe6\x97\xa5\xe6\x9c\xac", 2},
      {"\xf0\x9f\x8e\xb5", 2},
      {"a\xf0\x9f\x8e\xb5z", 4},
  };
  for (const auto& [text, units] : cases) EXPECT_EQ(utf16Length(text), units) << text;
}

TEST_F(RecordFile, WriteReadReplaceRemove) {
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "none");
  EXPECT_EQ(answerRecordRequest(folder_, "write\n{\"version\":1}"), "saved");
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "record\n{\"version\":1}");
  EXPECT_EQ(answerRecordRequest(folder_, "write\n{\"v\":\"\xe6\x97\xa5\"}"), "saved");
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "record\n{\"v\":\"\xe6\x97\xa5\"}");
  struct stat status {};
  ASSERT_EQ(::stat(path().c_str(), &status), 0);
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  EXPECT_FALSE(std::filesystem::exists(path() + ".partial"));
  EXPECT_EQ(answerRecordRequest(folder_, "remove"), "removed");
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "none");
  // Removing a record that is already gone still counts as success.
  EXPECT_EQ(answerRecordRequest(folder_, "remove"), "removed");
}

TEST_F(RecordFile, RefusesWhatIsNoRequestOrNoRecord) {
  const std::string atLimit(kRecordLimit, 'x');
  const std::string overLimit = atLimit + "x";
  // Three bytes in UTF-8 but one code unit: the limit counts as the page does.
  std::string wideAtLimit;
  for (std::size_t i = 0; i < kRecordLimit; ++i) wideAtLimit += "\xe6\x97\xa5";
  const std::pair<std::string, std::string> cases[] = {
      {"", "refused"},
      {"write", "refused"},
      {"write\n", "refused"},
      {"read\nmore", "refused"},
      {"erase", "refused"},
      {"write\n" + overLimit, "refused"},
      {"write\n" + atLimit, "saved"},
      {"write\n" + wideAtLimit, "saved"},
  };
  for (const auto& [request, answer] : cases)
    EXPECT_EQ(answerRecordRequest(folder_, request), answer) << request.substr(0, 20);
}

TEST_F(RecordFile, FailedWriteKeepsTheOldRecordAndSaysWhy) {
  ASSERT_EQ(answerRecordRequest(folder_, "write\nold"), "saved");
  ::chmod(folder_.c_str(), 0500);
  if (::access(folder_.c_str(), W_OK) == 0) {
    // Running as root, permissions are no obstacle; a folder in the way of the temporary file is.
    ::chmod(folder_.c_str(), 0700);
    ASSERT_TRUE(std::filesystem::create_directory(path() + ".partial"));
  }
  const std::string answer = answerRecordRequest(folder_, "write\nnew");
  // The system's reason after the colon depends on which obstacle was used, so just the start is
  // compared; rfind from position 0 can match nowhere else.
  EXPECT_EQ(answer.rfind("failed\n" + path() + ".partial: ", 0), 0u) << answer;
  ::chmod(folder_.c_str(), 0700);
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "record\nold");
}

TEST_F(RecordFile, LinkAtTheTemporaryNameIsNotFollowed) {
  ASSERT_EQ(answerRecordRequest(folder_, "write\nold"), "saved");
  std::filesystem::create_symlink("/dev/full", path() + ".partial");
  const std::string answer = answerRecordRequest(folder_, "write\nnew");
  EXPECT_EQ(answer.rfind("failed\n", 0), 0u) << answer;
  EXPECT_EQ(answerRecordRequest(folder_, "read"), "record\nold");
  // The failed write must neither replace nor delete the link it met.
  EXPECT_TRUE(std::filesystem::is_symlink(path() + ".partial"));
}

}  // namespace
}  // namespace plinkwell
