// The layer roles of random compositions and the role sequences of each purpose group.
#pragma once

#include <span>
#include <string_view>

#include "engine/kinds.h"
#include "engine/label.h"

namespace plinkwell {

struct Range {
  double lo;
  double hi;
};

struct LayerRole {
  std::string_view key;
  Label label;
  std::span<const std::string_view> engines;  ///< voice keys
  std::string_view basis;                     ///< purpose key; empty: the composition's own
  Range pitch;                                ///< semitones
  Range length;                               ///< fraction of the cue length
  Range gain;                                 ///< dB
};

/// The nine roles in table order.
std::span<const LayerRole> layerRoles();
const LayerRole* findLayerRole(std::string_view key);

struct RoleStart {
  std::string_view role;
  double start;  ///< fraction of the cue length
};
using Topology = std::span<const RoleStart>;

/// The five styles of a purpose group.
std::span<const Topology> randomTopologies(Group group);

/// The spare roles that extend a style beyond its own length, in the order they are picked from.
std::span<const std::string_view> spareRoles();

}  // namespace plinkwell
