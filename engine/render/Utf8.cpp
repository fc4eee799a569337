/*
 * Turns UTF-8 text into code points, reading the length from the lead byte and six bits from each
 * byte after it. Bad input never stops it: one replacement character goes out and decoding resumes
 * at the very next byte.
 */
#include "engine/render/Utf8.h"

namespace rl {

namespace {
constexpr uint32_t Replacement = 0xFFFD;

int sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 0;
}
} // namespace

std::vector<uint32_t> decodeUtf8(std::string_view text) {
    std::vector<uint32_t> out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = sequenceLength(lead);
        // Also catches a sequence cut off by the end of the text, before its missing bytes are
        // read.
        if (length == 0 || i + static_cast<size_t>(length) > text.size()) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        static constexpr unsigned char leadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
        uint32_t cp = lead & leadMask[length];
        bool valid = true;
        for (int k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<size_t>(k)]);
            if ((next >> 6) != 0x2) valid = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        // Refuses overlong forms: C1 81 would decode to 0x41, below the 0x80 that needs two bytes.
        if (!valid || cp < smallest[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(Replacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<size_t>(length);
    }
    return out;
}

} // namespace rl
