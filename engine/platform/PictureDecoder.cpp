/*
 * Decodes a picture in two passes: the header is read for its size, and only a picture within the
 * limit is decoded in full and copied into a Picture.
 */
#include "engine/platform/PictureDecoder.h"

#include <climits>
#include <cstring>

// Private to this file, so another user of stb_image in the same program does not collide.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_NO_STDIO
#define STBI_FAILURE_USERMSG
#include <stb/stb_image.h>

namespace rl {

std::optional<Picture> decodePicture(std::span<const std::uint8_t> bytes, std::string& error) {
    // stb_image takes the length as an int, so larger sizes must be refused before the cast.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        error = bytes.empty() ? "no bytes" : "too many bytes";
        return std::nullopt;
    }
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes.data(), length, &width, &height, &channels)) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    if (width <= 0 || height <= 0 || width > MaxPictureSide || height > MaxPictureSide) {
        error = "picture of " + std::to_string(width) + "x" + std::to_string(height) +
                " pixels is larger than " + std::to_string(MaxPictureSide) + " on a side";
        return std::nullopt;
    }
    // The 4 asks for four channels whatever the file holds; `channels` gets the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(bytes.data(), length, &width, &height, &channels, 4);
    if (!pixels) {
        error = stbi_failure_reason();
        return std::nullopt;
    }
    Picture picture;
    picture.width = width;
    picture.height = height;
    // The cast makes the product a size_t; a 4096x4096 picture takes 67108864 bytes.
    picture.rgba.assign(pixels, pixels + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(pixels);
    return picture;
}

} // namespace rl
