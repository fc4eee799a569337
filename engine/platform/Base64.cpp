/*
 * Turns bytes into Base64 text and back. Encoding packs three bytes into a 24-bit group and writes
 * it as four characters. Decoding looks each character up in a reverse table built at compile time
 * and gathers six bits at a time, writing out a byte as soon as eight are held.
 */
#include "engine/platform/Base64.h"

#include <array>

namespace rl::Base64 {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr int kInvalid = -1;

constexpr std::array<int, 256> makeReverse() {
    std::array<int, 256> table{};
    // Zero is the value of 'A', so characters outside the alphabet need a mark of their own.
    table.fill(kInvalid);
    for (std::size_t i = 0; i < kAlphabet.size(); ++i)
        table[static_cast<unsigned char>(kAlphabet[i])] = static_cast<int>(i);
    return table;
}
constexpr std::array<int, 256> kReverse = makeReverse();

int sextet(char c) {
    // A plain char may be negative; the cast keeps the index within 0 to 255.
    return kReverse[static_cast<unsigned char>(c)];
}

} // namespace

std::string encode(std::span<const std::uint8_t> bytes) {
    std::string out;
    // Rounds up to whole groups: 4 bytes need (4 + 2) / 3 * 4 = 8 characters.
    out.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t left = bytes.size() - i;
        std::uint32_t group = std::uint32_t(bytes[i]) << 16;
        if (left > 1) group |= std::uint32_t(bytes[i + 1]) << 8;
        if (left > 2) group |= bytes[i + 2];
        out += kAlphabet[(group >> 18) & 63];
        out += kAlphabet[(group >> 12) & 63];
        out += left > 1 ? kAlphabet[(group >> 6) & 63] : '=';
        out += left > 2 ? kAlphabet[group & 63] : '=';
    }
    return out;
}

std::string encode(std::string_view bytes) {
    return encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> decode(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    // A text that is not empty has at least four characters by now, so the second to last exists.
    if (!text.empty() && text.back() == '=') padding = text[text.size() - 2] == '=' ? 2 : 1;

    std::vector<std::uint8_t> out;
    out.reserve(text.size() / 4 * 3);
    const std::size_t dataChars = text.size() - padding;
    std::uint32_t bits = 0;
    int bitCount = 0;
    for (std::size_t i = 0; i < dataChars; ++i) {
        const int value = sextet(text[i]);
        if (value == kInvalid) return std::nullopt; // also catches '=' before the end
        bits = (bits << 6) | static_cast<std::uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 8) {
            bitCount -= 8;
            out.push_back(static_cast<std::uint8_t>(bits >> bitCount));
            // Keeps only the bits not yet written out: "TQ==" ends with 0000 left, while "TR=="
            // gives the same byte but leaves 0001 and is refused below.
            bits &= (1u << bitCount) - 1;
        }
    }
    // Leftover bits must be zero, or two texts would decode to the same bytes.
    if (bits != 0) return std::nullopt;
    return out;
}

} // namespace rl::Base64
