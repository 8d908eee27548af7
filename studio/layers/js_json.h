// JSON text as the page's own writer (JSON.stringify) produces it, so that files written here
// and by the page compare equal byte for byte.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace plinkwell {

/// A double as JavaScript writes it: the shortest text that reads back to the same value,
/// fixed notation from 1e-6 up to 1e21, otherwise "1.5e+21" / "1e-7"; -0 as "0".
/// Non-finite values (which JSON cannot hold) as "null".
std::string jsNumberText(double v);

/// Number.prototype.toFixed(digits) for |x| < 1e21: the exact value rounded to `digits`
/// decimals with ties away from zero (printf would take ties to even: 1.125 -> "1.12").
std::string jsToFixed(double x, int digits);

/// `value` with `indent` spaces per level (0: all on one line), members in stored order,
/// strings escaped as JSON.stringify escapes them (non-ASCII kept as UTF-8).
std::string jsJsonText(const nlohmann::ordered_json& value, int indent = 2);

}  // namespace plinkwell
