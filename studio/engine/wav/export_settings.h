// The studio-wide WAV export setting: sample rate and bit depth, and its short label.
#pragma once

#include <array>
#include <string>

namespace plinkwell {

/// One setting applies to every export. `depth` 8, 16 and 24 are integer PCM, 32 is float.
struct ExportSettings {
  int rate = 48000;  ///< Hz, one of exportRates
  int depth = 24;    ///< bits per sample, one of exportDepths
  bool operator==(const ExportSettings&) const = default;
};

/// Never changed; the page's current setting starts as a copy of it.
inline constexpr ExportSettings defaultExportSettings{48000, 24};

/// Hz, in menu order.
inline constexpr std::array<int, 7> exportRates{8000, 11025, 22050, 32000, 44100, 48000, 96000};

/// Bits per sample, in menu order; 32 is IEEE 754 single-precision float.
inline constexpr std::array<int, 4> exportDepths{8, 16, 24, 32};

bool isExportRate(int rate);
bool isExportDepth(int depth);
bool isValidExportSettings(const ExportSettings& settings);

/// "48 kHz / 24-bit", "44.1 kHz / 16-bit", "11.025 kHz / 8-bit", "96 kHz / 32-bit Float":
/// the rate (positive) in kHz in its shortest decimal form. The same text in both editions.
std::string exportLabel(const ExportSettings& settings);

}  // namespace plinkwell
