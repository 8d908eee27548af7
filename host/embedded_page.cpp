#include "embedded_page.h"

// Defined by the generated embedded_page_data.cpp, which includes the file's bytes.
extern "C" const std::uint8_t plinkwell_embedded_page_begin[];
extern "C" const std::uint8_t plinkwell_embedded_page_end[];

namespace plinkwell {

std::span<const std::uint8_t> embeddedPage() { return {plinkwell_embedded_page_begin, plinkwell_embedded_page_end}; }

}  // namespace plinkwell
