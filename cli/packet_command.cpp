// plinkwell-cli packet pack|unpack|trim FILE [options]
#include "packet_command.h"

#include "args.h"
#include "commands.h"
#include "engine/json/json_reader.h"
#include "files.h"
#include "state/packet/packet_text.h"
#include "state/packet/recovery_packet.h"

namespace plinkwell::cli {
// The file is read before the action is judged, so with an unreadable file and an unknown action
// the file's error is the one reported.
int runPacket(const Args& args) {
  if (args.positional.size() != 2)
    return fail("packet: expected pack, unpack or trim and a file, e.g. plinkwell-cli packet pack state.json");
  const std::string& action = args.positional[0];
  // The largest text any of the three readers takes; each refuses a longer one itself.
  auto text = readInput(args.positional[1], {"a work state or packet file", 4 * stateTextLimit});
  if (!text) return fail(text.error());
  // Starts out as the unknown-action failure; a known action overwrites it, and any other word
  // reaches the shared check below with this message intact.
  Result<std::string> out = Result<std::string>::failure("packet: unknown action " + quotedText(action));
  if (action == "pack") {
    PackOptions options{.keepHistory = !args.has("--no-history"),
                        .force = args.has("--force"),
                        .withShelves = !args.has("--no-shelves")};
    // --checkpoint swaps in a whole preset, so --no-history, --no-shelves and --force have no
    // effect beside it.
    out = packRecoveryText(*text, args.has("--checkpoint") ? checkpointPacking() : options);
  } else if (action == "unpack") {
    out = unpackRecoveryText(*text);
  } else if (action == "trim") {
    out = trimPacketText(*text, {.emptyHistories = true, .prunePool = !args.has("--keep-pool")});
  }
  if (!out) return fail(out.error());
  // Printing happens only after the whole conversion succeeded, so a failure leaves standard
  // output empty.
  return print(*out + "\n");
}

}  // namespace plinkwell::cli
