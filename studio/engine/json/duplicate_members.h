// Members a JSON object gives more than once. The parser keeps the last value of a repeated
// key without a word, so a reader that reports what it ignored asks for these separately.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plinkwell {

/// The paths of repeated members ("n", "events[2].from"), each once, in the order of their
/// second appearance. Text that is not JSON gives what was found before the fault.
std::vector<std::string> duplicateMembers(std::string_view text);

}  // namespace plinkwell
