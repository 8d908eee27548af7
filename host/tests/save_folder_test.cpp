/*
 * Exercises the remembered save folder against real files: it starts at a given default, follows
 * the last saved file through a small state file, and falls back when that state cannot be used.
 * The fixture gives each test its own temporary root, so no state file carries over between tests.
 * The last test drives chooseSavePath with a canned dialog to see the same memory from the
 * caller's side.
 */
#include "save_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "save_dialog.h"

namespace plinkwell {
namespace {

namespace fs = std::filesystem;

class SaveFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/plinkwell-save-folder-test-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    root_ = pattern;
    fs::create_directory(root_ + "/downloads");
    fs::create_directory(root_ + "/sounds");
  }
  void TearDown() override {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  std::string root_;
};

TEST_F(SaveFolder, OpensInTheDownloadFolderThenWhereTheLastFileWent) {
  const SaveFolderMemory memory(root_ + "/last-save-folder", root_ + "/downloads");
  EXPECT_EQ(memory.folder(), root_ + "/downloads");
  memory.remember(root_ + "/sounds/boom.wav");
  EXPECT_EQ(memory.folder(), root_ + "/sounds");
  struct stat status {};
  ASSERT_EQ(::stat((root_ + "/last-save-folder").c_str(), &status), 0);
  // The mask drops the file type bits; 0600 leaves read and write to the owner alone.
  EXPECT_EQ(status.st_mode & 0777u, 0600u);
  // Another run reads what this one kept.
  EXPECT_EQ(SaveFolderMemory(root_ + "/last-save-folder", "/nowhere").folder(), root_ + "/sounds");
  memory.remember("/top.wav");
  EXPECT_EQ(memory.folder(), "/");
}

TEST_F(SaveFolder, AFolderThatIsGoneOrAnUnreadableFileFallsBack) {
  const SaveFolderMemory memory(root_ + "/last-save-folder", root_ + "/downloads");
  memory.remember(root_ + "/sounds/boom.wav");
  fs::remove(root_ + "/sounds");
  EXPECT_EQ(memory.folder(), root_ + "/downloads");
  std::ofstream(root_ + "/last-save-folder") << root_ << "/downloads\n";
  EXPECT_EQ(memory.folder(), root_ + "/downloads");
  std::ofstream(root_ + "/last-save-folder") << "relative/folder";
  EXPECT_EQ(memory.folder(), root_ + "/downloads");
  // The state file still holds the relative path and this default does not exist, so an empty
  // string is left.
  EXPECT_EQ(SaveFolderMemory(root_ + "/last-save-folder", root_ + "/missing").folder(), "");
}

// Answers with a preset path and keeps the folder it was asked to open in.
class FixedDialog final : public SaveDialog {
 public:
  webview::result<std::string> run(void*, const SaveRequest& request) override {
    opened = request.folder;
    return answer;
  }
  std::string answer;
  std::string opened;
};

TEST_F(SaveFolder, TheChooserOpensThereAndRemembersOnlyWhatWasSaved) {
  const SaveFolderMemory memory(root_ + "/last-save-folder", root_ + "/downloads");
  FixedDialog dialog;
  dialog.answer = root_ + "/sounds/a.wav";
  ASSERT_TRUE(chooseSavePath(nullptr, "a.wav", dialog, &memory).ok());
  EXPECT_EQ(dialog.opened, root_ + "/downloads");
  dialog.answer.clear();  // cancelled: nothing to remember
  ASSERT_TRUE(chooseSavePath(nullptr, "b.wav", dialog, &memory).ok());
  // The second chooser opens where the first file went; its cancelled answer then leaves that
  // folder in place.
  EXPECT_EQ(dialog.opened, root_ + "/sounds");
  EXPECT_EQ(memory.folder(), root_ + "/sounds");
}

}  // namespace
}  // namespace plinkwell
