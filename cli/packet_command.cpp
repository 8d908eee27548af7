// plinkwell-cli packet pack|unpack|trim FILE [options]
#include "packet_command.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>

#include "args.h"
#include "commands.h"
#include "state/packet/packet_text.h"
#include "state/packet/recovery_packet.h"

namespace plinkwell::cli {
namespace {

/// The file's text, or standard input for "-"; a byte past the largest text any reader takes
/// is enough to refuse an oversized file without reading all of it.
Result<std::string> readText(const std::string& path) {
  const size_t cap = 4 * stateTextLimit + 1;
  std::string text;
  if (path == "-") {
    std::istreambuf_iterator<char> it(std::cin), end;
    while (it != end && text.size() < cap) text.push_back(*it++);
    return text;
  }
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) return Result<std::string>::failure(path + ": is a folder");
  std::ifstream in(path, std::ios::binary);
  if (!in) return Result<std::string>::failure(path + ": cannot open");
  text.resize(cap);
  in.read(text.data(), static_cast<std::streamsize>(cap));
  text.resize(static_cast<size_t>(in.gcount()));
  return text;
}

}  // namespace

int runPacket(std::span<const std::string> words) {
  auto args = parseArgs(words, {}, {"--no-history", "--no-shelves", "--force", "--checkpoint", "--keep-pool"});
  if (!args) return fail(args.error());
  if (args->positional.size() != 2)
    return fail("packet: expected pack, unpack or trim and a file, e.g. plinkwell-cli packet pack state.json");
  const std::string& action = args->positional[0];
  auto text = readText(args->positional[1]);
  if (!text) return fail(text.error());
  Result<std::string> out = Result<std::string>::failure("packet: unknown action \"" + action + "\"");
  if (action == "pack") {
    PackOptions options{.keepHistory = !args->has("--no-history"),
                        .force = args->has("--force"),
                        .withShelves = !args->has("--no-shelves")};
    out = packRecoveryText(*text, args->has("--checkpoint") ? checkpointPacking() : options);
  } else if (action == "unpack") {
    out = unpackRecoveryText(*text);
  } else if (action == "trim") {
    out = trimPacketText(*text, {.emptyHistories = true, .prunePool = !args->has("--keep-pool")});
  }
  if (!out) return fail(out.error());
  std::cout << *out << '\n';
  return 0;
}

}  // namespace plinkwell::cli
