// The studio edition that matches the system's language, handed to the page on its first start.
#pragma once

#include <string>
#include <string_view>

#include "data_folder.h"

namespace plinkwell {

/// The global the host page reads before it picks its start language.
inline constexpr std::string_view kSystemEditionName = "__vqPlinkwellSystemEdition";

/// "ja" when the first of LANGUAGE, LC_ALL, LC_MESSAGES and LANG that is set and not empty
/// begins with "ja" (LANGUAGE may be a list such as "ja:en"); "en" otherwise.
std::string_view systemEdition(const EnvironmentReader& environment);

/// A script that makes `edition` known to the page as a read-only global, run in the top frame
/// before the page's own scripts. The edition must be one of systemEdition's answers.
std::string systemEditionScript(std::string_view edition);

}  // namespace plinkwell
