#pragma once
// UTF-8 to code points; malformed bytes become U+FFFD so a bad string still shows.
#include <cstdint>
#include <string_view>
#include <vector>

namespace rl {

std::vector<uint32_t> decodeUtf8(std::string_view text);

} // namespace rl
