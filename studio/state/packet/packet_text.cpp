/*
 * Measures JSON text with plain loops before the parser sees it, so that oversized or deeply
 * nested text is refused without building a value or recursing into it.
 */
#include "state/packet/packet_text.h"

#include "state/packet/recovery_packet.h"

namespace plinkwell {

// Continuation bytes (10xxxxxx) add nothing and a lead byte from 0xF0 up adds two, so a three-byte
// character counts 1 and a four-byte one counts 2.
size_t utf16Length(std::string_view text) {
  size_t n = 0;
  for (char ch : text) {
    const auto c = static_cast<unsigned char>(ch);
    if ((c & 0xC0) != 0x80) ++n;
    if (c >= 0xF0) ++n;
  }
  return n;
}

size_t jsonDepth(std::string_view text) {
  size_t depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      // Brackets are counted, not matched: [[]{}] gives 2. A stray closer leaves the depth at 0,
      // and malformed text is left for the parser to refuse.
      if (++depth > deepest) deepest = depth;
    } else if ((c == ']' || c == '}') && depth > 0) {
      --depth;
    }
  }
  return deepest;
}

Result<Json> parseBoundedJson(std::string_view text, size_t limit, std::string_view what) {
  const std::string lead = std::string(what) + ": ";
  // Every character takes at least one byte, so only long texts need counting.
  if (text.size() > limit && utf16Length(text) > limit)
    return Result<Json>::failure(lead + "larger than " + std::to_string(limit) + " characters");
  if (jsonDepth(text) > packetDepthLimit)
    return Result<Json>::failure(lead + "nested deeper than " + std::to_string(packetDepthLimit) + " levels");
  return parseJsonText(text, text.size(), what);
}

Result<Json> parsePacketText(std::string_view text) {
  auto j = parseBoundedJson(text, packetTextLimit, "packet");
  if (!j) return Result<Json>::failure("Unsupported recovery record: " + j.error());
  return j;
}

}  // namespace plinkwell
