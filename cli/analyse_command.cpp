// plinkwell-cli analyse FILE.wav [--from MS] [--to MS]: the trait labels of a reference
// clip and the numbers behind them, measured as the studio measures a loaded reference.
#include <cmath>
#include <iostream>

#include "args.h"
#include "commands.h"
#include "engine/numbers.h"
#include "reference/measure.h"
#include "reference/reference_messages.h"
#include "reference/reference_range.h"
#include "reference_commands.h"
#include "reference_input.h"

namespace plinkwell::cli {

// The file is read before the range is worked out, because the default end and the range check
// both depend on how many samples the clip holds. Nothing reaches standard output until the
// measuring has succeeded.
int runAnalyse(const Args& args) {
  if (args.positional.size() != 1) return fail("analyse: expected one WAV file");
  const auto lang = args.lang();
  if (!lang) return fail(lang.error());
  auto clip = readReferenceFile(args.positional[0], *lang);
  if (!clip) return fail(clip.error());
  const double whole = maxRefMs(clip->data.size());
  auto from = args.number("--from", 0, -1e12, 1e12);
  // The wide limits only screen out text that is no plausible number; whether the range fits the
  // clip is left to referenceRange. With --from 120 alone, the end asked for is the whole clip's
  // length.
  auto to = args.number("--to", whole, -1e12, 1e12);
  if (!from) return fail(from.error());
  if (!to) return fail(to.error());
  const bool ranged = args.has("--from") || args.has("--to");
  auto range = referenceRange(*from, *to, clip->data.size(), *lang);
  if (!range) return fail(range.error());
  const std::span<const float> part =
      std::span<const float>(clip->data).subspan(range->start, range->end - range->start);
  const MeasureResult m = measureReference(part, plinkwell::rate);
  if (!m.ok()) {
    std::string message(measureErrorText(m.error, *lang));
    if (ranged) message += referenceMessages.rangeUnchanged(*lang);
    return fail(message);
  }
  // Notices go to standard error so that standard output carries nothing but the JSON.
  if (clip->cutShort) std::cerr << referenceMessages.cutShort(*lang) << "\n";
  if (clip->truncated) std::cerr << referenceMessages.truncated(*lang) << '\n';
  return print(measurementToJson(*m.value).dump(2) + "\n");
}

}  // namespace plinkwell::cli
