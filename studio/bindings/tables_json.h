// Every table the page shows, as one JSON text, built once.
#pragma once

#include <string>

namespace plinkwell {

const std::string& tablesJson();

}  // namespace plinkwell
