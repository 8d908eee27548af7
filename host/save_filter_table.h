#pragma once

#include <array>
#include <string_view>

namespace plinkwell {

struct SaveFilter {
  std::string_view extension;  ///< lower case, dot included
  std::string_view label;
};

extern const std::array<SaveFilter, 3> kSaveFilters;

}  // namespace plinkwell
