#pragma once
// A square grid of terrain heights centred on the origin. Samples sit on the grid corners;
// queries between them interpolate bilinearly, and queries outside clamp to the edge.
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class HeightField {
public:
    // samplesPerSide is at least 2 and spacing positive; smaller values are raised to that.
    HeightField(int samplesPerSide, float spacing);

    int samplesPerSide() const { return samplesPerSide_; }
    int cellsPerSide() const { return samplesPerSide_ - 1; }
    float spacing() const { return spacing_; }
    float halfExtent() const { return 0.5f * spacing_ * static_cast<float>(cellsPerSide()); }

    // Indices outside the grid read the nearest edge sample; writes outside it are ignored.
    float sample(int i, int j) const { return heights_[index(i, j)]; }
    void setSample(int i, int j, float height);
    // World position of grid corner (i, j); i runs along x and j along z.
    Vec3 samplePosition(int i, int j) const;

    float height(float x, float z) const;
    Vec3 normal(float x, float z) const;
    float slope(float x, float z) const; // degrees from horizontal
    bool contains(float x, float z) const;

    void offsetAll(float delta);
    float minHeight() const;
    float maxHeight() const;
    Vec3 minBounds() const;
    Vec3 maxBounds() const;

private:
    std::size_t index(int i, int j) const;
    bool onGrid(int i, int j) const;

    int samplesPerSide_;
    float spacing_;
    std::vector<float> heights_;
};

} // namespace rl
