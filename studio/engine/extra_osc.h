// The 22 extra engines behind one per-event factory.
#pragma once

#include <optional>
#include <string_view>
#include <variant>

#include "engine/engines/additive.h"
#include "engine/engines/bitseq.h"
#include "engine/engines/comb.h"
#include "engine/engines/delta.h"
#include "engine/engines/divider.h"
#include "engine/engines/duo.h"
#include "engine/engines/engine.h"
#include "engine/engines/fm3.h"
#include "engine/engines/fold.h"
#include "engine/engines/formant.h"
#include "engine/engines/gate.h"
#include "engine/engines/grains.h"
#include "engine/engines/hard_sync.h"
#include "engine/engines/impulse.h"
#include "engine/engines/lfsr.h"
#include "engine/engines/modal.h"
#include "engine/engines/morph.h"
#include "engine/engines/noise_fm.h"
#include "engine/engines/pd.h"
#include "engine/engines/pluck.h"
#include "engine/engines/pwm.h"
#include "engine/engines/reed.h"
#include "engine/engines/xor_pulse.h"
#include "engine/patch.h"

namespace plinkwell {

/// One alternative per extra engine, in the order of the voices table; the synthesizer
/// visits it once per event so the sample loop is compiled for each engine.
using ExtraEngine = std::variant<Pluck, Modal, Additive, Morph, HardSync, Pd, Lfsr, Grains, Pwm, Delta, Divider,
                                 XorPulse, Bitseq, Impulse, Duo, Fold, Gate, Fm3, Formant, Comb, Reed, NoiseFm>;

/// The seed of an event's own generator:
/// p.seed XOR floor(e.start * 0x37F14AA1) XOR round(e.from * 4096), on 32-bit patterns.
uint32_t eventSeed(const Patch& p, const Event& e);

/// The engine for `voice` with fresh state, or nothing for the eight base voices; any key
/// that is neither a base voice nor a listed engine gets the grain engine. `rand` must
/// outlive the engine: it is the event's generator made from eventSeed(). h0 is the event's
/// starting frequency, base * 2^(from/12), before the 11000 Hz cap.
std::optional<ExtraEngine> extraOsc(std::string_view voice, const Patch& p, const Event& e, double h0, Rng& rand);

/// The part of extraOsc that builds the fourteen engines `pwm` to `noiseFM`; nothing for
/// any other key.
std::optional<ExtraEngine> extendedOsc(std::string_view voice, const EngineSetup& setup);

}  // namespace plinkwell
