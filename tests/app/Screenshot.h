#pragma once
// A screenshot the game saved, read back for its pixels (rows from the top), as the window
// tests look at what a player sees. stb_image's implementation is in window_game_tests.cpp.
#include <array>
#include <stb/stb_image.h>
#include <string>
#include <vector>

namespace rl::test {

struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    explicit Screenshot(const std::string& path) {
        int channels = 0;
        unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 3);
        if (data) rgb.assign(data, data + static_cast<size_t>(width) * height * 3);
        stbi_image_free(data);
    }
    bool loaded() const { return !rgb.empty(); }
    const unsigned char* at(int x, int y) const {
        return &rgb[(static_cast<size_t>(y) * width + x) * 3];
    }
    // Mean colour of a box, rows from the top.
    std::array<double, 3> mean(int x0, int y0, int x1, int y1) const {
        std::array<double, 3> sum{};
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    sum[c] += at(x, y)[c];
        const double n = static_cast<double>(x1 - x0) * (y1 - y0);
        return {sum[0] / n, sum[1] / n, sum[2] / n};
    }
    template <class Test> int count(int x0, int y0, int x1, int y1, Test test) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += test(at(x, y));
        return n;
    }
    int countNearWhite(int x0, int y0, int x1, int y1) const {
        return count(x0, y0, x1, y1,
                     [](const unsigned char* p) { return p[0] > 230 && p[1] > 230 && p[2] > 230; });
    }
    bool uniform() const {
        for (size_t i = 3; i < rgb.size(); ++i)
            if (rgb[i] != rgb[i % 3]) return false;
        return true;
    }
};

} // namespace rl::test
