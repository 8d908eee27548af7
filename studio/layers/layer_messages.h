// The layer studio's and Finish's lines that the core produces, in both editions. A line
// with a value in it is a pair of Labels, the text before the value and the text after it.
#pragma once

#include "engine/label.h"

namespace plinkwell::layerMessages {

inline constexpr Label tooLarge{"The project file is too large.", "プロジェクトファイルが大きすぎます。"};
inline constexpr Label unsupported{"Unsupported project format.", "対応していないプロジェクト形式です。"};
inline constexpr Label invalidLayer{"Invalid layer data.", "レイヤーのデータが不正です。"};
inline constexpr Label resynthesis{
    "This file uses reference-resynthesis layers from Preview 09 and cannot be opened here.",
    "試作09の再合成レイヤーを含むため、この版では開けません。"};
inline constexpr Label tooDeep{"The JSON text is nested too deeply.", "JSONの入れ子が深すぎます。"};
inline constexpr Label notJson{"The file is not valid JSON", "JSONとして読めません"};
/// Put before a refusal's reason on the studio status line (the Japanese one runs on directly).
inline constexpr Label openFailed{"Could not open the project. ", "開けませんでした。"};
inline constexpr Label defaultLayerName{"Layer", "レイヤー"};
/// Finish and the UI set refuse a mix with no layer heard.
inline constexpr Label nothingAudible{"Nothing is audible in this mix. Check mute and solo.",
                                      "聴こえるミックスがありません。ミュートやソロの設定を確認してください。"};

/// Finish's notes under mix M's level (finishNoteText).
inline constexpr Label gainLimited{"Gain limited so the sample peak stays at or below −0.1 dBFS.",
                                   "0 dBFSを超えないよう、ピークを −0.1 dBFS 以下に抑えました。"};
inline constexpr Label normalizedBefore{"Normalized the peak to ", "ピークを "};
inline constexpr Label normalizedAfter{" dBFS.", " dBFS にそろえました。"};
inline constexpr Label gainReset{"Reset mix M gain to 0 dB.", "Mのゲインを 0 dB に戻しました。"};
inline constexpr Label gainBefore{"Mix M gain: ", "Mのゲイン："};
inline constexpr Label gainAfter{" dB", " dB"};

/// The peak readout under the mix waveform (studioPeakText).
inline constexpr Label noLayers{"No layers", "レイヤーなし"};
inline constexpr Label trimBefore{" (anti-clipping trim: ", "（クリップ防止で "};
inline constexpr Label trimAfter{" dB)", " dB）"};

}  // namespace plinkwell::layerMessages
