#pragma once
// A baked nav mesh (Detour, tiled) with its path and point queries. Queries share one Detour
// query object, so a NavMesh is used from one thread at a time. Points on the mesh lie up to
// one cell height above the surface they were baked from.
#include "engine/core/Math.h"
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavGeometry.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class dtNavMesh;

namespace rl {

enum class NavPathMode {
    Complete, // empty unless the path reaches the goal
    Partial,  // when the goal cannot be reached, ends at the reachable point nearest to it
};

struct NavRaycastHit {
    bool blocked = false; // the walk met the edge of the mesh before the end point
    Vec3 point{0.0f};     // where the walk stopped, on the mesh
    Vec3 normal{0.0f};    // normal of the edge that stopped it; zero when not blocked
};

struct CachedNavMesh;

class NavMesh {
public:
    // Failures are logged and give no mesh.
    static std::optional<NavMesh> bake(const NavGeometry& geometry,
                                       const NavBuildSettings& settings = {});
    static std::optional<NavMesh> load(const std::string& path);
    // Loads <cacheFolder>/navmesh-<hash>.bin when it is there and sound; otherwise bakes and
    // writes it. An unusable cache file is logged and replaced. An empty folder only bakes.
    static CachedNavMesh bakeOrLoadCached(const NavGeometry& geometry,
                                          const NavBuildSettings& settings,
                                          const std::string& cacheFolder);
    static std::string cacheFilePath(const std::string& cacheFolder, std::uint64_t hash);

    NavMesh(NavMesh&&) noexcept;
    NavMesh& operator=(NavMesh&&) noexcept;
    ~NavMesh();

    // Writes to a temporary file, then renames it over path. Failures are logged.
    bool save(const std::string& path) const;

    // Corners from start to end, both snapped onto the mesh; empty when either point is not
    // near the mesh, or (Complete) when the goal cannot be reached.
    std::vector<Vec3> findPath(const Vec3& start, const Vec3& end,
                               NavPathMode mode = NavPathMode::Complete) const;
    std::optional<Vec3> nearestPoint(const Vec3& point, float maxDistance) const;
    bool isOnMesh(const Vec3& point, float tolerance = 0.25f) const;
    // Walks straight from start toward end along the surface. A start away from the mesh
    // counts as blocked where it is.
    NavRaycastHit raycast(const Vec3& start, const Vec3& end) const;

    std::uint64_t geometryHash() const;
    const NavBuildSettings& settings() const;
    // Half extents of the box searched for the mesh around a query's start or end point.
    Vec3 searchExtents() const;
    int tileCount() const;
    int polygonCount() const;

    // For the crowd and the benchmarks, which talk to Detour directly.
    dtNavMesh* detourMesh();
    const dtNavMesh* detourMesh() const;

private:
    struct Impl;
    explicit NavMesh(std::unique_ptr<Impl> impl);
    static std::optional<NavMesh>
    bakeWithHash(const NavGeometry& geometry, const NavBuildSettings& settings, std::uint64_t hash);

    std::unique_ptr<Impl> impl_;
};

struct CachedNavMesh {
    std::optional<NavMesh> mesh;
    bool fromCache = false;
};

} // namespace rl
