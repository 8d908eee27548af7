// A text of the studio in both editions.
#pragma once

#include <string_view>

namespace plinkwell {

enum class Lang { en, ja };

struct Label {
  std::string_view en;
  std::string_view ja;
  std::string_view operator()(Lang lang) const { return lang == Lang::ja ? ja : en; }
};

}  // namespace plinkwell
