// The sound recipe (`patch`) and the rendered sound (`entry`).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plinkwell {

/// Eight effect settings; the defaults are those of fxDefault().
struct Fx {
  double attack = 3;      ///< attack ramp of each event, ms
  double release = 12;    ///< release ramp at each event's end, ms
  double sweep = 100;     ///< percent of each event's pitch motion applied
  double filter = 15000;  ///< output low-pass cutoff, Hz
  double bits = 16;       ///< bit-crush depth; 16 means none
  double drive = 0;       ///< saturation, percent
  double echo = 0;        ///< echo amount, percent
  double noise = 0;       ///< noise band added to every event, percent
  bool operator==(const Fx&) const = default;
};

/// Five timbre numbers; the extra engines reinterpret `duty` and `ratio`.
struct Flavor {
  double edge = 0;    ///< noise-band brightness, sample-and-hold speed, FM index
  double grit = 0;    ///< noise in the tone, crack level of impacts
  double decay = 0;   ///< steepness of each event's exponential decay
  double ratio = 1;   ///< modulator-to-carrier ratio
  double duty = 0.5;  ///< pulse width as a fraction of a cycle
  bool operator==(const Flavor&) const = default;
};

/// One timed note or gesture. Times are fractions of the sound's length, pitches semitones
/// above the sound's base pitch.
struct Event {
  double start = 0;
  double end = 1;
  double from = 0;
  double to = 0;
  double level = 1;
  double curve = 1;                  ///< the pitch motion follows u^curve
  std::optional<std::string> voice;  ///< overrides the recipe's voice for this event
  bool operator==(const Event&) const = default;
};

struct Patch {
  std::string kind;   ///< key of kinds()
  std::string voice;  ///< key of voices()
  double pitch = 0;   ///< semitones relative to the purpose's base frequency
  Fx fx;
  int n = 0;  ///< length in samples at 48000 Hz
  std::vector<Event> events;
  uint32_t seed = 0;
  Flavor flavor;
  std::optional<double> editGainDb;  ///< absent means 0 dB; 0 itself is never stored
  bool operator==(const Patch&) const = default;
};

/// A rendered sound: the recipe with its samples (mono, 48000 Hz).
struct Entry {
  Patch p;
  std::string id;  ///< eight lower-case hexadecimal digits
  std::vector<float> data;
  std::string description;
};

Fx fxDefault();

/// The 32-bit number as eight lower-case hexadecimal digits (255 -> "000000ff").
std::string entryId(uint32_t id);

/// Renders `p` and makes the entry.
Entry item(Patch p, uint32_t id, std::string description);

}  // namespace plinkwell
