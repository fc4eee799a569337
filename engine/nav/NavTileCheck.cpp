#include "engine/nav/NavTileCheck.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

namespace rl::nav {
namespace {

// Tile grid coordinates our bakes use are small; these keep Detour's neighbour sums in range.
constexpr int MaxTileCoordinate = 1 << 16;
constexpr int MaxTileLayer = 255;
constexpr int MaxVerts = 0xffff; // vertex indices are 16-bit
constexpr float MaxCoordinate = 1e6f;
constexpr float MinTileMetres = 1.0f;

constexpr std::uint64_t align4(std::uint64_t size) {
    return (size + 3) & ~std::uint64_t{3};
}

// Finite and within a million metres: Detour squares distances between these and compares them
// with FLT_MAX, and an infinite square leaves its nearest-point search reading a null pointer.
bool inWorld(std::span<const float> values) {
    for (float v : values)
        if (!std::isfinite(v) || std::abs(v) > MaxCoordinate) return false;
    return true;
}

// The tile's arrays, laid out as Detour lays them out behind the header.
struct TileArrays {
    std::span<const float> verts;
    std::span<const dtPoly> polys;
    std::span<const dtPolyDetail> detailMeshes;
    std::span<const float> detailVerts;
    std::span<const unsigned char> detailTris;
    std::span<const dtBVNode> bvTree;
    std::span<const dtOffMeshConnection> offMeshCons;
};

class TileReader {
public:
    TileReader(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

    // Detour's own order: header, verts, polys, links, detail meshes, detail verts, detail
    // triangles, BV tree, off-mesh connections. Each section is padded to four bytes.
    std::string layOut(const dtMeshHeader& h, TileArrays& out) {
        offset_ = align4(sizeof(dtMeshHeader));
        out.verts = take<float>(std::uint64_t(h.vertCount) * 3);
        out.polys = take<dtPoly>(std::uint64_t(h.polyCount));
        skip(sizeof(dtLink) * std::uint64_t(h.maxLinkCount));
        out.detailMeshes = take<dtPolyDetail>(std::uint64_t(h.detailMeshCount));
        out.detailVerts = take<float>(std::uint64_t(h.detailVertCount) * 3);
        out.detailTris = take<unsigned char>(std::uint64_t(h.detailTriCount) * 4);
        out.bvTree = take<dtBVNode>(std::uint64_t(h.bvNodeCount));
        out.offMeshCons = take<dtOffMeshConnection>(std::uint64_t(h.offMeshConCount));
        if (offset_ != size_)
            return "the header's counts need " + std::to_string(offset_) + " bytes, the tile has " +
                   std::to_string(size_);
        return {};
    }

private:
    void skip(std::uint64_t bytes) { offset_ += align4(bytes); }
    template <class T> std::span<const T> take(std::uint64_t count) {
        const std::uint64_t start = offset_;
        skip(sizeof(T) * count);
        if (offset_ > size_) return {};
        // The tile sits in memory Detour allocated, aligned for every element type.
        return {reinterpret_cast<const T*>(data_ + start), static_cast<std::size_t>(count)};
    }

    const unsigned char* data_;
    std::size_t size_;
    std::uint64_t offset_ = 0;
};

std::string checkHeader(const dtMeshHeader& h, const dtNavMeshParams& params) {
    if (h.magic != DT_NAVMESH_MAGIC) return "not a Detour tile";
    if (h.version != DT_NAVMESH_VERSION) return "Detour tile version " + std::to_string(h.version);
    if (std::abs(h.x) > MaxTileCoordinate || std::abs(h.y) > MaxTileCoordinate || h.layer < 0 ||
        h.layer > MaxTileLayer)
        return "tile position out of range";
    for (int count :
         {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
          h.detailTriCount, h.bvNodeCount, h.offMeshConCount, h.offMeshBase})
        if (count < 0) return "a negative count";
    if (h.polyCount == 0 || h.polyCount > params.maxPolys) return "polyCount out of range";
    if (h.vertCount > MaxVerts) return "vertCount out of range";
    // Detour threads its free list through the links; a tile always has at least one.
    if (h.maxLinkCount < 1) return "maxLinkCount out of range";
    if (h.offMeshBase + std::int64_t{h.offMeshConCount} != h.polyCount)
        return "offMeshBase and offMeshConCount do not add up to polyCount";
    // Every ground polygon has its detail mesh; Detour indexes them by polygon.
    if (h.detailMeshCount != h.offMeshBase) return "detailMeshCount differs from offMeshBase";
    const float floats[] = {h.walkableHeight, h.walkableRadius, h.walkableClimb, h.bvQuantFactor,
                            h.bmin[0],        h.bmin[1],        h.bmin[2],       h.bmax[0],
                            h.bmax[1],        h.bmax[2]};
    if (!inWorld(floats)) return "a header number is out of range";
    return {};
}

std::string checkPolys(const dtMeshHeader& h, const TileArrays& t) {
    for (int i = 0; i < h.polyCount; ++i) {
        const dtPoly& p = t.polys[static_cast<std::size_t>(i)];
        const bool ground = i < h.offMeshBase;
        const std::string which = "polygon " + std::to_string(i);
        if (p.getType() != (ground ? DT_POLYTYPE_GROUND : DT_POLYTYPE_OFFMESH_CONNECTION))
            return which + " has the wrong type";
        if (ground ? (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) : p.vertCount != 2)
            return which + " has a bad vertex count";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return which + " uses a vertex past vertCount";
            const unsigned short nei = p.neis[j];
            if (nei != 0 && !(nei & DT_EXT_LINK) && nei - 1 >= h.polyCount)
                return which + " has a neighbour past polyCount";
        }
    }
    return {};
}

// Whether polygon `p` has the edge from vertex `a` to vertex `b` with `neighbour` beyond it.
bool hasEdge(const dtPoly& p, unsigned short a, unsigned short b, unsigned short neighbour) {
    for (int j = 0; j < p.vertCount; ++j)
        if (p.verts[j] == a && p.verts[(j + 1) % p.vertCount] == b && p.neis[j] == neighbour)
            return true;
    return false;
}

// Neighbours inside the tile share the edge between them, each naming the other; Detour's ray
// cast walks from polygon to polygon over these and never ends on a pair that does not.
std::string checkNeighbours(const dtMeshHeader& h, const TileArrays& t) {
    for (int i = 0; i < h.offMeshBase; ++i) {
        const dtPoly& p = t.polys[static_cast<std::size_t>(i)];
        for (int j = 0; j < p.vertCount; ++j) {
            const unsigned short nei = p.neis[j];
            if (nei == 0 || (nei & DT_EXT_LINK)) continue;
            const unsigned short a = p.verts[j], b = p.verts[(j + 1) % p.vertCount];
            if (nei - 1 >= h.offMeshBase ||
                !hasEdge(t.polys[nei - 1u], b, a, static_cast<unsigned short>(i + 1)))
                return "polygon " + std::to_string(i) + " and its neighbour disagree";
        }
    }
    return {};
}

std::string checkDetail(const dtMeshHeader& h, const TileArrays& t) {
    if (!inWorld(t.detailVerts)) return "a detail vertex is out of range";
    for (int i = 0; i < h.detailMeshCount; ++i) {
        const dtPolyDetail& d = t.detailMeshes[static_cast<std::size_t>(i)];
        const int polyVerts = t.polys[static_cast<std::size_t>(i)].vertCount;
        const std::string which = "detail mesh " + std::to_string(i);
        if (std::uint64_t{d.vertBase} + d.vertCount > std::uint64_t(h.detailVertCount) ||
            std::uint64_t{d.triBase} + d.triCount > std::uint64_t(h.detailTriCount))
            return which + " reaches past the detail arrays";
        // Detour's nearest-point search walks the boundary edges of these triangles and reads
        // through a null pointer when there are none.
        bool boundary = false;
        for (unsigned j = 0; j < d.triCount; ++j) {
            const unsigned char* tri = &t.detailTris[(std::size_t{d.triBase} + j) * 4];
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= polyVerts + d.vertCount)
                    return which + " has a triangle corner past its vertices";
            if (tri[0] == tri[1] || tri[1] == tri[2] || tri[0] == tri[2])
                return which + " has a triangle without three corners";
            for (int edge = 0; edge < 3; ++edge)
                boundary =
                    boundary || (dtGetDetailTriEdgeFlags(tri[3], edge) & DT_DETAIL_EDGE_BOUNDARY);
        }
        if (!boundary) return which + " has no edge on its polygon's boundary";
    }
    return {};
}

std::string checkTree(const dtMeshHeader& h, const TileArrays& t) {
    for (const dtBVNode& node : t.bvTree)
        if (node.i >= h.polyCount || node.i < -h.bvNodeCount)
            return "a bounding volume node points past the tile";
    for (int i = 0; i < h.offMeshConCount; ++i) {
        const dtOffMeshConnection& con = t.offMeshCons[static_cast<std::size_t>(i)];
        if (con.poly != h.offMeshBase + i)
            return "off-mesh connection " + std::to_string(i) + " does not own its polygon";
        if (!inWorld(con.pos) || !std::isfinite(con.rad) || con.rad < 0)
            return "off-mesh connection " + std::to_string(i) + " has a bad position";
    }
    return {};
}

} // namespace

