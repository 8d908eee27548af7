#include "reference/reference_messages.h"

namespace plinkwell {

const ReferenceMessages referenceMessages{
    {"Choose a range of at least 20 ms.", "解析範囲を20 ms以上にしてください。"},
    {"No audible sound found.", "聞き取れる音が見つかりませんでした。"},
    {"Choose a short effect of up to 25 MB. The previous reference is unchanged.",
     "25 MB以下の短い効果音を選んでください。前の参照音はそのままです。"},
    {"This audio format could not be opened. Try a PCM WAV.", "読み込めない音声形式です。PCM WAVで試してください。"},
    {" The previous reference is unchanged.", " 前の参照音はそのままです。"},
    {"File cut short; read what it holds", "ファイルが途中で切れています（残っている部分を解析）"},
};

}  // namespace plinkwell
