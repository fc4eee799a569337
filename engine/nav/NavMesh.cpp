/*
 * Bakes, loads, caches and queries a nav mesh held by Detour. A bake and a cache file both yield a
 * set of tiles that Impl::init moves into a new mesh, so queries don't care where the mesh came
 * from. bakeOrLoadCached joins the two through the geometry hash, which names the file and is also
 * stored in it. Path, nearest-point and ray queries snap onto the mesh first, then run on one
 * shared query object.
 */
#include "engine/nav/NavMesh.h"

#include "engine/core/Log.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavMeshFile.h"
#include "engine/nav/NavQuery.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <glm/geometric.hpp>

namespace rl {
namespace {

constexpr int MaxRaycastPolys = 256;

struct DetourMeshFree {
    void operator()(dtNavMesh* mesh) const { dtFreeNavMesh(mesh); }
};
struct DetourQueryFree {
    void operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }
};

} // namespace

struct NavMesh::Impl {
    // Declared before the query, because members are destroyed in reverse order and the query
    // points at this mesh.
    std::unique_ptr<dtNavMesh, DetourMeshFree> mesh;
    std::unique_ptr<dtNavMeshQuery, DetourQueryFree> query;
    dtQueryFilter filter;
    NavBuildSettings settings;
    std::uint64_t hash = 0;
    Vec3 extents{0.0f};

    // Hands the tiles to a new Detour mesh; returns why that failed, empty on success.
    std::string init(nav::TileSet&& tiles) {
        mesh.reset(dtAllocNavMesh());
        query.reset(dtAllocNavMeshQuery());
        if (!mesh || !query) return "out of memory";
        if (dtStatusFailed(mesh->init(&tiles.params))) return "bad mesh parameters";
        for (nav::TileBlob& tile : tiles.tiles) {
            // DT_TILE_FREE_DATA passes the memory to the mesh, but not when the tile is rejected.
            // The blob therefore lets go after the call has succeeded: releasing earlier would
            // leak a rejected tile, and not releasing would free an accepted one twice.
            if (dtStatusFailed(
                    mesh->addTile(tile.data.get(), tile.size, DT_TILE_FREE_DATA, 0, nullptr)))
                return "a tile was rejected";
            (void)tile.data.release(); // the mesh frees it now
        }
        if (dtStatusFailed(query->init(mesh.get(), nav::QueryNodes))) return "out of memory";
        // Generous around the agent so points at eye height or beside a wall still find it.
        const float across = std::max(2.0f, settings.agentRadius * 4.0f);
        // Half extents: an agent radius of 0.4 gives 1.6, so the 2.0 minimum holds, while 0.75
        // gives 3.0. The full agent height serves as a half extent, so the box reaches that far
        // both above and below the point.
        extents = Vec3(across, settings.agentHeight, across);
        return {};
    }

    // Returns null with error filled in, or a ready mesh with error empty. Exceptions, such as a
    // failed allocation, pass through to load and bakeOrLoadCached, which turn them into log text.
    static std::unique_ptr<Impl> fromFile(const std::string& path, std::string& error) {
        std::vector<unsigned char> bytes;
        error = nav::readWholeFile(path, bytes);
        if (!error.empty()) return nullptr;
        nav::MeshFileContents contents;
        error = nav::decodeMeshFile(bytes, contents);
        if (!error.empty()) return nullptr;
        auto impl = std::make_unique<Impl>();
        // Has to come before init, which sizes the search box from these settings.
        impl->settings = contents.settings;
        impl->hash = contents.hash;
        error = impl->init(std::move(contents.tiles));
        return error.empty() ? std::move(impl) : nullptr;
    }

    std::optional<nav::MeshPoint> snap(const Vec3& p) const {
        return nav::snap(*query, filter, p, extents);
    }
};

