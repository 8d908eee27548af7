// What the voice menus and the sound editor show about the 30 voices: the menu groups and
// the captions of the two flavor sliders each engine reinterprets.
#pragma once

#include <span>
#include <string_view>

#include "engine/label.h"

namespace plinkwell {

/// One option group of the voice menus.
struct EngineGroup {
  Label label;
  std::span<const std::string_view> members;  ///< voice keys in menu order
};

/// The four groups covering all 30 voices, in menu order.
std::span<const EngineGroup> engineGroups();

/// The editor's captions of the `duty` and `ratio` sliders for one voice.
struct EngineParam {
  std::string_view voice;
  Label duty;
  Label ratio;
};

/// The 22 engines' captions, in table order (pwm first).
std::span<const EngineParam> engineParams();

/// The captions for `voice`: the engine's own, or the defaults "Pulse width (%)" and
/// "FM ratio (×100)" for the base voices and any other key.
EngineParam engineParam(std::string_view voice);

}  // namespace plinkwell
