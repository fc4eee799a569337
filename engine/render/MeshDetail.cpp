/*
 * Derives simpler or smaller meshes from a full one, and tests whether faces turned away from the
 * eye can be left out. The four functions read the source without changing it and share no state
 * between calls. They walk faces alike: three indices at a time, or three positions in a row when
 * there are no indices, ignoring a leftover one or two. A face with an index past the positions is
 * skipped, except in isClosedOutward, which then answers false. coarserMesh and boxOfMesh make new
 * corners and leave uvs empty, while meshTiles copies the original corners.
 */
#include "engine/render/MeshDetail.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

namespace rl {

namespace {

using CellKey = std::uint64_t;

// Running total of the corners that fell in one cell; sum / count is the point they all merge
// into.
struct CellSum {
    Vec3 sum{0.0f};
    int count = 0;
};

// 21 bits per axis: cells of a centimetre still span 20 km.
CellKey cellOf(const Vec3& p, const Vec3& origin, float cell) {
    // With the bounds' minimum as origin the offsets are not negative. At a cell of 0.5, an offset
    // of 1.3 lands in cell 2.
    const Vec3 c = glm::floor((p - origin) / cell);
    auto bits = [](float v) {
        return static_cast<CellKey>(static_cast<std::int64_t>(v) & 0x1FFFFF);
    };
    // Each axis has its own 21 bits, so cell (2, 1, 0) packs to 2 + 2097152 = 2097154. Past
    // 2097151 an axis wraps round, and cells that far apart would share a key.
    return bits(c.x) | bits(c.y) << 21 | bits(c.z) << 42;
}

// A face by its three cells, in any order.
struct FaceKey {
    // Must be sorted, as faceKey() leaves them: both the comparison and the hash depend on the
    // order.
    std::array<CellKey, 3> cells;
    bool operator==(const FaceKey&) const = default;
};
struct FaceHash {
    size_t operator()(const FaceKey& f) const {
        // Only spreads the keys over buckets; two faces with the same hash are still told apart by
        // operator==.
        return std::hash<CellKey>()(f.cells[0] * 0x9E3779B97F4A7C15ULL ^ f.cells[1] * 31 ^
                                    f.cells[2]);
    }
};

FaceKey faceKey(std::array<CellKey, 3> cells) {
    std::sort(cells.begin(), cells.end());
    return {cells};
}

// An edge by its ends' exact positions: faces that meet share their corners' positions even
// where each face has corners of its own.
struct Edge {
    // Ordered: isClosedOutward puts the lexicographically smaller end first, so both faces on an
    // edge look up the same entry.
    Vec3 from, to;
    bool operator==(const Edge&) const = default;
};
// Which faces hang together, by union-find.
class Shells {
public:
    // Each face starts as its own root, a shell of one.
    explicit Shells(size_t faces) : parent_(faces) {
        for (size_t i = 0; i < faces; ++i)
            parent_[i] = i;
    }
    // The root that stands for the face's shell. Each step also points the face at its
    // grandparent, which shortens later walks: in a chain 0, 1, 2, 3, of(0) makes 0 point at 2 and
    // returns 3. A join can change the root, so compare roots only once all joins are done.
    size_t of(size_t face) {
        while (parent_[face] != face)
            face = parent_[face] = parent_[parent_[face]];
        return face;
    }
    void join(size_t a, size_t b) { parent_[of(a)] = of(b); }

private:
    std::vector<size_t> parent_;
};

struct EdgeHash {
    size_t operator()(const Edge& e) const {
        size_t h = 0;
        for (float v : {e.from.x, e.from.y, e.from.z, e.to.x, e.to.y, e.to.z})
            h = h * 0x9E3779B97F4A7C15ULL ^ std::hash<float>()(v);
        return h;
    }
};

} // namespace

Mesh coarserMesh(const Mesh& mesh, float cell) {
    Mesh out;
    out.name = mesh.name;
    // Written as a negation so that a NaN cell size is turned away along with zero and negative
    // ones.
    if (mesh.positions.empty() || !(cell > 0.0f)) return out;
    const Vec3 origin = mesh.boundsMin();
    std::vector<CellKey> cellOfCorner(mesh.positions.size());
    std::unordered_map<CellKey, CellSum> cells;
    for (size_t i = 0; i < mesh.positions.size(); ++i) {
        // Kept per corner, so the face loop can compare cells without working them out again.
        cellOfCorner[i] = cellOf(mesh.positions[i], origin, cell);
        CellSum& c = cells[cellOfCorner[i]];
        c.sum += mesh.positions[i];
        ++c.count;
    }
    // The mean of the positions in the corner's cell, which is why the result can't reach outside
    // the mesh's bounds. A position stored twice counts twice. It needs the finished sums, so it
    // is called only after the loop above.
    auto corner = [&](uint32_t i) {
        const CellSum& c = cells[cellOfCorner[i]];
        return c.sum / static_cast<float>(c.count);
    };
    const size_t indexCount = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    auto index = [&](size_t k) {
        return mesh.indices.empty() ? static_cast<uint32_t>(k) : mesh.indices[k];
    };
    std::unordered_set<FaceKey, FaceHash> kept;
    for (size_t k = 0; k + 2 < indexCount; k += 3) {
        const std::array<uint32_t, 3> v = {index(k), index(k + 1), index(k + 2)};
        if (v[0] >= mesh.positions.size() || v[1] >= mesh.positions.size() ||
            v[2] >= mesh.positions.size())
            continue;
        const std::array<CellKey, 3> c = {cellOfCorner[v[0]], cellOfCorner[v[1]],
                                          cellOfCorner[v[2]]};
        // Two corners in the same cell have merged into one point, so the face has no area left.
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue; // shrank to a line
        // The first face to claim a triple wins and sets the colour and normal; the order of the
        // cells does not matter.
        if (!kept.insert(faceKey(c)).second) continue;              // one face per cell triple
        const std::array<Vec3, 3> p = {corner(v[0]), corner(v[1]), corner(v[2])};
        Vec3 normal = glm::cross(p[1] - p[0], p[2] - p[0]);
        // Three different cells can still have their means on one line, and normalizing a zero
        // vector would give NaN.
        if (glm::length(normal) <= 1e-12f) continue;
        normal = glm::normalize(normal);
        // Keep facing the way the original face did, whatever the new winding.
        const Vec3 was = mesh.normals.size() > v[0] ? mesh.normals[v[0]] : normal;
        if (glm::dot(normal, was) < 0.0f) normal = -normal;
        // Corners are not shared between faces, because each face needs its own normal to look
        // flat. A corner without a colour turns white.
        for (int j = 0; j < 3; ++j) {
            out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
            out.positions.push_back(p[static_cast<size_t>(j)]);
            out.normals.push_back(normal);
            out.colours.push_back(mesh.colours.size() > v[static_cast<size_t>(j)]
                                      ? mesh.colours[v[static_cast<size_t>(j)]]
                                      : Vec4(1.0f));
        }
    }
    return out;
}

bool isClosedOutward(const Mesh& mesh) {
    const size_t indexCount = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    // The winding test below reads normals by position index, so there must be one for each
    // position.
    if (indexCount < 3 || mesh.normals.size() < mesh.positions.size()) return false;
    auto index = [&](size_t k) {
        return mesh.indices.empty() ? static_cast<uint32_t>(k) : mesh.indices[k];
    };
    std::vector<std::array<Vec3, 3>> faces;
    for (size_t k = 0; k + 2 < indexCount; k += 3) {
        const std::array<uint32_t, 3> v = {index(k), index(k + 1), index(k + 2)};
        if (v[0] >= mesh.positions.size() || v[1] >= mesh.positions.size() ||
            v[2] >= mesh.positions.size())
            return false;
        const std::array<Vec3, 3> p = {mesh.positions[v[0]], mesh.positions[v[1]],
                                       mesh.positions[v[2]]};
        // The cross product points to where the face is counter-clockwise. Zero fails too, so
        // faces without area, whose edges could have equal ends, never reach the edge table.
        if (glm::dot(glm::cross(p[1] - p[0], p[2] - p[0]), mesh.normals[v[0]]) <= 0.0f)
            return false;
        faces.push_back(p);
    }
    // Faces joined by edges make shells. Each edge counts +1 one way and -1 the other: over a
    // closed surface every edge sums to 0.
    Shells shells(faces.size());
    // The sum of directions over one edge, and the first face that used it, to which later ones
    // are joined.
    struct EdgeUse {
        int balance = 0;
        size_t face = 0;
    };
    std::unordered_map<Edge, EdgeUse, EdgeHash> edges;
    for (size_t f = 0; f < faces.size(); ++f)
        for (size_t j = 0; j < 3; ++j) {
            const Vec3& a = faces[f][j];
            const Vec3& b = faces[f][(j + 1) % 3];
            // Comparing x, then y, then z gives both faces the same idea of forward: one running a
            // to b adds 1, its neighbour running b to a takes 1 away. Two faces running the same
            // way leave 2 or -2, and an open border leaves 1 or -1.
            const bool forward = std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z);
            const auto [it, fresh] = edges.try_emplace(forward ? Edge{a, b} : Edge{b, a});
            if (fresh) it->second.face = f;
            shells.join(f, it->second.face);
            it->second.balance += forward ? 1 : -1;
        }
    if (!std::all_of(edges.begin(), edges.end(),
                     [](const auto& e) { return e.second.balance == 0; }))
        return false;
    // Wound inside out, a closed shell encloses a negative volume.
    const Vec3 origin = (mesh.boundsMin() + mesh.boundsMax()) * 0.5f;
    // Summed per shell, so a large shell can't hide a small one that is inside out. A hollow body
    // whose inner wall faces its cavity is refused as well, since that wall's volume is negative.
    std::unordered_map<size_t, float> volumes;
    for (size_t f = 0; f < faces.size(); ++f) {
        const std::array<Vec3, 3>& p = faces[f];
        // Six times the signed volume of the tetrahedron from origin to the face; only the sign of
        // the sum matters. On a closed shell the choice of origin cancels out, and the middle of
        // the bounds keeps the numbers small.
        volumes[shells.of(f)] += glm::dot(p[0] - origin, glm::cross(p[1] - origin, p[2] - origin));
    }
    return std::all_of(volumes.begin(), volumes.end(),
                       [](const auto& v) { return v.second > 0.0f; });
}

