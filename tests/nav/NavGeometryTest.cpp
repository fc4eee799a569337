/*
 * Checks the input side of the nav mesh: the hash over geometry and settings, the triangles and
 * solids that the shape helpers produce, and the errors a bake reports for input it can't use.
 * Shapes are judged by the direction of their face normals, since a triangle wound the wrong way
 * would face down or inward. The bake cases break one thing at a time and expect both an empty
 * result and a matching error line.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/NavMesh.h"
#include "tests/nav/NavScene.h"

#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string_view>

namespace rl {
namespace {

// Left unnormalised, as the tests read only signs. Corners (0,0,0), (0,0,1), (1,0,0) give (0,1,0),
// straight up; swapping two corners flips it.
Vec3 faceNormal(const NavGeometry& g, std::size_t triangle) {
    const Vec3& a = g.vertices[g.indices[triangle * 3]];
    const Vec3& b = g.vertices[g.indices[triangle * 3 + 1]];
    const Vec3& c = g.vertices[g.indices[triangle * 3 + 2]];
    return glm::cross(b - a, c - a);
}

Vec3 centroid(const NavGeometry& g, std::size_t triangle) {
    return (g.vertices[g.indices[triangle * 3]] + g.vertices[g.indices[triangle * 3 + 1]] +
            g.vertices[g.indices[triangle * 3 + 2]]) /
           3.0f;
}

TEST(Fnv1a64, MatchesPublishedValues) {
    // These pin down FNV-1a, which mixes in a byte by xor before it multiplies. With the two steps
    // swapped it would be FNV-1, with other results.
    const struct {
        std::string_view input;
        std::uint64_t expected;
    } cases[] = {
        {"", 0xcbf29ce484222325ull},
        {"a", 0xaf63dc4c8601ec8cull},
        {"foobar", 0x85944171f73967e8ull},
    };
    for (const auto& c : cases) {
        Fnv1a64 h;
        h.bytes(c.input.data(), c.input.size());
        EXPECT_EQ(h.value(), c.expected) << '"' << c.input << '"';
    }
}

TEST(Fnv1a64, NumbersAreHashedLeastSignificantByteFirst) {
    Fnv1a64 number;
    // The lowest byte goes first: 0x61, 0x62, 0x63, 0x64, which are the characters of "abcd".
    // Fixing the order keeps the hash independent of the machine's own byte order.
    number.u32(0x64636261u);
    Fnv1a64 text;
    text.bytes("abcd", 4);
    EXPECT_EQ(number.value(), text.value());
}

TEST(NavGeometryHash, SameInputSameHashAnyChangeAnotherHash) {
    const NavGeometry geometry = test::wallScene();
    const NavBuildSettings settings;
    const std::uint64_t original = geometry.hash(settings);
    // Scene and settings are built anew, so the hash has to come from their contents and not from
    // the objects' addresses.
    EXPECT_EQ(test::wallScene().hash(NavBuildSettings{}), original);

    const struct {
        const char* change;
        std::function<void(NavGeometry&, NavBuildSettings&)> apply;
    } changes[] = {
        {"vertex by one ulp",
         [](NavGeometry& g, NavBuildSettings&) {
             // This vertex lies on the flat ground at height 0, so the change is the smallest a
             // float can make. A hash over rounded values would miss it.
             g.vertices[7].y = std::nextafter(g.vertices[7].y, 1.0f);
         }},
        {"triangle order",
         [](NavGeometry& g, NavBuildSettings&) { std::swap(g.indices[0], g.indices[3]); }},
        {"extra triangle",
         [](NavGeometry& g, NavBuildSettings&) {
             // Reuses existing vertices, so only the index list differs.
             g.indices.insert(g.indices.end(), {0, 1, 2});
         }},
        {"agent radius", [](NavGeometry&, NavBuildSettings& s) { s.agentRadius += 0.1f; }},
        {"cell size", [](NavGeometry&, NavBuildSettings& s) { s.cellSize = 0.25f; }},
        {"tile size", [](NavGeometry&, NavBuildSettings& s) { s.tileSize = 32; }},
    };
    for (const auto& c : changes) {
        // Works on copies, so each change is compared with the original by itself and not on top
        // of the earlier ones.
        NavGeometry g = geometry;
        NavBuildSettings s = settings;
        c.apply(g, s);
        EXPECT_NE(g.hash(s), original) << c.change;
    }
}

TEST(NavGeometryShapes, BoxTrianglesFaceOutwardUnderAnyTransform) {
    // Each transform carries the box's own origin to this point, so the direction from here to a
    // triangle's centroid leads out of the box.
    const Vec3 centre(3.0f, 1.0f, -2.0f);
    const Mat4 placed = glm::translate(Mat4(1.0f), centre);
    // The last one mirrors x. Its determinant is -2, which turns the winding inside out unless
    // addBox makes up for it.
    const Mat4 transforms[] = {
        placed,
        glm::rotate(glm::rotate(placed, 0.5f, Vec3(0, 1, 0)), 0.3f, Vec3(1, 0, 0)),
        glm::scale(placed, Vec3(-1.0f, 2.0f, 1.0f)),
    };
    for (const Mat4& transform : transforms) {
        NavGeometry g;
        g.addBox(transform, Vec3(1.0f, 0.5f, 2.0f));
        // Six faces of two triangles each.
        ASSERT_EQ(g.triangleCount(), 12u);
        for (std::size_t t = 0; t < g.triangleCount(); ++t)
            EXPECT_GT(glm::dot(faceNormal(g, t), centroid(g, t) - centre), 0.0f) << t;
    }
}

TEST(NavGeometryShapes, TurnedBoxIsKeptAsASolid) {
    NavGeometry g;
    const Mat4 turned = glm::rotate(glm::translate(Mat4(1.0f), Vec3(5.0f, 1.0f, 0.0f)),
                                    glm::radians(45.0f), Vec3(0, 1, 0));
    g.addBox(turned, Vec3(1.0f));
    ASSERT_EQ(g.solids.size(), 1u);
    const NavSolid& solid = g.solids[0];
    // Turned by 45 degrees, the box reaches 1.41 m from its centre along x and z, so 1.3 m along z
    // is inside. The offset (0.9, 0.9) now lies along one of the box's own axes at 1.27 m, past
    // the half extent of 1.
    const struct {
        Vec3 point;
        bool inside;
    } cases[] = {
        {{5.0f, 1.0f, 0.0f}, true},   {{5.0f, 1.0f, 1.3f}, true}, // along the turned diagonal
        {{5.9f, 1.0f, 0.9f}, false},                              // inside the unturned box only
        {{5.0f, 2.01f, 0.0f}, false},                             // just above the top
        {{5.0f, 2.0f, 0.0f}, false}, // on the top: standing there stays allowed
    };
    for (const auto& c : cases)
        EXPECT_EQ(solid.contains(c.point), c.inside)
            << c.point.x << "," << c.point.y << "," << c.point.z;
}

TEST(NavGeometryShapes, MirroredMeshStillFacesUp) {
    const Vec3 vertices[] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}};
    const std::uint32_t indices[] = {0, 1, 2};
    // The two scales with one negative factor would turn the face down if the corner order were
    // kept; the turn about y must leave it as it is.
    const Mat4 transforms[] = {
        Mat4(1.0f),
        glm::scale(Mat4(1.0f), Vec3(-1, 1, 1)),
        glm::scale(Mat4(1.0f), Vec3(1, 1, -3)),
        glm::rotate(Mat4(1.0f), 2.0f, Vec3(0, 1, 0)),
    };
    for (const Mat4& transform : transforms) {
        NavGeometry g;
        g.addTriangles(vertices, indices, transform);
        EXPECT_GT(faceNormal(g, 0).y, 0.0f);
    }
}

TEST(NavGeometryShapes, HeightFieldFacesUpAndRejectsWrongSampleCount) {
    NavGeometry g;
    const float heights[] = {0.0f, 0.5f, 1.0f, 0.2f, 0.1f, 0.9f};
    // Three columns by two rows make two cells of two triangles each. Heights run row by row, so
    // index 4 is 1 * 3 + 1, and its z is -1 + 1 * 1 = 0.
    g.addHeightField(Vec3(-1.0f, 0.0f, -1.0f), 3, 2, 1.0f, heights);
    ASSERT_EQ(g.triangleCount(), 4u);
    for (std::size_t t = 0; t < g.triangleCount(); ++t)
        EXPECT_GT(faceNormal(g, t).y, 0.0f);
    EXPECT_FLOAT_EQ(g.vertices[4].y, 0.1f); // row 1, column 1
    EXPECT_FLOAT_EQ(g.vertices[4].z, 0.0f);

    CapturingSink log;
    // A 3 x 3 grid needs nine heights and gets six. The whole call is refused, so the triangles
    // already there stay as they were.
    g.addHeightField(Vec3(0.0f), 3, 3, 1.0f, heights);
    EXPECT_EQ(g.triangleCount(), 4u);
    EXPECT_TRUE(
        log.contains(LogLevel::Error,
                     "NavGeometry: height field needs at least 2 x 2 samples, one per grid point"));
}

TEST(NavMeshBake, UnusableInputIsLoggedAndGivesNoMesh) {
    NavGeometry walls; // only vertical faces: nothing to stand on
    // The triangle lies in the plane z = 0, so it stands upright.
    walls.vertices = {{0, 0, 0}, {0, 3, 0}, {5, 0, 0}};
    walls.indices = {0, 1, 2};
    NavGeometry badIndex = test::wallScene();
    // The two height fields hold 441 and 25 points and the box adds a few, so this index is far
    // out of range.
    badIndex.indices[4] = 100000;
    NavBuildSettings badPoly;
    badPoly.vertsPerPoly = 7;
    NavBuildSettings hugeArea;
    hugeArea.tileSize = 16;
    // A tile is 16 * 0.01 = 0.16 m wide. The scene runs from the ground's west edge at x = -20 to
    // the island's east edge at 38, hence the 58 m below.
    hugeArea.cellSize = 0.01f;

    const struct {
        NavGeometry geometry;
        NavBuildSettings settings;
        const char* line;
    } cases[] = {
        {NavGeometry{}, {}, "NavMesh: cannot bake: no triangles"},
        {badIndex, {}, "NavMesh: cannot bake: index 100000 out of range"},
        {test::wallScene(), badPoly, "NavMesh: cannot bake: verts per poly must be in [3, 6]"},
        {walls, {}, "NavMesh: cannot bake: nothing walkable"},
        // 58 x 40 m in 1 cm cells, 16 cells a tile: 363 x 250 tiles.
        {test::wallScene(), hugeArea,
         "NavMesh: cannot bake: the area needs 90750 tiles; raise the tile size"},
    };
    for (const auto& c : cases) {
        CapturingSink log;
        EXPECT_FALSE(NavMesh::bake(c.geometry, c.settings).has_value()) << c.line;
        EXPECT_TRUE(log.contains(LogLevel::Error, c.line)) << c.line;
    }
}

} // namespace
} // namespace rl
