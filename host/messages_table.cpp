// The host's message table, in message order. The runtime named in messages 1, 5, 6 and 8 is
// the one this build runs on.
#include <array>

#include "messages.h"

namespace plinkwell {
namespace {

// Entries must stay in number order without gaps, because hostMessage finds them by position and
// does not compare the `number` field. A new message also needs the array size raised.
constexpr std::array<HostMessage, 8> kMessages = {{
    {1, "WebKitGTK 4.1 が必要です。ディストリビューションのパッケージから WebKitGTK 2.40 以降を確認してください。",
     "A working WebKitGTK 4.1 (2.40 or later) is required. See your distribution's WebKitGTK package.", true},
    {2, "書き込み可能なローカル設定フォルダーが必要です。", "A writable local data folder is required.", false},
    {3, "アプリの設定フォルダーを作成できません。", "Could not create the application data directory.", false},
    {4, "内蔵されたアプリ画面を準備できません。", "Could not prepare bundled application assets.", false},
    {5, "WebKitGTK の起動に失敗しました。", "Could not start WebKitGTK.", false},
    {6, "内蔵のアプリ画面を開けませんでした。システムと WebKitGTK の更新状況をご確認ください。",
     "Could not open the bundled app. Check the system and WebKitGTK.", false},
    {7, "保存を開始できませんでした。", "Could not start saving the file.", false},
    {8, "保存ダイアログを準備できませんでした。WebKitGTK を更新してください。",
     "Could not initialize Save As. Update WebKitGTK.", false},
}};

// Has static storage like the table, so the reference hostMessage returns stays valid for the
// whole run.
constexpr HostMessage kNoMessage = {0, "", "", false};

}  // namespace

const HostMessage& hostMessage(int number) {
  // Checked while still signed, since a negative number would turn into a huge index. Number 8
  // reads index 7; 0 and 9 get the empty message.
  if (number < 1 || number > static_cast<int>(kMessages.size())) return kNoMessage;
  return kMessages[static_cast<std::size_t>(number - 1)];
}

}  // namespace plinkwell