std::vector<Mesh> meshTiles(const Mesh& mesh, int perSide) {
    perSide = std::max(1, perSide);
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    // span.y holds the depth along z. The lower limit avoids dividing by zero for a mesh with no
    // width or depth, which then falls into the first row or column.
    const Vec2 span = glm::max(Vec2(hi.x - lo.x, hi.z - lo.z), Vec2(1e-6f));
    const size_t tileCount = static_cast<size_t>(perSide * perSide);
    std::vector<Mesh> tiles(tileCount);
    // Per tile, where each of the mesh's corners went (a corner shared across tiles is copied).
    std::vector<std::unordered_map<uint32_t, uint32_t>> placed(tileCount);
    const size_t indexCount = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    auto index = [&](size_t k) {
        return mesh.indices.empty() ? static_cast<uint32_t>(k) : mesh.indices[k];
    };
    // With 4 tiles over 10 metres, 7 gives 2.8 and so tile 2; the far edge at 10 gives 4 and is
    // clamped to 3.
    auto tileAlong = [&](float v, float from, float size) {
        return std::clamp(static_cast<int>((v - from) / size * static_cast<float>(perSide)), 0,
                          perSide - 1);
    };
    for (size_t k = 0; k + 2 < indexCount; k += 3) {
        const std::array<uint32_t, 3> v = {index(k), index(k + 1), index(k + 2)};
        if (v[0] >= mesh.positions.size() || v[1] >= mesh.positions.size() ||
            v[2] >= mesh.positions.size())
            continue;
        const Vec3 middle =
            (mesh.positions[v[0]] + mesh.positions[v[1]] + mesh.positions[v[2]]) / 3.0f;
        // Row by row along z: with perSide 4, row 1 and column 2 make tile 6.
        const size_t tile = static_cast<size_t>(tileAlong(middle.z, lo.z, span.y) * perSide +
                                                tileAlong(middle.x, lo.x, span.x));
        Mesh& out = tiles[tile];
        for (uint32_t i : v) {
            // The value offered is the index the corner is about to get. If the tile already has
            // the corner, try_emplace leaves the old index in place and nothing is copied.
            const auto [it, fresh] =
                placed[tile].try_emplace(i, static_cast<uint32_t>(out.positions.size()));
            if (fresh) {
                out.positions.push_back(mesh.positions[i]);
                if (i < mesh.normals.size()) out.normals.push_back(mesh.normals[i]);
                if (i < mesh.colours.size()) out.colours.push_back(mesh.colours[i]);
                if (i < mesh.uvs.size()) out.uvs.push_back(mesh.uvs[i]);
            }
            out.indices.push_back(it->second);
        }
    }
    // This closes the gaps, so a tile's place in the result no longer tells its row and column.
    std::erase_if(tiles, [](const Mesh& m) { return m.indices.empty(); });
    for (Mesh& tile : tiles)
        tile.name = mesh.name;
    return tiles;
}

