// Untrusted recovery packet text: unpacking either refuses it with a message or gives a work
// state that packs and unpacks again to the same record, and trimming never breaks a packet.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "state/packet/recovery_packet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace plinkwell;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto state = unpackRecoveryText(text);
  if (!state) {
    if (state.error().empty()) std::abort();
    return 0;
  }
  auto record = Json::parse(*state, nullptr, false);
  if (record.is_discarded()) std::abort();
  auto packet = packRecovery(record, {.force = true});
  if (!packet || !packet->has_value()) std::abort();
  auto again = unpackRecovery(**packet);
  if (!again || nlohmann::json::parse(again->dump()) != nlohmann::json::parse(*state)) std::abort();
  auto trimmed = trimPacket(**packet);
  if (!trimmed || !unpackRecovery(*trimmed)) std::abort();
  return 0;
}
