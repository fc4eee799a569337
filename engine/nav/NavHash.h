#pragma once
// 64-bit FNV-1a. Numbers are fed least significant byte first so a hash is the same on
// every machine, which keeps cache file names stable.
#include <bit>
#include <cstddef>
#include <cstdint>

namespace rl {

class Fnv1a64 {
public:
    void bytes(const void* data, std::size_t size) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i)
            byte(p[i]);
    }
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            byte(static_cast<unsigned char>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }

    std::uint64_t value() const { return state_; }

private:
    void byte(unsigned char b) {
        state_ ^= b;
        state_ *= 0x100000001b3ull;
    }

    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

} // namespace rl
