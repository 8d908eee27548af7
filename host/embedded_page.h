// The studio document held in the program, linked in at build time.
#pragma once

#include <cstdint>
#include <span>

namespace plinkwell {

std::span<const std::uint8_t> embeddedPage();

}  // namespace plinkwell
