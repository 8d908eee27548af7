#include "save_filter.h"

#include <gtest/gtest.h>

#include <string>

#include "save_dialog.h"

namespace plinkwell {
namespace {

// A proposed path and the request fields expected from it; the folder field is not compared.
struct Accepted {
  const char* proposed;
  const char* fileName;
  const char* label;
  const char* pattern;
  const char* defaultExtension;
};

TEST(SaveFilter, AcceptsTheStudioExportTypes) {
  // The file name keeps its letter case while the pattern and default extension are lower case.
  // Only the last dot counts, so "archive.tar.zip" is a ZIP, and ".wav" is accepted although
  // nothing stands before the dot.
  const Accepted cases[] = {
      {"/root/Downloads/vq-retro-coin-square-0a1b2c3d.wav", "vq-retro-coin-square-0a1b2c3d.wav", "WAV audio (*.wav)",
       "*.wav", "wav"},
      {"LOUD.WAV", "LOUD.WAV", "WAV audio (*.wav)", "*.wav", "wav"},
      {"C:\\Users\\me\\Downloads\\vq-retro-mix-M03.Wav", "vq-retro-mix-M03.Wav", "WAV audio (*.wav)", "*.wav", "wav"},
      {"Vantorel_UI_SFX_Set.zip", "Vantorel_UI_SFX_Set.zip", "ZIP archive (*.zip)", "*.zip", "zip"},
      {"/tmp/vq-retro-project.JSON", "vq-retro-project.JSON", "Layer arrangement (*.json)", "*.json", "json"},
      {"/tmp/archive.tar.zip", "archive.tar.zip", "ZIP archive (*.zip)", "*.zip", "zip"},
      {"/tmp/効果音.wav", "効果音.wav", "WAV audio (*.wav)", "*.wav", "wav"},
      {".wav", ".wav", "WAV audio (*.wav)", "*.wav", "wav"},
  };
  for (const Accepted& c : cases) {
    SCOPED_TRACE(c.proposed);
    const auto request = saveRequestFor(c.proposed);
    ASSERT_TRUE(request.ok()) << request.error().message;
    EXPECT_EQ(request.value().fileName, c.fileName);
    EXPECT_EQ(request.value().filterLabel, c.label);
    EXPECT_EQ(request.value().filterPattern, c.pattern);
    EXPECT_EQ(request.value().defaultExtension, c.defaultExtension);
  }
}

TEST(SaveFilter, RefusesEveryOtherName) {
  // The type is judged before the name, so the unusable names carry an accepted extension to get
  // as far as the second message. A dot in a folder name gives no extension, and ".." yields "."
  // from its last dot. The explicit length 13 keeps the text after the embedded zero, which would
  // otherwise end the string.
  const std::pair<std::string, std::string> cases[] = {
      {"/tmp/notes.txt", "unsupported export type: .txt"},
      {"/tmp/README", "unsupported export type: "},
      {"/tmp/folder.wav/README", "unsupported export type: "},
      {"C:\\dl.wav\\README", "unsupported export type: "},
      {"/tmp/trailing.", "unsupported export type: ."},
      {"/tmp/sound.wave", "unsupported export type: .wave"},
      {"/tmp/picture.PNG", "unsupported export type: .png"},
      {"", "unsupported export type: "},
      {"/tmp/", "unsupported export type: "},
      {std::string("/tmp/bad\xff\xfe.wav"), "invalid suggested file name"},
      {std::string("/tmp/half\xe3\x81.wav"), "invalid suggested file name"},
      {std::string(40000, 'a') + ".wav", "invalid suggested file name"},
      {"/tmp/line\nfeed.wav", "invalid suggested file name"},
      {std::string("/tmp/nul\0.wav", 13), "invalid suggested file name"},
      {"/tmp/tab\t.zip", "invalid suggested file name"},
      {"/tmp/delete\x7f.json", "invalid suggested file name"},
      {"/tmp/evil\u202Egnp.wav", "invalid suggested file name"},
      {"/tmp/isolate\u2066.wav", "invalid suggested file name"},
      {"/tmp/pop\u2069.wav", "invalid suggested file name"},
      {"/tmp/.", "unsupported export type: ."},
      {"/tmp/..", "unsupported export type: ."},
  };
  for (const auto& [proposed, message] : cases) {
    // Cut to 60 bytes so that the 40,000-letter name does not flood a failure report.
    SCOPED_TRACE(proposed.substr(0, 60));
    const auto request = saveRequestFor(proposed);
    ASSERT_TRUE(request.has_error());
    EXPECT_EQ(request.error().message, message);
  }
}

TEST(SaveFilter, NameBufferLimitCountsUtf16Units) {
  // 32,763 units of name + ".wav" is 32,767 units: it fits with the terminating zero, one more does not.
  EXPECT_TRUE(saveRequestFor(std::string(32763, 'a') + ".wav").ok());
  // 32,764 + 4 is 32,768 units, one over the limit.
  EXPECT_TRUE(saveRequestFor(std::string(32764, 'a') + ".wav").has_error());
  // A character outside the basic plane takes two units.
  std::string astral;
  for (int i = 0; i < 16381; ++i) astral += "\xF0\x9F\x8E\xB5";  // U+1F3B5
  // 16,381 characters of two units make 32,762; "a.wav" adds 5 and reaches 32,767 exactly,
  // "ab.wav" goes one over. Counting characters instead would accept both, counting bytes would
  // refuse both.
  EXPECT_TRUE(saveRequestFor(astral + "a.wav").ok());
  EXPECT_TRUE(saveRequestFor(astral + "ab.wav").has_error());
}

// Answers each run() with the same prepared result, be it a path, an empty path or an error, and
// keeps the last request and the number of calls for the test to read.
class AnsweringDialog final : public SaveDialog {
 public:
  explicit AnsweringDialog(webview::result<std::string> answer) : answer_(std::move(answer)) {}
  webview::result<std::string> run(void*, const SaveRequest& request) override {
    ++calls;
    seen = request;
    return answer_;
  }
  int calls = 0;
  SaveRequest seen;

