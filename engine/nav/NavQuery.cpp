/*
 * Wraps Detour's nearest-point and path searches in functions that return optionals and vectors.
 * findPath gets a corridor of polygons between two snapped points, and straightPath pulls it tight
 * into corners; when Detour fails, the result is empty.
 */
#include "engine/nav/NavQuery.h"

#include <glm/geometric.hpp>

namespace rl::nav {

std::optional<MeshPoint> snap(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                              const Vec3& p, const Vec3& halfExtents) {
    MeshPoint found;
    const dtStatus status =
        query.findNearestPoly(raw(p), raw(halfExtents), &filter, &found.poly, raw(found.position));
    // Detour also reports success when the box holds no polygon, and then poly is 0.
    if (dtStatusFailed(status) || found.poly == 0) return std::nullopt;
    return found;
}

std::vector<Vec3> straightPath(const dtNavMeshQuery& query, const Vec3& start, const Vec3& end,
                               std::span<const dtPolyRef> polys) {
    if (polys.empty()) return {};
    Vec3 clampedEnd = end;
    if (dtStatusFailed(query.closestPointOnPoly(polys.back(), raw(end), raw(clampedEnd), nullptr)))
        return {};
    // A straight path has at most one corner per portal plus both ends.
    const int maxCorners = static_cast<int>(polys.size()) + 2;
    // Five polygons have four portals between them, so at most six corners; seven slots are made.
    std::vector<Vec3> corners(static_cast<std::size_t>(maxCorners));
    int count = 0;
    const dtStatus status = query.findStraightPath(
        raw(start), raw(clampedEnd), polys.data(), static_cast<int>(polys.size()),
        raw(corners.front()), nullptr, nullptr, &count, maxCorners);
    if (dtStatusFailed(status)) return {};
    corners.resize(static_cast<std::size_t>(count));
    return corners;
}

std::vector<Vec3> findPath(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                           const MeshPoint& start, const MeshPoint& end, NavPathMode mode) {
    std::vector<dtPolyRef> polys(MaxPathPolys);
    int count = 0;
    const dtStatus status =
        query.findPath(start.poly, end.poly, raw(start.position), raw(end.position), &filter,
                       polys.data(), &count, MaxPathPolys);
    if (dtStatusFailed(status) || count == 0) return {};
    polys.resize(static_cast<std::size_t>(count));
    // The flag marks a search that didn't get to the goal; the polygon test also catches a
    // corridor cut off at MaxPathPolys.
    const bool complete = !dtStatusDetail(status, DT_PARTIAL_RESULT) && polys.back() == end.poly;
    if (!complete && mode == NavPathMode::Complete) return {};
    return straightPath(query, start.position, end.position, polys);
}

float pathLength(std::span<const Vec3> corners) {
    float length = 0.0f;
    // Zero or one corner gives 0; the corners (0,0,0), (3,0,0), (3,0,4) give 3 + 4 = 7.
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += glm::distance(corners[i - 1], corners[i]);
    return length;
}

} // namespace rl::nav
