/*
 * Converts clips to and from 16-bit PCM WAV bytes. encodeWav() writes a fixed 44-byte header and
 * then the samples; decodeWav() walks the chunks instead, so it also accepts files with others
 * around the format. The put and get helpers handle integers byte by byte in little-endian order,
 * whatever the machine's own order is.
 */
#include "engine/audio/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace rl {
namespace {

constexpr size_t HeaderSize = 44;

void put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& out, uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>((v >> shift) & 0xff));
}
void putTag(std::vector<uint8_t>& out, std::string_view tag) {
    out.insert(out.end(), tag.begin(), tag.end());
}
// Reads without a range check, as get32() does; decodeWav() compares sizes before calling either.
uint16_t get16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}
uint32_t get32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | (static_cast<uint32_t>(b[at + 1]) << 8) |
           (static_cast<uint32_t>(b[at + 2]) << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
bool tagAt(std::span<const uint8_t> b, size_t at, std::string_view tag) {
    return b.size() >= at + tag.size() && std::memcmp(b.data() + at, tag.data(), tag.size()) == 0;
}

} // namespace

std::vector<uint8_t> encodeWav(const AudioClip& clip) {
    const auto channels = static_cast<uint16_t>(std::max(clip.channels, 1));
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(HeaderSize + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its tag and itself: 44 - 8 = 36 header bytes, plus the data.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, rate);
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    put32(out, rate * channels * 2);
    put16(out, static_cast<uint16_t>(channels * 2));
    put16(out, 16);
    putTag(out, "data");
    put32(out, dataBytes);
    for (float sample : clip.samples) {
        // Unclamped, a sample beyond full scale would wrap to the opposite sign: 1.5 becomes
        // 49151, which is -16385 as int16_t.
        const float clamped = std::clamp(sample, -1.0f, 1.0f);
        put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::lround(clamped * 32767.0f))));
    }
    return out;
}

std::optional<AudioClip> decodeWav(std::span<const uint8_t> b) {
    if (!tagAt(b, 0, "RIFF") || !tagAt(b, 8, "WAVE")) return std::nullopt;
    AudioClip clip;
    bool haveFormat = false;
    // Chunks follow the 12-byte RIFF header; each is padded to an even size.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = get32(b, at + 4);
        const size_t body = at + 8;
        // The loop condition ensures body <= b.size(), so this subtraction can't wrap.
        if (size > b.size() - body) return std::nullopt;
        if (tagAt(b, at, "fmt ")) {
            if (size < 16 || get16(b, body) != 1 || get16(b, body + 14) != 16) return std::nullopt;
            clip.channels = get16(b, body + 2);
            clip.sampleRate = static_cast<int>(get32(b, body + 4));
            // A data chunk counts only after a usable format; one met earlier is skipped like an
            // unknown chunk.
            haveFormat = clip.channels > 0 && clip.sampleRate > 0;
        } else if (tagAt(b, at, "data") && haveFormat) {
            clip.samples.resize(size / 2);
            for (size_t i = 0; i < clip.samples.size(); ++i)
                clip.samples[i] =
                    static_cast<float>(static_cast<int16_t>(get16(b, body + 2 * i))) / 32768.0f;
            return clip;
        }
        // An odd size also skips its pad byte: a 5-byte chunk at 12 has its body at 20 and the
        // next header at 26.
        at = body + size + (size & 1u);
    }
    return std::nullopt;
}

} // namespace rl
