/*
 * Checks the text shown for an export format and that a rate and a depth are accepted just when
 * both are listed.
 */
#include "engine/wav/export_settings.h"

#include <gtest/gtest.h>

namespace plinkwell {
namespace {

TEST(ExportSettings, LabelShowsRateInShortestKilohertz) {
  const struct {
    ExportSettings settings;
    const char* label;
  } cases[] = {
      {{48000, 24}, "48 kHz / 24-bit"},       {{44100, 16}, "44.1 kHz / 16-bit"},  {{11025, 8}, "11.025 kHz / 8-bit"},
      {{96000, 32}, "96 kHz / 32-bit Float"}, {{22050, 24}, "22.05 kHz / 24-bit"}, {{8000, 16}, "8 kHz / 16-bit"},
      {{32000, 32}, "32 kHz / 32-bit Float"},
  };
  for (const auto& c : cases) EXPECT_EQ(exportLabel(c.settings), c.label);
  EXPECT_EQ(exportLabel(defaultExportSettings), "48 kHz / 24-bit");
}

TEST(ExportSettings, OnlyListedRatesAndDepthsAreValid) {
  // Every listed rate goes with every listed depth; no pairing is excluded.
  for (int r : exportRates)
    for (int d : exportDepths) EXPECT_TRUE(isValidExportSettings({r, d})) << r << " " << d;
  // Each row breaks one half and keeps the other valid, so neither check can hide behind the
  // other.
  const ExportSettings invalid[] = {{44000, 16}, {0, 16},    {-48000, 16}, {192000, 24},
                                    {48000, 12}, {48000, 0}, {48000, 64}};
  for (const auto& s : invalid) EXPECT_FALSE(isValidExportSettings(s)) << s.rate << " " << s.depth;
}

}  // namespace
}  // namespace plinkwell
