#pragma once

#include <string>
#include <string_view>

/// What is wrong with a settings text: "parse_error", "type_error", "out_of_range", or its
/// volume when nothing is.
std::string settingsProblem(std::string_view text);
