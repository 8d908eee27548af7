/*
 * Defines the single shared table of English and Japanese texts; callers pick a message by field
 * and its language by calling that field.
 */
#include "reference/reference_messages.h"

namespace plinkwell {

// Initialisers are matched by position, so their order must follow the struct's fields. Appended
// texts begin with a space to separate the sentences.
const ReferenceMessages referenceMessages{
    {"Choose a range of at least 20 ms.", "解析範囲を20 ms以上にしてください。"},
    {"No audible sound found.", "聞き取れる音が見つかりませんでした。"},
    {"Choose a short effect of up to 25 MB. The previous reference is unchanged.",
     "25 MB以下の短い効果音を選んでください。前の参照音はそのままです。"},
    {"This audio format could not be opened. Try a PCM WAV.", "読み込めない音声形式です。PCM WAVで試してください。"},
    {" The previous reference is unchanged.", " 前の参照音はそのままです。"},
    {"File cut short; read what it holds", "ファイルが途中で切れています（残っている部分を解析）"},
    {"Check the start and end and choose a range of at least 20 ms. The current traits are unchanged.",
     "開始・終了を確認し、20 ms以上の範囲を指定してください。今の特徴は変更していません。"},
    {" The current traits are unchanged.", " 今の特徴は変更していません。"},
    {"First 8 seconds only", "ファイル冒頭8秒まで"},
};

}  // namespace plinkwell
