// Whether typed text calls the mascot by name, and whether its length lets the mascot answer.
#pragma once

#include <string_view>

namespace plinkwell {

/// True for the robot's name in either edition ("Raruvazud", "daziz", optionally followed by
/// "VQ"; or "VQ" and "01", joined or with one dash), in any case, with any white space, and
/// with a trailing run of ".", "!", "?", "。", "！", "？". `text` is trimmed and NFKC-normalised.
bool isRobotName(std::u32string_view text);

/// 1 to 200 UTF-16 code units, as the page counts them. The other half of eligibility (a
/// letter or digit of any script) is the page's own Unicode test.
bool robotTextFits(std::u32string_view text);

}  // namespace plinkwell
