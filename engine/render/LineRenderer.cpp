/*
 * Gives the line's points in world space: a plain copy, or each moved by the object's
 * local-to-world matrix.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Transform.h"

namespace rl {

std::vector<Vec3> LineRenderer::worldPoints() const {
    if (useWorldSpace) return points;
    std::vector<Vec3> out;
    out.reserve(points.size());
    const Mat4 m = transform().localToWorld();
    for (const Vec3& p : points)
        out.emplace_back(m * Vec4(p, 1.0f));
    return out;
}

} // namespace rl
