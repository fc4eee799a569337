#pragma once
// Detour queries shared by NavMesh and NavCrowd; not part of the public API.
#include "engine/core/Math.h"
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshQuery.h>
#include <optional>
#include <span>
#include <vector>

namespace rl::nav {

// Enough search nodes to cross a few hundred metres of cluttered terrain.
constexpr int QueryNodes = 8192;
constexpr int MaxPathPolys = 2048;

struct MeshPoint {
    dtPolyRef poly = 0;
    Vec3 position{0.0f};
};

inline const float* raw(const Vec3& v) {
    return &v.x;
}
inline float* raw(Vec3& v) {
    return &v.x;
}
inline Vec3 toVec3(const float* p) {
    return Vec3(p[0], p[1], p[2]);
}

// The mesh point nearest to p inside the box of the given half extents.
std::optional<MeshPoint> snap(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                              const Vec3& p, const Vec3& halfExtents);

// Corners of the shortest path from start to end over the polygons of a corridor; end is
// moved onto the last polygon first, so a corridor that stops short ends where it stops.
std::vector<Vec3> straightPath(const dtNavMeshQuery& query, const Vec3& start, const Vec3& end,
                               std::span<const dtPolyRef> polys);

std::vector<Vec3> findPath(const dtNavMeshQuery& query, const dtQueryFilter& filter,
                           const MeshPoint& start, const MeshPoint& end, NavPathMode mode);

float pathLength(std::span<const Vec3> corners);

} // namespace rl::nav
