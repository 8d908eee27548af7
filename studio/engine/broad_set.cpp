/*
 * Turns a request into three recipes that share one purpose. Keys are checked first, so a bad one
 * returns an error before any pattern is drawn. The purpose is settled next, because the pattern
 * draw and the recipes both depend on it. The deck and last Auto purpose go back in the result,
 * for the caller to pass in again.
 */
#include "engine/broad_set.h"

#include <vector>

#include "engine/kinds.h"
#include "engine/voices.h"

namespace plinkwell {

std::string_view autoPurpose(uint32_t s0, const std::optional<std::string>& lastAutoPurpose) {
  std::vector<std::string_view> keys;
  for (const Kind& k : kinds())
    if (!lastAutoPurpose || k.key != *lastAutoPurpose) keys.push_back(k.key);
  // A last purpose that matches no kind removes nothing; the list must keep at least one key, or
  // the modulo would divide by zero.
  return keys[s0 % keys.size()];
}

Result<BroadSet> broadSet(BroadRequest request) {
  const bool autoKind = request.kind == "auto";
  const bool autoVoice = request.voice == "auto";
  if (!autoKind && !findKind(request.kind))
    return Result<BroadSet>::failure("kind: unknown purpose \"" + request.kind + "\"");
  if (!autoVoice && voiceIndex(request.voice) < 0)
    return Result<BroadSet>::failure("voice: unknown voice \"" + request.voice + "\"");
  if (request.pattern && (*request.pattern < 0 || *request.pattern > 11))
    return Result<BroadSet>::failure("pattern: expected 0 to 11 or auto");

  BroadSet out;
  out.kind = autoKind ? std::string(autoPurpose(request.seeds[0], request.lastAutoPurpose)) : request.kind;
  out.deck = std::move(request.deck);
  // The pattern menu is always Auto while the purpose is.
  if (request.pattern && !autoKind) {
    out.patterns.fill(*request.pattern);
  } else {
    // The draw works on out.deck, so the request's deck must already have been moved there.
    const std::vector<int> next = nextPatterns(out.deck, out.kind, request.seeds[0]);
    for (size_t i = 0; i < 3; ++i) out.patterns[i] = next.size() > i ? next[i] : 0;
  }
  // The second modulo keeps a negative batch in range: -3 gives -3, then 7.
  const auto& triple = pools()[static_cast<size_t>(((request.batch % 10) + 10) % 10)];
  for (size_t i = 0; i < 3; ++i) {
    const std::string_view voice = autoVoice ? triple[i] : std::string_view(request.voice);
    out.recipes[i] = patternPatch(out.kind, voice, request.pitch, request.length, request.seeds[i], out.patterns[i]);
  }
  out.lastAutoPurpose = autoKind ? std::optional<std::string>(out.kind) : request.lastAutoPurpose;
  return out;
}

}  // namespace plinkwell