std::string checkMeshParams(const dtNavMeshParams& params, const NavBuildSettings& settings) {
    if (!inWorld(params.orig)) return "bad mesh origin";
    // Queries visit every tile a box touches; tiles of another size than the bake's would
    // make that many millions.
    const float tileSize = static_cast<float>(settings.tileSize) * settings.cellSize;
    if (params.tileWidth != tileSize || params.tileHeight != tileSize ||
        !(tileSize >= MinTileMetres))
        return "tile size differs from the build settings";
    return {};
}

std::string checkTile(const unsigned char* data, std::size_t size, const dtNavMeshParams& params) {
    if (size < sizeof(dtMeshHeader)) return "too small";
    const auto& header = *reinterpret_cast<const dtMeshHeader*>(data);
    TileArrays arrays;
    std::string error = checkHeader(header, params);
    if (error.empty()) error = TileReader(data, size).layOut(header, arrays);
    if (error.empty() && !inWorld(arrays.verts)) error = "a vertex is out of range";
    if (error.empty()) error = checkPolys(header, arrays);
    if (error.empty()) error = checkNeighbours(header, arrays);
    if (error.empty()) error = checkDetail(header, arrays);
    if (error.empty()) error = checkTree(header, arrays);
    return error;
}

} // namespace rl::nav
