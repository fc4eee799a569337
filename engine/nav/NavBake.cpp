/*
 * Bakes triangle geometry into a set of Detour navigation tiles using Recast. bakeTiles checks its
 * input, lays a grid over the bounds, marks triangles by slope and sorts them into tiles; worker
 * threads then take each tile from height field through regions, contours and polygons to Detour
 * data. The shared BakeInput is filled before the threads start and only read afterwards, and each
 * worker writes only the result slot of the tile it claimed. Tiles with nothing to walk on are
 * left out, while one failed tile fails the whole bake.
 */
#include "engine/nav/NavBake.h"

#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <exception>
#include <thread>

namespace rl::nav {
namespace {

// Detour packs salt, tile and polygon into 32 bits and wants at least 10 bits of salt.
constexpr int TileAndPolyBits = 22;
// Reserves at least 8 of the 22 bits for polygons, which leaves 14 for tiles: at most 16384 tiles,
// with 256 polygons each at that size.
constexpr int MinPolyBits = 8;

// Keeps Recast's error messages so a failed tile can say why.
class BakeContext : public rcContext {
public:
    std::string errors;

protected:
    // Only errors are kept, joined with "; ". The length is passed on, so the text is copied by
    // its count and not by its terminator.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

// Recast objects must go back through Recast's own free functions; the overloads let one deleter
// type serve them all.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T> using RecastPtr = std::unique_ptr<T, RecastFree>;

// Converts world units to whole cells. Height and radius round up and climb rounds down, so the
// cell grid does not grant the agent more than it can do: with cells 0.2 high and 0.3 wide, height
// 1.7 becomes 9, climb 0.5 becomes 2 and radius 0.4 becomes 2.
rcConfig baseConfig(const NavBuildSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // The settings give the side of a square in cells, Recast wants its area: 8 becomes 64.
    cfg.minRegionArea = s.regionMinSize * s.regionMinSize;
    cfg.mergeRegionArea = s.regionMergeSize * s.regionMergeSize;
    cfg.maxVertsPerPoly = s.vertsPerPoly;
    cfg.tileSize = s.tileSize;
    // The border lets a tile see the obstacles just outside it, so edges line up.
    cfg.borderSize = cfg.walkableRadius + 3;
    // The border lies on both sides: a tile size of 64 with a border of 5 makes a field 74 cells
    // wide.
    cfg.width = cfg.tileSize + cfg.borderSize * 2;
    cfg.height = cfg.width;
    // Zero turns height sampling off in Recast; other distances are scaled from cells to world
    // units.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * s.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
    return cfg;
}

struct TileGrid {
    float bmin[3];
    float bmax[3];
    int columns = 0;
    int rows = 0;
    float tileWorldSize = 0.0f;
    float borderWorldSize = 0.0f;

    int count() const { return columns * rows; }

    // Tile bounds grown by the border on x and z.
    void bounds(int tx, int tz, float* outMin, float* outMax) const {
        // With tiles 19.2 wide and a border of 1.5, column 1 spans 17.7 to 39.9 from the grid's
        // minimum. Height is not tiled, so each tile takes the full vertical range.
        outMin[0] = bmin[0] + static_cast<float>(tx) * tileWorldSize - borderWorldSize;
        outMin[1] = bmin[1];
        outMin[2] = bmin[2] + static_cast<float>(tz) * tileWorldSize - borderWorldSize;
        outMax[0] = bmin[0] + static_cast<float>(tx + 1) * tileWorldSize + borderWorldSize;
        outMax[1] = bmax[1];
        outMax[2] = bmin[2] + static_cast<float>(tz + 1) * tileWorldSize + borderWorldSize;
    }

