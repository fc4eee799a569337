#pragma once
// Base64 with the standard alphabet and padding, no line breaks. Decoding is strict so
// damaged downloads are caught rather than half read.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rl::Base64 {

std::string encode(std::span<const std::uint8_t> bytes);
std::string encode(std::string_view bytes);
// nullopt on a character outside the alphabet, a length that is not a multiple of four, or
// misplaced or non-canonical padding. The empty text is an empty block.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text);

} // namespace rl::Base64
