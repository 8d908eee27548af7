/*
 * Holds the set's status texts, English first and Japanese second in each pair.
 */
#include "reference/family_texts.h"

namespace plinkwell {

// Entries are matched to the FamilyTexts fields by position, so a new or moved field needs the
// same change here. Before and after fragments are joined directly around a value, so their spaces
// count. The names in braces must stay in both languages.
const FamilyTexts familyTexts{
    {"Set the UI set’s highest peak to −1 dBFS.", "UIセット全体をピーク −1 dBFS にそろえました。"},
    {"Restored the UI set’s original levels.", "UIセットを元の音量に戻しました。"},
    {"Shared gain limited to ", "上限を超えるため、共通ゲインを "},
    {" dB.", " dB に抑えました。"},
    {"UI set shared gain: ", "UIセットの共通ゲイン："},
    {" dB", " dB"},
    {"Highest peak in set: ", "セット内の最大ピーク："},
    {"Synthesized 8 new sounds using the reference texture.", "参照音の質感をヒントに、8音を新しく合成しました。"},
    {": generated 8 effects with this timbre.", "の音色で8音を作りました。"},
    {"Built an eight-sound UI set.", "同じ音色でUI効果音を8種類作りました。"},
    {"Wait for the reference analysis to finish before building the set.",
     "参照音の解析が終わってから生成してください。"},
    {"Send mix M from Layer first.", "「重ねる」からミックス Mを送ってください。"},
    {"Keep a sound in Compare & Edit or select candidate A, B, or C.",
     "「比べる・編集」で音をキープするか、候補 A・B・C を選んでください。"},
    {"Mix M: {layers} layers used to generate 8 {format} sounds.",
     "ミックス Mの{layers}層を引き継ぎ、{format}の8音を作りました。"},
    {"stereo", "ステレオ"},
    {"mono", "モノラル"},
};

}  // namespace plinkwell