Mesh boxOfMesh(const Mesh& mesh) {
    Mesh out;
    out.name = mesh.name;
    if (mesh.positions.empty()) return out;
    // Sides: -x, +x, -y, +y, -z, +z.
    std::array<Vec4, 6> colourSum{};
    std::array<float, 6> areaSum{};
    const size_t indexCount = mesh.indices.empty() ? mesh.positions.size() : mesh.indices.size();
    auto index = [&](size_t k) {
        return mesh.indices.empty() ? static_cast<uint32_t>(k) : mesh.indices[k];
    };
    for (size_t k = 0; k + 2 < indexCount; k += 3) {
        const uint32_t a = index(k), b = index(k + 1), c = index(k + 2);
        if (a >= mesh.positions.size() || b >= mesh.positions.size() || c >= mesh.positions.size())
            continue;
        const Vec3 n = glm::cross(mesh.positions[b] - mesh.positions[a],
                                  mesh.positions[c] - mesh.positions[a]);
        const float area = glm::length(n) * 0.5f;
        if (area <= 0.0f) continue;
        // The longest component of the normal picks the axis, with ties going to x, then y. A
        // normal of (0, -3, 1) gives axis 1 and side 2, which is -y.
        const Vec3 facing = glm::abs(n);
        const int axis = facing.x >= facing.y && facing.x >= facing.z ? 0
                         : facing.y >= facing.z                       ? 1
                                                                      : 2;
        const size_t side = static_cast<size_t>(axis * 2 + (n[axis] > 0.0f ? 1 : 0));
        const Vec4 colour = mesh.colours.size() > a ? mesh.colours[a] : Vec4(1.0f);
        // Weighted by area, so splitting a face into smaller ones of the same colour does not
        // shift the mean. The first corner's colour stands for the whole face.
        colourSum[side] += colour * area;
        areaSum[side] += area;
    }
    Vec4 overall{0.0f};
    float overallArea = 0.0f;
    for (size_t side = 0; side < 6; ++side) {
        overall += colourSum[side];
        overallArea += areaSum[side];
    }
    // The mean over the whole mesh, for sides that no face is turned to; white when no face has
    // any area.
    overall = overallArea > 0.0f ? overall / overallArea : Vec4(1.0f);
    const Vec3 lo = mesh.boundsMin(), hi = mesh.boundsMax();
    for (size_t side = 0; side < 6; ++side) {
        const int axis = static_cast<int>(side / 2);
        const bool positive = side % 2 == 1;
        Vec3 normal{0.0f};
        normal[axis] = positive ? 1.0f : -1.0f;
        // Taking the axes in cyclic order makes u cross v point along +axis, which the winding
        // below relies on. For y, u is z and v is x.
        const int u = (axis + 1) % 3, v = (axis + 2) % 3;
        std::array<Vec3, 4> corners;
        for (size_t k = 0; k < 4; ++k) {
            Vec3 p{0.0f};
            p[axis] = positive ? hi[axis] : lo[axis];
            p[u] = (k == 1 || k == 2) ? hi[u] : lo[u];
            p[v] = k >= 2 ? hi[v] : lo[v];
            corners[k] = p;
        }
        // Counter-clockwise seen from outside: the corners above run that way round the
        // positive sides and the other way round the negative ones.
        if (!positive) std::swap(corners[1], corners[3]);
        const Vec4 colour = areaSum[side] > 0.0f ? colourSum[side] / areaSum[side] : overall;
        const auto first = static_cast<uint32_t>(out.positions.size());
        for (const Vec3& corner : corners) {
            out.positions.push_back(corner);
            out.normals.push_back(normal);
            out.colours.push_back(colour);
        }
        // Two triangles that share the diagonal from corner 0 to corner 2. All six sides together
        // give 24 corners and 36 indices.
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            out.indices.push_back(first + k);
    }
    return out;
}

} // namespace rl
