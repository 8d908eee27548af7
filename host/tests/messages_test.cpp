/*
 * Pins the wording and layout of the host's messages: Japanese, then English, then an optional
 * detail. The layout is checked over the whole range of valid numbers, 1 to 8, and the numbers on
 * either side are checked too.
 */
#include "messages.h"

#include <gtest/gtest.h>

namespace plinkwell {
namespace {

TEST(Messages, JapaneseLineThenEnglishLine) {
  EXPECT_EQ(messageText(kMessageNoDataRoot),
            "書き込み可能なローカル設定フォルダーが必要です。\nA writable local data folder is required.");
  EXPECT_EQ(messageText(kMessageNoAssets),
            "内蔵されたアプリ画面を準備できません。\nCould not prepare bundled application assets.");
}

TEST(Messages, OnlyTheRuntimeMessageHasAnEmptyLineBetween) {
  for (int number = 1; number <= 8; ++number) {
    SCOPED_TRACE(number);
    const HostMessage& message = hostMessage(number);
    EXPECT_EQ(message.number, number);
    EXPECT_FALSE(message.japanese.empty());
    EXPECT_FALSE(message.english.empty());
    const std::string text = messageText(number);
    EXPECT_EQ(text.find("\n\n") != std::string::npos, number == kMessageNoRuntime);
  }
  EXPECT_NE(messageText(kMessageNoRuntime).find("WebKitGTK"), std::string::npos);
}

// The detail is appended unchanged: the second case keeps its trailing space, as for a name
// without an extension.
TEST(Messages, DetailFollowsAfterAnEmptyLine) {
  EXPECT_EQ(messageText(kMessageSaveFailed, "unsupported export type: .txt"),
            "保存を開始できませんでした。\nCould not start saving the file.\n\nunsupported export type: .txt");
  EXPECT_EQ(messageText(kMessageSaveFailed, "unsupported export type: "),
            "保存を開始できませんでした。\nCould not start saving the file.\n\nunsupported export type: ");
}

// 0 and 9 lie just outside the range; both answer an entry numbered 0.
TEST(Messages, UnknownNumbersGiveNoText) {
  EXPECT_EQ(hostMessage(0).number, 0);
  EXPECT_EQ(hostMessage(9).number, 0);
}

}  // namespace
}  // namespace plinkwell
