#pragma once
#include <string_view>

namespace rl {

// True for "http://..." and "https://..." (scheme in any case) with something after it.
bool isHttpAddress(std::string_view address);

} // namespace rl
