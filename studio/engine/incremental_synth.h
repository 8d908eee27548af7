// A renderer for a recipe that changes a little at a time (the sound editor): it keeps each
// event's voice values, the summed events and the output chain's result, and after a change
// runs again only the stages whose inputs changed. Every render equals synth() bit for bit.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/patch.h"

namespace plinkwell {

/// What the last render() did, for tests and benchmarks.
struct IncrementalWork {
  int eventsRendered = 0;  ///< voices run again
  int eventsKept = 0;      ///< voices taken from the previous renders
  bool mixed = false;      ///< the events were summed again
  bool chained = false;    ///< the output chain ran again
};

class IncrementalSynth {
 public:
  /// synth(p), reusing what the previous render of a similar recipe left.
  std::vector<float> render(const Patch& p);
  /// Forgets everything kept; the next render is a whole one.
  void clear();
  const IncrementalWork& lastWork() const { return work_; }

  /// The inputs an event's voice values and noise band depend on, doubles by their bits.
  struct VoiceKey {
    std::string voice;
    std::array<uint64_t, 15> words{};
    bool operator==(const VoiceKey&) const = default;
  };
  struct Voiced {
    uint64_t id;  ///< never reused, so a sum can name the values it was made from
    VoiceKey key;
    std::vector<double> v, band;
  };

 private:
  /// The inputs of one event's addition into the buffer.
  struct MixKey {
    uint64_t voiced;
    std::array<uint64_t, 7> words{};
    bool operator==(const MixKey&) const = default;
  };
  struct ChainKey {
    int n = -1;
    std::array<uint64_t, 4> words{};
    bool operator==(const ChainKey&) const = default;
  };

  std::vector<std::shared_ptr<const Voiced>> voiced_;  ///< one per sounding event, in order
  std::vector<MixKey> mixKeys_;
  int mixN_ = -1;
  std::vector<float> mixed_;  ///< the summed events before the output chain
  ChainKey chainKey_;
  std::vector<float> chained_;  ///< after the output chain, before the level stage
  double peak_ = 0;
  IncrementalWork work_;
  uint64_t nextId_ = 0;
};

}  // namespace plinkwell
