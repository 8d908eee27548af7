// The layer studio's records: the studio (layers, mix gain, output format) and one layer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/patch.h"

namespace plinkwell {

inline constexpr size_t maxLayers = 12;
inline constexpr size_t layerNameLimit = 48;  ///< UTF-16 code units, as the page counts
inline constexpr double layerOffsetMax = 5000;

/// A layer made by a random composition: its shown name follows the interface language.
struct AutoRole {
  std::string role;  ///< key of layerRoles()
  int ordinal = 1;   ///< 1..12; above 1 the shown name gets " " + ordinal
  bool operator==(const AutoRole&) const = default;
};

/// How a layer's recipe members are ordered when written: as a generator made it (kind,
/// voice, pitch, fx, n, events, seed, flavor) or as a project reader rebuilt it (kind, voice,
/// fx, flavor, events, seed, pitch, n). The page keeps records in the order it received them
/// and compares recipes by their text, so the writer keeps that order too.
enum class PatchOrder { made, read };

struct Layer {
  std::string id;  ///< three fresh words in hexadecimal joined by "-"; never shown
  std::string name;
  Patch patch;
  double offset = 0;  ///< start on the time line, whole ms 0..5000
  double db = -6;     ///< layer gain, -60..6 dB
  double pan = 0;     ///< -100 (left) .. 100 (right)
  bool mute = false;
  bool solo = false;
  bool lock = false;
  std::optional<AutoRole> autoRole;
  PatchOrder order = PatchOrder::made;
};

struct Studio {
  std::vector<Layer> layers;
  double gain = 0;                ///< mix gain, -30..12 dB
  std::string format = "stereo";  ///< "stereo" or "mono"
  bool stereo() const { return format == "stereo"; }
};

/// A source of fresh 32-bit words (the cryptographic source, or a seeded one in tests).
using WordSource = std::function<uint32_t()>;

/// Three words in lower-case hexadecimal without leading zeros, joined by "-".
std::string layerId(const WordSource& words);

/// A layer owning a copy of `recipe` with a fresh id.
Layer makeLayer(const Patch& recipe, std::string name, const WordSource& words, double offset = 0, double db = -6,
                double pan = 0);

/// The first `limit` UTF-16 code units of UTF-8 `text`. A cut through a surrogate pair drops
/// the pair's first half: a lone surrogate has no UTF-8 form.
std::string cutUtf16(std::string_view text, size_t limit);

}  // namespace plinkwell
