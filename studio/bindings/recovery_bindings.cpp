// Embind exports of the recovery packet: work state text in, packet text out, and back.
// Each answers the JSON text of its value, or {"error": message}; none throws.
#include <emscripten/bind.h>

#include <string>

#include "error_text.h"
#include "state/packet/recovery_packet.h"

namespace plinkwell {
namespace {

/// The packet of a work state record (sounds without samples), or null when `force` is false
/// and nothing is worth saving.
std::string packRecoveryJson(std::string stateText, bool keepHistory, bool force, bool withShelves) {
  auto packet = packRecoveryText(stateText, {.keepHistory = keepHistory, .force = force, .withShelves = withShelves});
  return packet ? *packet : errorText(packet.error());
}

/// A checkpoint or return point: histories trimmed, no shelves, forced.
std::string packCheckpointJson(std::string stateText) {
  auto packet = packRecoveryText(stateText, checkpointPacking());
  return packet ? *packet : errorText(packet.error());
}

/// The work state record of a packet, sounds as designs without samples for the page to render.
std::string unpackRecoveryJson(std::string packetText) {
  auto state = unpackRecoveryText(packetText);
  return state ? *state : errorText(state.error());
}

/// A stored packet made smaller: histories emptied, the pool pruned to what is still used.
std::string trimRecoveryPacketJson(std::string packetText, bool emptyHistories, bool prunePool) {
  auto packet = trimPacketText(packetText, {.emptyHistories = emptyHistories, .prunePool = prunePool});
  return packet ? *packet : errorText(packet.error());
}

}  // namespace
}  // namespace plinkwell

EMSCRIPTEN_BINDINGS(recovery) {
  emscripten::function("packRecoveryJson", &plinkwell::packRecoveryJson);
  emscripten::function("packCheckpointJson", &plinkwell::packCheckpointJson);
  emscripten::function("unpackRecoveryJson", &plinkwell::unpackRecoveryJson);
  emscripten::function("trimRecoveryPacketJson", &plinkwell::trimRecoveryPacketJson);
}
