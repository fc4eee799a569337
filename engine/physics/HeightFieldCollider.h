#pragma once
// A grid of heights: columns along +x, rows along +z, row-major, `spacing` metres apart. The
// object's origin is the first sample; heights are local y.
#include <vector>

#include "engine/physics/Collider.h"

namespace rl {

class HeightFieldCollider : public Collider {
public:
    // Keeps the previous grid and logs an error unless columns, rows >= 2, spacing > 0 and
    // there are columns * rows heights.
    bool setHeights(int columns, int rows, float spacing, std::vector<float> heights);
    int columns() const { return columns_; }
    int rows() const { return rows_; }
    float spacing() const { return spacing_; }
    const std::vector<float>& heights() const { return heights_; }

private:
    std::unique_ptr<physics::ColliderShape> buildShape(const Vec3& scale) const override;
    bool canJoinBody() const override { return false; }

    int columns_ = 0;
    int rows_ = 0;
    float spacing_ = 1.0f;
    std::vector<float> heights_;
};

} // namespace rl