    // Positions outside the grid go to the nearest edge column. That covers triangles grown past
    // the bounds and a point exactly on the far edge, which would otherwise give a column one too
    // high.
    int clampColumn(float x) const {
        return std::clamp(static_cast<int>(std::floor((x - bmin[0]) / tileWorldSize)), 0,
                          columns - 1);
    }
    int clampRow(float z) const {
        return std::clamp(static_cast<int>(std::floor((z - bmin[2]) / tileWorldSize)), 0, rows - 1);
    }
};

// Everything the tile workers share. The pointers borrow from the caller's geometry and settings,
// which must outlive the bake.
struct BakeInput {
    const std::vector<NavSolid>* solids = nullptr;
    const float* verts = nullptr;
    int vertCount = 0;
    const int* tris = nullptr;
    std::vector<unsigned char> areas;       // one per triangle
    std::vector<std::vector<int>> tileTris; // triangle numbers touching each tile
    TileGrid grid;
    rcConfig config{};
    const NavBuildSettings* settings = nullptr;
    int maxPolysPerTile = 0;
};

// Has three outcomes: a blob, an error, or neither when there is nothing walkable.
struct TileResult {
    TileBlob blob; // empty when the tile has nothing walkable
    std::string error;
};

// Lists a triangle in each tile whose bordered area its bounding box can touch, so neighbouring
// tiles see the same obstacles near their common edge. With tiles 19.2 wide and a border of 1.5, a
// triangle from 18 to 19 grows to 16.5 to 20.5 and lands in columns 0 and 1. The box may include a
// tile the triangle misses, which costs time but changes nothing.
std::vector<std::vector<int>> bucketTriangles(const NavGeometry& geometry, const TileGrid& grid) {
    std::vector<std::vector<int>> buckets(static_cast<std::size_t>(grid.count()));
    const std::size_t triangles = geometry.triangleCount();
    for (std::size_t t = 0; t < triangles; ++t) {
        const Vec3& a = geometry.vertices[geometry.indices[t * 3]];
        const Vec3& b = geometry.vertices[geometry.indices[t * 3 + 1]];
        const Vec3& c = geometry.vertices[geometry.indices[t * 3 + 2]];
        const float border = grid.borderWorldSize;
        const int x0 = grid.clampColumn(std::min({a.x, b.x, c.x}) - border);
        const int x1 = grid.clampColumn(std::max({a.x, b.x, c.x}) + border);
        const int z0 = grid.clampRow(std::min({a.z, b.z, c.z}) - border);
        const int z1 = grid.clampRow(std::max({a.z, b.z, c.z}) + border);
        for (int z = z0; z <= z1; ++z)
            for (int x = x0; x <= x1; ++x)
                buckets[static_cast<std::size_t>(z * grid.columns + x)].push_back(
                    static_cast<int>(t));
    }
    return buckets;
}

TileResult failure(int tx, int tz, const char* step, const BakeContext& ctx) {
    std::string error = "tile " + std::to_string(tx) + "," + std::to_string(tz) + ": " + step;
    if (!ctx.errors.empty()) error += " (" + ctx.errors + ")";
    return {{}, error};
}

// Compares x and z only; height is settled for each span by contains().
bool overlaps(const NavSolid& solid, const rcCompactHeightfield& chf) {
    return solid.boundsMax.x >= chf.bmin[0] && solid.boundsMin.x <= chf.bmax[0] &&
           solid.boundsMax.z >= chf.bmin[2] && solid.boundsMin.z <= chf.bmax[2];
}

// Walkable spans inside a solid are the floors of sealed pockets; no agent can get there.
void clearInsideSolids(const std::vector<NavSolid>& solids, rcCompactHeightfield& chf) {
    const auto cell = [&](float v, float origin, int size) {
        return std::clamp(static_cast<int>(std::floor((v - origin) / chf.cs)), 0, size - 1);
    };
    for (const NavSolid& solid : solids) {
        // Needed before the clamping below, which would pull a solid from outside the tile onto
        // its edge cells.
        if (!overlaps(solid, chf)) continue;
        const int x0 = cell(solid.boundsMin.x, chf.bmin[0], chf.width);
        const int x1 = cell(solid.boundsMax.x, chf.bmin[0], chf.width);
        const int z0 = cell(solid.boundsMin.z, chf.bmin[2], chf.height);
        const int z1 = cell(solid.boundsMax.z, chf.bmin[2], chf.height);
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                // A compact cell holds the index of its first span and a count; its spans lie one
                // after another in chf.spans and chf.areas.
                const rcCompactCell& c = chf.cells[x + z * chf.width];
                const unsigned end = c.index + static_cast<unsigned>(c.count);
                for (unsigned i = c.index; i < end; ++i) {
                    // The sample is the middle of the cell at floor height: with cells 0.3 wide, x
                    // = 4 lies 1.35 from the field's minimum. A solid covering just part of a cell
                    // counts only if it contains that point.
                    const Vec3 floor(chf.bmin[0] + (static_cast<float>(x) + 0.5f) * chf.cs,
                                     chf.bmin[1] + static_cast<float>(chf.spans[i].y) * chf.ch,
                                     chf.bmin[2] + (static_cast<float>(z) + 0.5f) * chf.cs);
                    if (solid.contains(floor)) chf.areas[i] = RC_NULL_AREA;
                }
            }
        }
    }
}

// Rasterises the tile's triangles and filters what an agent cannot stand on.
RecastPtr<rcCompactHeightfield> buildCompactField(const BakeInput& in, const rcConfig& cfg,
                                                  const std::vector<int>& tileTris,
                                                  BakeContext& ctx, const char*& failedStep) {
    // Recast wants packed arrays, so the tile's triangles are copied with one area each in the
    // same order. Their indices still point into the shared vertex array.
    std::vector<int> tris;
    std::vector<unsigned char> areas;
    tris.reserve(tileTris.size() * 3);
    areas.reserve(tileTris.size());
    for (int t : tileTris) {
        tris.insert(tris.end(), in.tris + t * 3, in.tris + t * 3 + 3);
        areas.push_back(in.areas[static_cast<std::size_t>(t)]);
    }
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    // Named before each step is tried, so an early return leaves the caller the step that failed.
    failedStep = "height field";
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return nullptr;
    failedStep = "rasterisation";
    if (!rcRasterizeTriangles(&ctx, in.verts, in.vertCount, tris.data(), areas.data(),
                              static_cast<int>(areas.size()), *solid, cfg.walkableClimb))
        return nullptr;
    // The order matters: the first filter makes low obstacles the agent can step onto walkable,
    // and running it after the ledge filter would undo that filter's work.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    failedStep = "compact height field";
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return nullptr;
    // Comes before erosion so that the agent's radius is also kept from the cleared spans, and
    // before regions so that no polygons grow from them.
    clearInsideSolids(*in.solids, *chf);
    failedStep = "erosion";
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return nullptr;
    failedStep = "regions";
    // The regions are grown from the distance field, so it has to be built first. The border cells
    // are kept out of the walkable regions, which stops neighbouring tiles from overlapping.
    if (!rcBuildDistanceField(&ctx, *chf) ||
        !rcBuildRegions(&ctx, *chf, cfg.borderSize, cfg.minRegionArea, cfg.mergeRegionArea))
        return nullptr;
    failedStep = nullptr;
    return chf;
}

TileBlob createDetourTile(const rcPolyMesh& pmesh, const rcPolyMeshDetail& dmesh,
                          const rcConfig& cfg, const NavBuildSettings& s, int tx, int tz) {
    // Detour's query filter passes over polygons without a matching flag, so each one gets the
    // walkable flag. The vector has to live until dtCreateNavMeshData has copied it.
    std::vector<unsigned short> flags(static_cast<std::size_t>(pmesh.npolys), WalkableFlag);
    dtNavMeshCreateParams params{};
    params.verts = pmesh.verts;
    params.vertCount = pmesh.nverts;
    params.polys = pmesh.polys;
    params.polyAreas = pmesh.areas;
    params.polyFlags = flags.data();
    params.polyCount = pmesh.npolys;
    params.nvp = pmesh.nvp;
    params.detailMeshes = dmesh.meshes;
    params.detailVerts = dmesh.verts;
    params.detailVertsCount = dmesh.nverts;
    params.detailTris = dmesh.tris;
    params.detailTriCount = dmesh.ntris;
    params.tileX = tx;
    // Detour calls the second tile axis y; here it is the grid row along z.
    params.tileY = tz;
    rcVcopy(params.bmin, pmesh.bmin);
    rcVcopy(params.bmax, pmesh.bmax);
    // These three are in world units, unlike the cell counts of the same name in rcConfig.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    TileBlob blob;
    // On success the blob takes over the buffer; on failure it stays empty, which buildTile
    // reports as an error.
    if (dtCreateNavMeshData(&params, &data, &size)) {
        blob.data.reset(data);
        blob.size = size;
    }
    return blob;
}

TileResult buildTile(const BakeInput& in, int tx, int tz) {
    const auto& tileTris = in.tileTris[static_cast<std::size_t>(tz * in.grid.columns + tx)];
    // No geometry near the tile is a normal empty result, not a failure.
    if (tileTris.empty()) return {};
    // A copy for this tile, since the bounds written next differ per tile and the shared config is
    // being read by other threads.
    rcConfig cfg = in.config;
    in.grid.bounds(tx, tz, cfg.bmin, cfg.bmax);
    BakeContext ctx;
    const char* failedStep = nullptr;
    RecastPtr<rcCompactHeightfield> chf = buildCompactField(in, cfg, tileTris, ctx, failedStep);
    if (!chf) return failure(tx, tz, failedStep, ctx);

    RecastPtr<rcContourSet> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return failure(tx, tz, "contours", ctx);
    if (cset->nconts == 0) return {};
    RecastPtr<rcPolyMesh> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return failure(tx, tz, "polygons", ctx);
    RecastPtr<rcPolyMeshDetail> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return failure(tx, tz, "detail mesh", ctx);
    if (pmesh->npolys == 0) return {};
    // A polygon number past this limit would not fit in the bits planGrid left for it.
    if (pmesh->npolys > in.maxPolysPerTile)
        return failure(tx, tz, "too many polygons; lower the tile size", ctx);

    TileResult result{createDetourTile(*pmesh, *dmesh, cfg, *in.settings, tx, tz), {}};
    if (!result.blob.data) return failure(tx, tz, "detour data (too many vertices?)", ctx);
    return result;
}

// Threads claim tile numbers from one atomic counter, so a slow tile does not hold up the others.
// No lock is needed because each number is handed out once and the slots exist beforehand, and
// results stay in grid order whichever thread finishes first.
std::vector<TileResult> buildAllTiles(const BakeInput& in) {
    const int count = in.grid.count();
    std::vector<TileResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    const auto work = [&] {
        for (int i = next++; i < count; i = next++) {
            TileResult& result = results[static_cast<std::size_t>(i)];
            try {
                // Undoes the row-by-row numbering: with 3 columns, tile 7 is column 1, row 2.
                result = buildTile(in, i % in.grid.columns, i / in.grid.columns);
            } catch (const std::exception& e) { // an exception must not leave a worker thread
                result.error = e.what();
            }
        }
    };
    // One less because the calling thread works too: 8 hardware threads and 3 tiles give 2
    // helpers. If the hardware count is unknown it is 0, no helper starts and the caller does all
    // the work.
    const int helpers = std::min(static_cast<int>(std::thread::hardware_concurrency()), count) - 1;
    {
        // Joined when this block ends, so the results are complete before they are returned.
        std::vector<std::jthread> threads;
        for (int i = 0; i < helpers; ++i)
            threads.emplace_back(work);
        work();
    }
    return results;
}

// Lays tiles over the geometry's bounds and sizes polygon ids; returns why it cannot.
std::string planGrid(BakeInput& in, const NavBuildSettings& settings) {
    TileGrid& grid = in.grid;
    rcCalcBounds(in.verts, in.vertCount, grid.bmin, grid.bmax);
    grid.tileWorldSize = static_cast<float>(settings.tileSize) * in.config.cs;
    grid.borderWorldSize = static_cast<float>(in.config.borderSize) * in.config.cs;
    const auto tilesAlong = [&](int axis) {
        const double extent = static_cast<double>(grid.bmax[axis]) - grid.bmin[axis];
        // An extent of 100 with cells of 0.3 is 333 cells, which needs 6 tiles of 64. A flat axis
        // still gets one tile.
        const double cells = std::floor(extent / in.config.cs + 0.5); // as Recast counts them
        return std::max(1.0, std::ceil(cells / settings.tileSize));
    };
    // Kept as a double until it has passed the limit, so a huge area cannot overflow an int.
    const double tiles = tilesAlong(0) * tilesAlong(2);
    constexpr double MaxTiles = 1 << (TileAndPolyBits - MinPolyBits);
    if (tiles > MaxTiles)
        return "the area needs " + std::to_string(static_cast<long long>(tiles)) +
               " tiles; raise the tile size";
    grid.columns = static_cast<int>(tilesAlong(0));
    grid.rows = static_cast<int>(tilesAlong(2));
    // Bits needed to number the tiles, after rounding up to a power of two: 20 tiles round to 32,
    // which takes 5 bits and leaves 17, or 131072 polygons per tile. A single tile needs 0 bits.
    const int tileBits = std::bit_width(std::bit_ceil(static_cast<unsigned>(grid.count()))) - 1;
    in.maxPolysPerTile = 1 << (TileAndPolyBits - tileBits);
    return {};
}

} // namespace