NavMesh::NavMesh(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
NavMesh::NavMesh(NavMesh&&) noexcept = default;
NavMesh& NavMesh::operator=(NavMesh&&) noexcept = default;
NavMesh::~NavMesh() = default;

std::optional<NavMesh> NavMesh::bake(const NavGeometry& geometry,
                                     const NavBuildSettings& settings) {
    return bakeWithHash(geometry, settings, geometry.hash(settings));
}

std::optional<NavMesh> NavMesh::bakeWithHash(const NavGeometry& geometry,
                                             const NavBuildSettings& settings, std::uint64_t hash) {
    try {
        nav::BakeOutcome baked = nav::bakeTiles(geometry, settings);
        if (!baked.tiles) {
            Log::error("NavMesh: cannot bake: " + baked.error);
            return std::nullopt;
        }
        auto impl = std::make_unique<Impl>();
        impl->settings = settings;
        impl->hash = hash;
        if (std::string error = impl->init(std::move(*baked.tiles)); !error.empty()) {
            Log::error("NavMesh: cannot bake: " + error);
            return std::nullopt;
        }
        return NavMesh(std::move(impl));
    } catch (const std::exception& e) {
        Log::error(std::string("NavMesh: cannot bake: ") + e.what());
        return std::nullopt;
    }
}

std::optional<NavMesh> NavMesh::load(const std::string& path) {
    std::string error;
    try {
        if (auto impl = Impl::fromFile(path, error)) return NavMesh(std::move(impl));
    } catch (const std::exception& e) {
        error = e.what();
    }
    Log::error("NavMesh: cannot load " + path + ": " + error);
    return std::nullopt;
}

std::string NavMesh::cacheFilePath(const std::string& cacheFolder, std::uint64_t hash) {
    char name[40];
    // Sixteen zero-padded hex digits: hash 0x2a becomes navmesh-000000000000002a.bin. With the
    // terminator that is 29 characters, within the buffer.
    std::snprintf(name, sizeof name, "navmesh-%016llx.bin", static_cast<unsigned long long>(hash));
    return (std::filesystem::path(cacheFolder) / name).string();
}

CachedNavMesh NavMesh::bakeOrLoadCached(const NavGeometry& geometry,
                                        const NavBuildSettings& settings,
                                        const std::string& cacheFolder) {
    const std::uint64_t hash = geometry.hash(settings);
    if (cacheFolder.empty()) return {bakeWithHash(geometry, settings, hash), false};
    const std::string path = cacheFilePath(cacheFolder, hash);
    std::error_code ec;
    if (std::filesystem::exists(path, ec)) {
        std::string error;
        try {
            auto impl = Impl::fromFile(path, error);
            // The hash stored in the file is compared too, since a renamed or copied file could
            // carry the right name over another mesh.
            if (impl && impl->hash == hash) return {NavMesh(std::move(impl)), true};
            if (impl) error = "made for other geometry";
        } catch (const std::exception& e) {
            error = e.what();
        }
        Log::error("NavMesh: cache file " + path + " is unusable (" + error + "); baking again");
    }
    CachedNavMesh result{bakeWithHash(geometry, settings, hash), false};
    // A failed save is logged there and otherwise ignored, so the caller still gets the baked
    // mesh.
    if (result.mesh) result.mesh->save(path);
    return result;
}

bool NavMesh::save(const std::string& path) const {
    std::string error;
    try {
        error = nav::writeFileReplacing(
            path, nav::encodeMeshFile(*impl_->mesh, impl_->hash, impl_->settings));
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (error.empty()) return true;
    Log::error("NavMesh: cannot write " + path + ": " + error);
    return false;
}

std::vector<Vec3> NavMesh::findPath(const Vec3& start, const Vec3& end, NavPathMode mode) const {
    const auto from = impl_->snap(start);
    const auto to = impl_->snap(end);
    if (!from || !to) return {};
    return nav::findPath(*impl_->query, impl_->filter, *from, *to, mode);
}

std::optional<Vec3> NavMesh::nearestPoint(const Vec3& point, float maxDistance) const {
    // Written as a negation so that NaN is refused along with negative distances.
    if (!(maxDistance >= 0.0f)) return std::nullopt;
    // Detour searches a box; the distance check below makes it a sphere.
    const auto found =
        nav::snap(*impl_->query, impl_->filter, point, Vec3(std::max(maxDistance, 0.01f)));
    // With maxDistance 1 a box corner is about 1.73 away, so a hit there is dropped. The 0.01
    // minimum above just keeps the box from having no size; the distance test still uses
    // maxDistance as given.
    if (!found || glm::distance(found->position, point) > maxDistance) return std::nullopt;
    return found->position;
}

bool NavMesh::isOnMesh(const Vec3& point, float tolerance) const {
    return nearestPoint(point, tolerance).has_value();
}

NavRaycastHit NavMesh::raycast(const Vec3& start, const Vec3& end) const {
    // This starting value is what callers get when start is off the mesh or Detour fails: blocked
    // at start, with a zero normal.
    NavRaycastHit hit{true, start, Vec3(0.0f)};
    const auto from = impl_->snap(start);
    if (!from) return hit;
    float t = 0.0f;
    Vec3 normal(0.0f);
    dtPolyRef polys[MaxRaycastPolys];
    int count = 0;
    const dtStatus status =
        impl_->query->raycast(from->poly, nav::raw(from->position), nav::raw(end), &impl_->filter,
                              &t, nav::raw(normal), polys, &count, MaxRaycastPolys);
    if (dtStatusFailed(status)) return hit;
    hit.blocked = t <= 1.0f; // Detour reports FLT_MAX when the end was reached
    // t is a fraction of the way from the snapped start, not from start itself: going from x = 0
    // to x = 10 with t = 0.4, the walk stops at x = 4.
    const Vec3 stop = hit.blocked ? from->position + (end - from->position) * t : end;
    const dtPolyRef last = count > 0 ? polys[count - 1] : from->poly;
    hit.point = stop;
    // Detour's ray runs in the ground plane, so the height of stop need not be that of the
    // surface; this moves the point onto the last polygon. hit.point already holds stop in case
    // the call fails.
    impl_->query->closestPointOnPoly(last, nav::raw(stop), nav::raw(hit.point), nullptr);
    hit.normal = hit.blocked ? normal : Vec3(0.0f);
    return hit;
}

std::uint64_t NavMesh::geometryHash() const {
    return impl_->hash;
}
const NavBuildSettings& NavMesh::settings() const {
    return impl_->settings;
}
Vec3 NavMesh::searchExtents() const {
    return impl_->extents;
}

int NavMesh::tileCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    // Detour keeps a fixed number of tile slots, and an unused one has no header, so getMaxTiles
    // alone can exceed the number of tiles.
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header) ++count;
    return count;
}

int NavMesh::polygonCount() const {
    int count = 0;
    const dtNavMesh& mesh = *impl_->mesh;
    for (int i = 0; i < mesh.getMaxTiles(); ++i)
        if (const dtMeshTile* tile = mesh.getTile(i); tile && tile->header)
            count += tile->header->polyCount;
    return count;
}

dtNavMesh* NavMesh::detourMesh() {
    return impl_->mesh.get();
}
const dtNavMesh* NavMesh::detourMesh() const {
    return impl_->mesh.get();
}

} // namespace rl
