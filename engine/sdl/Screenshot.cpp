/*
 * Mirrors a picture's RGBA rows in place and encodes the picture as a PNG through stb_image_write,
 * whose function bodies the define below pulls in here.
 */
#include "engine/sdl/Screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace rl {

void flipRows(Screenshot& shot) {
    const size_t stride = static_cast<size_t>(shot.width) * 4;
    // Stopping at half the height swaps each pair once: of 5 rows, 0 and 1 trade with 4 and 3, and
    // row 2 stays.
    for (int y = 0; y < shot.height / 2; ++y) {
        auto top = shot.rgba.begin() + static_cast<std::ptrdiff_t>(y * stride);
        auto bottom =
            shot.rgba.begin() + static_cast<std::ptrdiff_t>((shot.height - 1 - y) * stride);
        std::swap_ranges(top, top + static_cast<std::ptrdiff_t>(stride), bottom);
    }
}

bool writePng(const Screenshot& shot, const std::string& path) {
    if (shot.width <= 0 || shot.height <= 0) {
        Log::error("screenshot " + path + ": nothing to save");
        return false;
    }
    if (!stbi_write_png(path.c_str(), shot.width, shot.height, 4, shot.rgba.data(),
                        shot.width * 4)) {
        Log::error("screenshot " + path + ": cannot write the file");
        return false;
    }
    return true;
}

} // namespace rl
