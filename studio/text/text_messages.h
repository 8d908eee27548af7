// The text panel's own messages in both editions.
#pragma once

#include "engine/label.h"

namespace plinkwell {

/// Why a text made no sounds. Every kind has its message in textErrorMessage().
enum class TextError {
  wordUnrecognised,       ///< sound-word mode found neither an effect word nor onomatopoeia
  sentenceHelp,           ///< `sentenceHelp`: empty, too long, negated or no sound named
  sentenceLimit,          ///< `sentenceLimit`: a pause over 1.5 s, a count below 1, over 12 events
  sentenceDurationLimit,  ///< `sentenceDurationLimit`: the sequence would last over 3.2 s
  moodUnrecognised,       ///< mood mode recognised no mood
};

Label textErrorMessage(TextError error);

namespace textMessages {

inline constexpr Label wordDefault{
    "Use sound words like “beep” and “clang”, or effect keywords like “coin” and “explosion”. This is not a general "
    "text-to-audio model.",
    "ひらがな・カタカナの音の数、間、伸ばし方などをレトロ効果音に置き換えます。"};
inline constexpr Label wordUnrecognised{
    "Try an effect or sound word like “treasure chest”, “water drop”, or “tick tick… CLANG!”. For words like “warm”, "
    "switch to Mood.",
    "対応する用途や擬音を入力してください。例：宝箱、水滴、警報、カチカチ…ガンッ。「温かい」などの印象から作る場合は「"
    "雰囲気"
    "」を選んでください。"};
inline constexpr Label effectSummaryStart{"Effect: ", "用途："};
inline constexpr Label effectSummaryEnd{". Three different rhythmic interpretations.",
                                        "。鳴る回数や間隔の異なる3案です。"};
inline constexpr Label soundSummaryEnd{
    " events. Pauses and pitch directions are kept while articulation and timbre vary.",
    "発。指定した間・音の向きは保ち、音色と鳴り方を変えます。"};
inline constexpr Label wordMode{"From sound words", "擬音・言葉から生成"};

inline constexpr Label sentenceHelp{
    "Name recognizable sounds and specify their count, pauses, or strength. Try one of the examples.",
    "例文のように、音の種類や回数、間、強弱を具体的に書いてください。"};
inline constexpr Label sentenceLimit{"Use at most 12 events total and no pause longer than 1.5 seconds.",
                                     "音は合計12回まで、間は1か所につき1.5秒まで指定できます。"};
inline constexpr Label sentenceDurationLimit{
    "This sequence is too long. Reduce the count or pauses, or choose a faster pacing.",
    "文章が長くなりすぎました。回数・間を短くするか、間合いを「素早く」にしてください。"};
inline constexpr Label sentenceDone{"Three candidates generated.", "候補を3案作りました。"};
inline constexpr Label sentenceMode{"From a short description", "短い文章から生成"};

inline constexpr Label moodUnrecognised{
    "No supported mood found. Try “uneasy,” “nostalgic,” “cute,” or “calm and mysterious.” The current candidates are "
    "unchanged.",
    "雰囲気を読み取れませんでした。「不穏」「懐かしい」「かわいい」「静かで神秘的」などを試してください。今の候補はその"
    "ままです。"};
inline constexpr Label moodDone{
    "Three takes on the mood. Generate again for different phrases and timbres.",
    "読み取った雰囲気から3案を作りました。同じ入力で再生成すると、フレーズや音色が変わります。"};
inline constexpr Label moodMode{"From a mood", "雰囲気から生成"};

/// The plan display's words: a pause ("Pause 400 ms") and a sound's qualities, each pair
/// for the sign of the quality (describeSentenceStep).
inline constexpr Label stepPause{"Pause ", "間 "};
inline constexpr Label stepLoud{"loud", "強い"}, stepQuiet{"quiet", "弱い"};
inline constexpr Label stepLong{"long", "長い"}, stepShort{"short", "短い"};
inline constexpr Label stepHigh{"high", "高め"}, stepLow{"low", "低め"};
inline constexpr Label stepRising{"rising", "上昇"}, stepFalling{"falling", "下降"};

}  // namespace textMessages
}  // namespace plinkwell