BakeOutcome bakeTiles(const NavGeometry& geometry, const NavBuildSettings& settings) {
    if (std::string error = settings.validate(); !error.empty()) return {std::nullopt, error};
    if (std::string error = geometry.validate(); !error.empty()) return {std::nullopt, error};

    BakeInput in;
    in.settings = &settings;
    in.solids = &geometry.solids;
    in.config = baseConfig(settings);
    // Recast reads the vertices as one run of floats, three per point, so padding in Vec3 would
    // shift every later coordinate.
    static_assert(sizeof(Vec3) == 3 * sizeof(float));
    in.verts = &geometry.vertices.front().x;
    in.vertCount = static_cast<int>(geometry.vertices.size());
    // Indices were checked to fit; int and unsigned int may alias.
    in.tris = reinterpret_cast<const int*>(geometry.indices.data());
    const int triCount = static_cast<int>(geometry.triangleCount());

    // Needs the cell and border sizes from baseConfig, and must run before the bucketing, which
    // uses the grid it fills in.
    if (std::string error = planGrid(in, settings); !error.empty()) return {std::nullopt, error};
    // Recast only marks the triangles that are flat enough and leaves the rest alone, so they must
    // start as not walkable.
    in.areas.assign(static_cast<std::size_t>(triCount), RC_NULL_AREA);
    BakeContext ctx;
    rcMarkWalkableTriangles(&ctx, settings.agentMaxSlope, in.verts, in.vertCount, in.tris, triCount,
                            in.areas.data());
    in.tileTris = bucketTriangles(geometry, in.grid);

    TileSet set;
    // Tile 0,0 starts at the grid's minimum corner, and the tile numbers stored in the blobs count
    // from there.
    rcVcopy(set.params.orig, in.grid.bmin);
    set.params.tileWidth = in.grid.tileWorldSize;
    set.params.tileHeight = in.grid.tileWorldSize;
    set.params.maxTiles = in.grid.count();
    set.params.maxPolys = in.maxPolysPerTile;
    for (TileResult& result : buildAllTiles(in)) {
        // Results come in grid order, so the first failed tile in that order is the one reported,
        // and the tiles gathered so far are dropped.
        if (!result.error.empty()) return {std::nullopt, result.error};
        if (result.blob.data) set.tiles.push_back(std::move(result.blob));
    }
    if (set.tiles.empty()) return {std::nullopt, "nothing walkable"};
    return {std::move(set), {}};
}

} // namespace rl::nav