 private:
  webview::result<std::string> answer_;
};

TEST(ChooseSavePath, PassesTheDialogsAnswerOn) {
  AnsweringDialog dialog(std::string("/home/me/boom.wav"));
  const auto chosen = chooseSavePath(nullptr, "/root/Downloads/x.WAV", dialog);
  ASSERT_TRUE(chosen.ok());
  EXPECT_EQ(chosen.value(), "/home/me/boom.wav");
  EXPECT_EQ(dialog.seen.fileName, "x.WAV");
  EXPECT_EQ(dialog.seen.filterLabel, "WAV audio (*.wav)");
}

TEST(ChooseSavePath, CancelIsAnEmptyPathWithoutError) {
  // The braces matter: with parentheses this line would declare a function instead of a dialog.
  AnsweringDialog dialog{std::string()};
  const auto chosen = chooseSavePath(nullptr, "a.zip", dialog);
  ASSERT_TRUE(chosen.ok());
  EXPECT_TRUE(chosen.value().empty());
}

TEST(ChooseSavePath, RefusedTypesNeverOpenTheDialog) {
  // The prepared answer is a usable path, so the error can only come from the refused type, and
  // the call count proves the dialog was not shown.
  AnsweringDialog dialog(std::string("/tmp/x"));
  const auto chosen = chooseSavePath(nullptr, "notes.txt", dialog);
  ASSERT_TRUE(chosen.has_error());
  EXPECT_EQ(chosen.error().message, "unsupported export type: .txt");
  EXPECT_EQ(dialog.calls, 0);
}

// A path without a leading slash is turned into an error even though the dialog reported success,
// while the dialog's own error comes through with its message unchanged.
TEST(ChooseSavePath, RelativeAnswersAndDialogErrorsAreErrors) {
  AnsweringDialog relative(std::string("boom.wav"));
  const auto chosen = chooseSavePath(nullptr, "a.wav", relative);
  ASSERT_TRUE(chosen.has_error());
  EXPECT_EQ(chosen.error().message, "the save path must be absolute");

  AnsweringDialog broken(webview::makeError(webview::error_code::io_failure, "no dialog"));
  const auto failed = chooseSavePath(nullptr, "a.wav", broken);
  ASSERT_TRUE(failed.has_error());
  EXPECT_EQ(failed.error().message, "no dialog");
}

}  // namespace
}  // namespace plinkwell
