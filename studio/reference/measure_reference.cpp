/*
 * Turns a mono clip into numeric figures and then into trait labels. measureReference finds the
 * audible span in the block envelope, gets attack starts within it, and lets measureEnvelopeTimes
 * and measureFrames fill one shared MeasureStats. traitLabels reads those figures last, so width
 * and attack count must be stored before it runs.
 */
#include <algorithm>
#include <cmath>

#include "engine/numbers.h"
#include "reference/measure.h"
#include "reference/reference_messages.h"

namespace plinkwell {
namespace {

// The first row with a nonzero condition wins, so row order is priority. All conditions are
// computed before the call, so a row cannot rely on an earlier one to guard it.
std::string_view pick(const std::vector<std::pair<double, std::string_view>>& rows, std::string_view otherwise) {
  for (const auto& [holds, value] : rows)
    if (holds != 0) return value;
  return otherwise;
}

}  // namespace

std::string_view measureErrorText(MeasureError error, Lang lang) {
  return (error == MeasureError::tooShort ? referenceMessages.rangeTooShort : referenceMessages.noAudibleSound)(lang);
}

// At 48000 Hz this is 864 samples.
int minimumMeasureSamples(double sr) { return static_cast<int>(roundHalfUp(sr * 0.018)); }

// Sorting a copy matters: measureFrames still needs its pitches in time order after taking their
// median.
double median(std::vector<double> a) {
  if (a.empty()) return 0;
  std::sort(a.begin(), a.end());
  return a[a.size() / 2];
}

namespace {

/// Where the sound is in the block envelope: its loudest block and the first and last block
/// above the noise floor.
struct SoundSpan {
  double peak = 0;
  double floor = 0;
  // Block indices, both inclusive.
  int from = 0, last = 0;
};

// Needs at least one block. The quietest parts are expected at the ends, so the noise estimate
// comes from up to eight blocks on each side; in a short clip the two groups overlap.
SoundSpan soundSpan(const std::vector<double>& full) {
  SoundSpan out;
  out.peak = *std::max_element(full.begin(), full.end());
  const size_t count = full.size();
  std::vector<double> edges(full.begin(), full.begin() + static_cast<long>(std::min<size_t>(8, count)));
  edges.insert(edges.end(), full.end() - static_cast<long>(std::min<size_t>(8, count)), full.end());
  // With a peak of 0.5 and noise of 0.03, the noise term 0.063 is capped at 0.0405, which beats
  // 0.0215 from the peak and becomes the floor.
  const double noise = median(edges);
  // Relative to the peak, so continuous material cannot lift it above 8.1 % of the peak.
  out.floor = std::max({0.000015, out.peak * 0.043, std::min(noise * 2.1, out.peak * 0.081)});
  // Searching inward from both ends keeps quiet gaps inside the span. If no block passes, both
  // indices stay 0.
  for (size_t i = 0; i < count; ++i)
    if (full[i] > out.floor) {
      out.from = static_cast<int>(i);
      break;
    }
  for (size_t i = count; i-- > 0;)
    if (full[i] > out.floor) {
      out.last = static_cast<int>(i);
      break;
    }
  return out;
}

/// The first attack's rise (16 % to 77 % of its loudest block) and the tail after the last
/// attack's loudest block (until it stays under 14 % of it), in seconds.
void measureEnvelopeTimes(const BlockEnvelope& env, const std::vector<int>& starts, const SoundSpan& sound,
                          MeasureStats& s) {
  const std::vector<double>& full = env.full;
  const int from = sound.from, last = sound.last;
  // Stops just before the second attack, so a louder later event cannot stretch the first rise.
  // The list of starts must not be empty.
  const int attackEnd = starts.size() > 1 ? starts[1] - 1 : last;
  double lp = 0;
  for (int i = from; i <= attackEnd; ++i) lp = std::max(lp, full[static_cast<size_t>(i)]);
  int tLow = 0, tHigh = 0;
  bool low = false, high = false;
  for (int i = from; i <= attackEnd; ++i) {
    const double v = full[static_cast<size_t>(i)];
    // For blocks 0.1, 0.3, 0.5, 0.9, 1.0 the low mark falls on block 1 and the high mark on block
    // 3, a rise of two blocks or 5 ms.
    if (!low && v >= 0.16 * lp) tLow = i - from, low = true;
    if (!high && v >= 0.77 * lp) tHigh = i - from, high = true;
  }
  s.attackSeconds = std::max(0, tHigh - tLow) * env.dt;

  int lastPeak = starts.back();
  // The strict comparison keeps the earliest of equally loud blocks, so a held level counts
  // towards the tail.
  for (int i = starts.back(); i <= last; ++i)
    if (full[static_cast<size_t>(i)] > full[static_cast<size_t>(lastPeak)]) lastPeak = i;
  const double top = full[static_cast<size_t>(lastPeak)];
  int tailEnd = lastPeak;
  // Keeps the last block that reaches 14 %, so a brief dip does not end the tail.
  for (int i = lastPeak; i <= last; ++i)
    if (full[static_cast<size_t>(i)] >= 0.14 * top) tailEnd = i;
  s.tailSeconds = (tailEnd - lastPeak) * env.dt;
}

/// Pitch, metal and spectrum figures over the analysis frames; the result is the pitch's
/// movement from the first to the last third of the pitched frames, in semitones.
double measureFrames(const std::vector<AnalysisFrame>& frames, MeasureStats& s) {
  // At least 1, so an empty frame list gives shares of 0 instead of dividing by zero.
  const double frameCount = static_cast<double>(std::max<size_t>(1, frames.size()));
  std::vector<double> pitches;
  int metalFrames = 0;
  std::vector<double> colors, basses, airs;
  for (const AnalysisFrame& f : frames) {
    if (f.pit && f.pit->score >= 0.58 && f.harmonic > 0.51) pitches.push_back(f.pit->hz);
    // Two strong peaks without a convincing harmonic pitch count as metal. A frame can be both
    // pitched and metallic, for example with score 0.6 and harmonic share 0.7.
    if (f.pair > 0.115 && f.main + f.pair > 0.45 && (!f.pit || f.harmonic < 0.82 || f.pit->score < 0.76)) ++metalFrames;
    colors.push_back(f.spec.color);
    basses.push_back(f.spec.bass);
    airs.push_back(f.spec.air);
  }
  s.density = static_cast<double>(pitches.size()) / frameCount;
  s.metallic = metalFrames / frameCount;
  s.hz = median(pitches);
  double directionPitch = 0;
  // Seven pitches compare the first two with the last two; a move from 400 to 500 Hz is 3.86
  // semitones. Fewer than three leave the movement at 0, which reads as flat.
  if (pitches.size() >= 3) {
    const size_t third = std::max<size_t>(1, pitches.size() / 3);
    const double first = median(std::vector<double>(pitches.begin(), pitches.begin() + static_cast<long>(third)));
    const double end = median(std::vector<double>(pitches.end() - static_cast<long>(third), pitches.end()));
    directionPitch = 12 * std::log2(end / first);
  }
  s.color = median(colors);
  s.bass = median(basses);
  s.high = median(airs);
  return directionPitch;
}

/// The eight labels from the figures; also decides whether the character is uncertain.
Traits traitLabels(MeasureStats& s, double directionPitch, bool noFrames) {
  Traits t;
  const int attacks = s.attacks;
  const double attackSeconds = s.attackSeconds, tailSeconds = s.tailSeconds;
  // Order settles overlaps: metal is tried before tone. The 0.18 s minimum keeps a very short clip
  // from inflating the attack rate; over 1 s, four attacks miss the 4.4 limit and five pass.
  t.character = pick(
      {{attacks >= 4 && attacks / std::max(0.18, s.width) >= 4.4, "mechanic"},
       {attacks <= 2 && s.bass > 0.54 && attackSeconds < 0.032 && (tailSeconds < 0.24 || s.density < 0.5), "impact"},
       {s.metallic >= 0.40, "metal"},
       {s.density >= 0.45, "tone"},
       {attackSeconds > 0.028 || (s.width > 0.28 && s.high < 0.62), "air"}},
      "grit");
  // A pitch of 0 means none was found, so the register falls back to the mean frequency with wider
  // limits, and a middling value gives "none".
  if (s.hz != 0)
    t.reg = s.hz < 275 ? "low" : s.hz > 690 ? "high" : "mid";
  else if (s.color != 0)
    t.reg = s.color < 530 ? "low" : s.color > 2800 ? "high" : "none";
  else
    t.reg = "none";
  t.bright = pick(
      {{s.high > 0.25 || s.color > 2300, "bright"}, {s.bass > 0.46 || (s.color != 0 && s.color < 520), "dark"}}, "mid");
  t.direction = directionPitch > 2.7 ? "up" : directionPitch < -2.7 ? "down" : "flat";
  t.rhythm = attacks == 1 ? "solo" : attacks <= 3 ? "few" : "many";
  t.attack = attackSeconds < 0.018 ? "snap" : attackSeconds > 0.054 ? "swell" : "normal";
  t.tail = tailSeconds < 0.066 ? "short" : tailSeconds > 0.22 ? "long" : "mid";
  t.size = s.width < 0.157 ? "short" : s.width > 0.56 ? "long" : "mid";
  // Doubt covers labels that only just passed: tone is accepted from a density of 0.45 but stays
  // uncertain below 0.58. The label itself is kept.
  s.uncertain = noFrames || s.width < 0.032 || (t.character == "tone" && s.density < 0.58) ||
                (t.character == "metal" && s.metallic < 0.55) || (t.character == "impact" && s.bass < 0.65) ||
                (t.character == "grit" && s.high < 0.30);
  return t;
}

}  // namespace

MeasureResult measureReference(std::span<const float> input, double sr) {
  MeasureResult result;
  // The negated test rejects a NaN rate as well as zero and negative ones.
  if (!(sr > 0) || static_cast<double>(input.size()) < minimumMeasureSamples(sr)) {
    result.error = MeasureError::tooShort;
    return result;
  }
  // A decoder can hand over non-finite samples; they would poison every sum and sort.
  std::vector<float> clean(input.begin(), input.end());
  for (float& v : clean)
    if (!std::isfinite(v)) v = 0;
  const std::span<const float> x(clean);

  const BlockEnvelope env = rmsBlocks(x, sr);
  const SoundSpan sound = soundSpan(env.full);
  // A quiet clip is turned away before the attack search. Past this point the peak exceeds the
  // floor, so the span holds at least one audible block.
  if (!(sound.peak >= 0.0001)) {
    result.error = MeasureError::inaudible;
    return result;
  }
  const std::vector<int> starts = findAttacks(env, sound.from, sound.last, sound.peak, sound.floor);
  MeasureStats s;
  measureEnvelopeTimes(env, starts, sound, s);
  const std::vector<AnalysisFrame> frames = frameFeatures(x, env, starts, sound.from, sound.last, sr);
  const double directionPitch = measureFrames(frames, s);
  // Both ends count: blocks 10 to 49 are 40 blocks, or 0.1 s at 2.5 ms each.
  s.width = (sound.last - sound.from + 1) * env.dt;
  s.attacks = static_cast<int>(starts.size());
  s.from = sound.from;
  s.last = sound.last;
  // Also writes the uncertain flag into s, so the stats are copied into the result afterwards.
  Traits t = traitLabels(s, directionPitch, frames.empty());
  result.value = Measurement{std::move(t), s};
  return result;
}

nlohmann::ordered_json measurementToJson(const Measurement& m) {
  const MeasureStats& s = m.stats;
  // The ordered type writes keys in the order listed here.
  nlohmann::ordered_json stats = {{"attacks", s.attacks},
                                  {"attackSeconds", s.attackSeconds},
                                  {"tailSeconds", s.tailSeconds},
                                  {"width", s.width},
                                  {"from", s.from},
                                  {"last", s.last},
                                  {"density", s.density},
                                  {"metallic", s.metallic},
                                  {"bass", s.bass},
                                  {"high", s.high},
                                  {"color", s.color},
                                  {"hz", s.hz},
                                  {"uncertain", s.uncertain}};
  nlohmann::ordered_json out;
  out["traits"] = traitsToJson(m.traits);
  out["stats"] = std::move(stats);
  return out;
}

}  // namespace plinkwell
