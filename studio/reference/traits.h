// The eight category labels that describe a sound, their value names and display words.
// These labels are the only thing that leaves a reference measurement.
#pragma once

#include <array>
#include <nlohmann/json.hpp>
#include <span>
#include <string>
#include <string_view>

#include "engine/label.h"
#include "engine/result.h"

namespace plinkwell {

/// Each field holds one of the values listed for it in traitFields().
struct Traits {
  std::string character = "tone";  ///< tone metal grit air impact mechanic
  std::string reg = "mid";         ///< low mid high none
  std::string bright = "mid";      ///< bright mid dark
  std::string direction = "flat";  ///< up down flat
  std::string rhythm = "few";      ///< solo few many
  std::string attack = "snap";     ///< snap normal swell
  std::string tail = "mid";        ///< short mid long
  std::string size = "mid";        ///< short mid long
  bool operator==(const Traits&) const = default;
};

/// The defaults of the trait selectors.
inline const Traits initialTraits{};

struct TraitOption {
  std::string_view value;
  Label label;  ///< the selector's caption of this value
};

struct TraitField {
  std::string_view field;
  Label caption;
  std::span<const TraitOption> options;
  std::string Traits::*member;
};

/// The eight selectors in display order (Type, Attack, Tail, Events, Pitch motion,
/// Brightness, Pitch, Overall duration), each with its options in menu order.
std::span<const TraitField> traitFields();

/// One option of the Variation selector, in menu order.
struct TraitVariation {
  std::string_view value;  ///< "high", "mid", "low"
  Label label;
  double looseness;
};

/// The three Variation options; the first is selected at start.
std::span<const TraitVariation> traitVariations();

/// The selector of `field`, or nullptr.
const TraitField* traitField(std::string_view field);

/// The status-line word of a value (`reg` has none: empty), or empty for unknown values.
std::string_view traitWord(std::string_view field, std::string_view value, Lang lang);

/// The words of character, bright, rhythm, attack and tail joined by " / ".
std::string traitLabel(const Traits& t, Lang lang);

/// Each field that does not hold one of its values replaced by the initialTraits value.
Traits validTraits(Traits t);

/// {"character": .., "reg": .., ...} in the record's field order.
nlohmann::ordered_json traitsToJson(const Traits& t);

/// Reads the eight fields; a missing field or one that is not one of its values is an
/// error naming the field.
Result<Traits> traitsFromJson(const nlohmann::json& j);

/// "character=tone,reg=high,...": fields not named keep the initialTraits values.
Result<Traits> parseTraitList(std::string_view text);

}  // namespace plinkwell
