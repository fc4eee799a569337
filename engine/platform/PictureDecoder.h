#pragma once
// Decodes pictures in any format stb_image reads (PNG, JPEG, BMP, GIF, TGA, PSD, HDR, PNM) into
// 8-bit RGBA, top row first. The bytes may come from the network, so sizes are checked before
// anything is allocated.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace rl {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba; // width * height * 4 bytes
};

// Larger pictures are refused: a few kilobytes of a compressed file can claim gigabytes.
inline constexpr int MaxPictureSide = 4096;

// The picture, or nothing with `error` saying why.
std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, std::string& error);

} // namespace rl
