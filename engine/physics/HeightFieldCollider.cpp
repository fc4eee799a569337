/*
 * Checks and stores a grid of heights, then hands it to the shape factory. setHeights replaces the
 * grid as a whole or not at all, and buildShape turns the stored grid into a Bullet shape at a
 * given scale.
 */
#include "engine/physics/HeightFieldCollider.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/bullet/ColliderShape.h"

namespace rl {

bool HeightFieldCollider::setHeights(int columns, int rows, float spacing,
                                     std::vector<float> heights) {
    std::string problem;
    // The order matters: the size check casts columns and rows to unsigned, so negatives must be
    // caught first. A 3 x 2 grid needs exactly 6 heights. The negated spacing test rejects NaN as
    // well.
    if (columns < 2 || rows < 2)
        problem = "a grid needs at least 2 x 2 samples, got " + std::to_string(columns) + " x " +
                  std::to_string(rows);
    else if (!(spacing > 0.0f))
        problem = "spacing must be positive, got " + std::to_string(spacing);
    else if (heights.size() != std::size_t(columns) * std::size_t(rows))
        problem = std::to_string(heights.size()) + " heights for " + std::to_string(columns) +
                  " x " + std::to_string(rows) + " samples";
    if (!problem.empty()) {
        Log::error("HeightFieldCollider on \"" + gameObject().path() + "\": " + problem +
                   "; keeping the previous grid");
        return false;
    }
    columns_ = columns;
    rows_ = rows;
    spacing_ = spacing;
    heights_ = std::move(heights);
    // Comes after all four fields are set, because buildShape reads them together.
    shapeChanged();
    return true;
}

std::unique_ptr<physics::ColliderShape> HeightFieldCollider::buildShape(const Vec3& scale) const {
    return physics::makeHeightFieldShape(columns_, rows_, spacing_, heights_, scale);
}

} // namespace rl
