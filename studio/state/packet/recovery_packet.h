// The recovery packet: the work state record made small enough for browser storage. Sounds
// become indexes into one shared pool of sound designs (samples left out), the events of kept
// arrangements take a compact list form, and histories are trimmed. Unpacking reads every
// recipe and setting of a packet with the ranges a project file is read with, so a packet
// edited by hand cannot ask the page for more than a project could.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/json_reader.h"
#include "engine/result.h"

namespace plinkwell {

/// Largest packet text unpacking reads, in UTF-16 code units as the page counts characters:
/// the limit of a whole stored recovery record.
inline constexpr size_t packetTextLimit = 1200000;
/// Deepest nesting of arrays and objects a packet may hold; the work state needs fewer than 12.
inline constexpr size_t packetDepthLimit = 64;
/// Most sound designs a packet's pool may hold.
inline constexpr size_t poolLimit = 96;
/// Undo and redo steps a packet keeps of each stack.
inline constexpr size_t packetUndoLimit = 10;

struct PackOptions {
  /// Keep the candidate set histories, the last undo and redo steps and the random history;
  /// without, all of them are empty.
  bool keepHistory = true;
  /// Pack even when nothing is worth saving.
  bool force = false;
  /// Keep the sound shelf, the arrangement shelf and their counters.
  bool withShelves = true;
};

/// A history checkpoint, and the work kept to return to: histories trimmed, no shelves, forced.
constexpr PackOptions checkpointPacking() { return {.keepHistory = true, .force = true, .withShelves = false}; }

/// True when the work state holds work worth saving: more than one candidate set shown, a
/// selected kept sound, a kept arrangement, studio layers, an undo step, mix M, sounds of the
/// matched interface set, or an editor working copy that differs from its saved state.
bool recoveryMeaningful(const Json& state);

/// The packet {state, pool} of a work state record (sounds with or without their samples;
/// maps as JSON objects or as lists of [key, value] pairs). Nothing when `force` is false and
/// nothing is worth saving. Sound records that serialise alike (same recipe, id, description
/// and metadata) share one pool element. Fails on a record whose members have the wrong shape.
Result<std::optional<Json>> packRecovery(const Json& state, const PackOptions& options = {});

/// The work state record of a packet: pool indexes replaced by the sound designs (still
/// without samples, for the page to render), arrangement events in full form, every recipe
/// and studio setting read with project loading's ranges and written in the recipe's own
/// order, pattern decks checked, the reference members cleared. A bad packet is refused whole;
/// the message starts with "Unsupported recovery record", "Invalid sound" or "Missing sound".
Result<Json> unpackRecovery(const Json& packet);

struct TrimOptions {
  /// Empty undo, redo, the random history and both candidate set histories.
  bool emptyHistories = true;
  /// Drop the pool elements nothing in the packet refers to any more, renumbering indexes.
  bool prunePool = true;
};

/// Shrinks an existing packet (the stored return point, when a record is too large). Fails,
/// changing nothing, on a packet that does not unpack.
Result<Json> trimPacket(const Json& packet, const TrimOptions& options = {});

/// Parses untrusted packet text: at most packetTextLimit characters, nesting at most
/// packetDepthLimit deep, no NUL byte, valid JSON.
Result<Json> parsePacketText(std::string_view text);

/// Text forms for the bindings and the command line: JSON text in, JSON text out ("null"
/// when packing answers nothing).
Result<std::string> packRecoveryText(std::string_view stateText, const PackOptions& options = {});
Result<std::string> unpackRecoveryText(std::string_view packetText);
Result<std::string> trimPacketText(std::string_view packetText, const TrimOptions& options = {});

}  // namespace plinkwell
