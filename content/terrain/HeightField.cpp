/*
 * Stores a square grid of heights in one array, row by row along x, and answers height, normal and
 * slope queries at world positions. A position becomes grid units by adding halfExtent() and
 * dividing by the spacing. normal() is built from four height() calls and slope() from normal(),
 * so all three share the same interpolation and edge clamping.
 */
#include "content/terrain/HeightField.h"

#include <algorithm>
#include <cmath>

namespace rl {

// heights_ is declared last, so it is sized from the already raised samplesPerSide_: asking for 1
// sample gives a 2 by 2 grid with one cell.
HeightField::HeightField(int samplesPerSide, float spacing)
    : samplesPerSide_(std::max(2, samplesPerSide)), spacing_(std::max(spacing, 1e-3f)),
      heights_(static_cast<std::size_t>(samplesPerSide_) *
                   static_cast<std::size_t>(samplesPerSide_),
               0.0f) {}

std::size_t HeightField::index(int i, int j) const {
    const int ci = std::clamp(i, 0, samplesPerSide_ - 1);
    const int cj = std::clamp(j, 0, samplesPerSide_ - 1);
    return static_cast<std::size_t>(cj) * static_cast<std::size_t>(samplesPerSide_) +
           static_cast<std::size_t>(ci);
}

bool HeightField::onGrid(int i, int j) const {
    return i >= 0 && j >= 0 && i < samplesPerSide_ && j < samplesPerSide_;
}

void HeightField::setSample(int i, int j, float height) {
    if (onGrid(i, j)) heights_[index(i, j)] = height;
}

Vec3 HeightField::samplePosition(int i, int j) const {
    return Vec3(static_cast<float>(i) * spacing_ - halfExtent(), sample(i, j),
                static_cast<float>(j) * spacing_ - halfExtent());
}

float HeightField::height(float x, float z) const {
    const float maxCell = static_cast<float>(cellsPerSide());
    // With 5 samples at spacing 2 the half extent is 4, so x = 1 gives gx = 2.5: cell 2, and u =
    // 0.5 below.
    const float gx = std::clamp((x + halfExtent()) / spacing_, 0.0f, maxCell);
    const float gz = std::clamp((z + halfExtent()) / spacing_, 0.0f, maxCell);
    // The last cell owns the far edge so i + 1 stays on the grid.
    const int i = std::min(static_cast<int>(gx), cellsPerSide() - 1);
    const int j = std::min(static_cast<int>(gz), cellsPerSide() - 1);
    const float u = gx - static_cast<float>(i);
    const float v = gz - static_cast<float>(j);
    const float near = sample(i, j) + (sample(i + 1, j) - sample(i, j)) * u;
    const float far = sample(i, j + 1) + (sample(i + 1, j + 1) - sample(i, j + 1)) * u;
    return near + (far - near) * v;
}

Vec3 HeightField::normal(float x, float z) const {
    // Central differences one cell wide: smooth enough for placement, cheap enough to call a lot.
    const float h = 0.5f * spacing_;
    const float dx = height(x + h, z) - height(x - h, z);
    const float dz = height(x, z + h) - height(x, z - h);
    // Scaling the gradient by the 2h span avoids a division. The y part is above zero because the
    // spacing is, so there is a length to normalize by even on flat ground.
    return glm::normalize(Vec3(-dx, 2.0f * h, -dz));
}

float HeightField::slope(float x, float z) const {
    // Rounding can leave y just above 1, where acos would return NaN.
    const float up = std::clamp(normal(x, z).y, -1.0f, 1.0f);
    return std::acos(up) * math::Rad2Deg;
}

bool HeightField::contains(float x, float z) const {
    return std::abs(x) <= halfExtent() && std::abs(z) <= halfExtent();
}

void HeightField::offsetAll(float delta) {
    for (float& h : heights_)
        h += delta;
}

float HeightField::minHeight() const {
    // The grid holds at least four samples, so there is an element to dereference.
    return *std::min_element(heights_.begin(), heights_.end());
}

float HeightField::maxHeight() const {
    return *std::max_element(heights_.begin(), heights_.end());
}

Vec3 HeightField::minBounds() const {
    return Vec3(-halfExtent(), minHeight(), -halfExtent());
}

Vec3 HeightField::maxBounds() const {
    return Vec3(halfExtent(), maxHeight(), halfExtent());
}

} // namespace rl
