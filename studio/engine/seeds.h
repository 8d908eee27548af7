// Fresh 32-bit words from the platform's cryptographic source: the only non-reproducible
// randomness. Natively this reads the operating system; the page passes Web Crypto words in.
#pragma once

#include <cstdint>
#include <vector>

namespace plinkwell {

/// `count` independent uniformly distributed words. Only user actions call this.
std::vector<uint32_t> seeds(int count);

}  // namespace plinkwell
