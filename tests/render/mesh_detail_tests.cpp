// Which meshes may be drawn without the faces they turn away, and the far box copy that must be
// one of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <string>

#include "engine/render/MeshDetail.h"

namespace rl {
namespace {

// A cube with its least corner at `at`, four corners a side, wound counter-clockwise round
// outward normals.
void addCube(Mesh& mesh, const Vec3& at, float size = 1.0f) {
    const Vec3 c[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                       {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
    const int faces[6][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {4, 7, 3, 0},
                             {1, 2, 6, 5}, {3, 7, 6, 2}, {4, 0, 1, 5}};
    for (const auto& f : faces) {
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        const Vec3 normal = glm::normalize(glm::cross(c[f[1]] - c[f[0]], c[f[2]] - c[f[0]]));
        for (int k : f) {
            mesh.positions.push_back(c[k] * size + at);
            mesh.normals.push_back(normal);
            mesh.colours.push_back(Vec4(1.0f));
        }
        for (uint32_t k : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(first + k);
    }
}

Mesh cube(const Vec3& at = Vec3(0.0f)) {
    Mesh mesh;
    addCube(mesh, at);
    return mesh;
}

// The faces and corners from the given ones on, wound and facing the other way.
void turnInsideOut(Mesh& mesh, size_t firstIndex = 0, size_t firstCorner = 0) {
    for (size_t k = firstIndex; k + 2 < mesh.indices.size(); k += 3)
        std::swap(mesh.indices[k + 1], mesh.indices[k + 2]);
    for (size_t i = firstCorner; i < mesh.normals.size(); ++i)
        mesh.normals[i] = -mesh.normals[i];
}

struct ClosedCase {
    const char* name;
    Mesh mesh;
    bool closedOutward;
};

Mesh withoutLastFace(Mesh m) {
    m.indices.resize(m.indices.size() - 6);
    return m;
}
Mesh withOneFaceReversed(Mesh m) {
    std::swap(m.indices[1], m.indices[2]);
    std::swap(m.indices[4], m.indices[5]);
    for (int k = 0; k < 4; ++k)
        m.normals[static_cast<size_t>(k)] = -m.normals[static_cast<size_t>(k)];
    return m;
}
Mesh insideOut(Mesh m) {
    turnInsideOut(m);
    return m;
}
// The second one smaller: turned inside out, it still leaves the two a positive volume.
Mesh twoCubes(bool secondInsideOut) {
    Mesh m = cube();
    const size_t firstIndex = m.indices.size(), firstCorner = m.positions.size();
    addCube(m, {3, 0, 0}, 0.5f);
    if (secondInsideOut) turnInsideOut(m, firstIndex, firstCorner);
    return m;
}
Mesh withoutNormals(Mesh m) {
    m.normals.clear();
    return m;
}
// Normals that disagree with the winding: shading and culling would see different fronts.
Mesh withNormalsAgainstTheWinding(Mesh m) {
    for (Vec3& n : m.normals)
        n = -n;
    return m;
}

TEST(MeshDetail, OnlyClosedShellsWoundOutwardMayHideTheirFarFaces) {
    const ClosedCase cases[] = {
        {"cube", cube(), true},
        {"two cubes", twoCubes(false), true},
        {"a side missing", withoutLastFace(cube()), false},
        {"one side wound the other way", withOneFaceReversed(cube()), false},
        {"inside out", insideOut(cube()), false},
        {"one of two cubes inside out", twoCubes(true), false},
        {"no normals", withoutNormals(cube()), false},
        {"normals against the winding", withNormalsAgainstTheWinding(cube()), false},
        {"box copy of a cube", boxOfMesh(cube({0.5f, -2, 7})), true},
        {"box copy of two cubes", boxOfMesh(twoCubes(false)), true},
    };
    for (const ClosedCase& c : cases)
        EXPECT_EQ(isClosedOutward(c.mesh), c.closedOutward) << c.name;
}

TEST(MeshDetail, TheBoxCopySpansTheBoundsWithFourCornersASide) {
    const Mesh source = twoCubes(false);
    const Mesh box = boxOfMesh(source);
    EXPECT_EQ(box.positions.size(), 24u);
    EXPECT_EQ(box.triangleCount(), 12u);
    EXPECT_EQ(box.boundsMin(), source.boundsMin());
    EXPECT_EQ(box.boundsMax(), source.boundsMax());
}

} // namespace
} // namespace rl
