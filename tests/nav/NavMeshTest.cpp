/*
 * Queries the baked wall scene directly, with no agents: paths, nearest points, on-mesh tests and
 * raycasts, then saving and loading. The scene's fixed layout supplies the expected answers, with
 * tolerances for the agent radius and the cell size by which the mesh differs from the geometry.
 * The tests share one mesh and only query or save it, so their order doesn't matter. The file
 * tests work in a temporary folder and also check what is logged on failure.
 */
#include "engine/nav/NavMesh.h"
#include "engine/core/Log.h"
#include "tests/nav/NavScene.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <optional>

namespace rl {
namespace {

using test::horizontalDistance;
using test::MeshHeightSlack;
using test::Wall;

class NavMeshTest : public ::testing::Test {
protected:
    void SetUp() override {
        mesh = test::wallMesh();
        ASSERT_NE(mesh, nullptr);
    }
    // Borrowed from wallMesh, which keeps the mesh for the rest of the program; a test that
    // altered it would affect the others.
    NavMesh* mesh = nullptr;
};

TEST_F(NavMeshTest, PathGoesRoundTheWallAndEndsAtTheGoal) {
    const Vec3 start(-10.0f, 0.0f, 1.0f);
    const Vec3 goal(10.0f, 0.0f, -1.0f);
    const auto path = mesh->findPath(start, goal);
    ASSERT_GE(path.size(), 3u); // at least one corner to get round the wall
    EXPECT_LT(horizontalDistance(path.front(), start), 0.05f);
    EXPECT_LT(horizontalDistance(path.back(), goal), 0.05f);
    for (std::size_t i = 0; i < path.size(); ++i) {
        EXPECT_FALSE(Wall.containsXZ(path[i])) << "corner " << i;
        EXPECT_NEAR(path[i].y, 0.0f, MeshHeightSlack) << "corner " << i;
        if (i > 0) {
            // Corners outside the wall are not enough, as the straight leg between two of them
            // could still cut through it.
            EXPECT_FALSE(test::crossesXZ(Wall, path[i - 1], path[i])) << "leg " << i;
        }
    }
    // Round the nearer end of the wall: longer than straight, shorter than a wide detour.
    float length = 0.0f;
    // Past the wall's bare corners the way is about 23.7 m against 20.1 m straight. The lower
    // bound of 22.1 m rules out a path through the wall, the upper one a needless detour.
    for (std::size_t i = 1; i < path.size(); ++i)
        length += glm::distance(path[i - 1], path[i]);
    EXPECT_GT(length, glm::distance(start, goal) + 2.0f);
    EXPECT_LT(length, 30.0f);
}

TEST_F(NavMeshTest, IslandCannotBeReached) {
    const Vec3 start(-10.0f, 0.0f, 0.0f);
    // Complete gives an empty path rather than one that stops short; Partial gives the part that
    // can be walked.
    EXPECT_TRUE(mesh->findPath(start, test::IslandCentre, NavPathMode::Complete).empty());

    const auto partial = mesh->findPath(start, test::IslandCentre, NavPathMode::Partial);
    ASSERT_GE(partial.size(), 2u);
    // Stops at the ground's east edge, the reachable point nearest to the island.
    EXPECT_NEAR(partial.back().x, test::GroundHalfSize, 1.0f);
    EXPECT_NEAR(partial.back().z, 0.0f, 1.0f);
}

TEST_F(NavMeshTest, NoPathWhenAnEndIsFarFromTheMesh) {
    const Vec3 onGround(-10.0f, 0.0f, 0.0f);
    const Vec3 inTheSky(-10.0f, 50.0f, 0.0f);
    // Partial only forgives a goal that can't be reached. An end with no mesh near it gives no
    // path in this mode either, whichever end it is.
    EXPECT_TRUE(mesh->findPath(onGround, inTheSky, NavPathMode::Partial).empty());
    EXPECT_TRUE(mesh->findPath(inTheSky, onGround, NavPathMode::Partial).empty());
}

TEST_F(NavMeshTest, NearestPointWithinDistanceOnly) {
    // The ground's edge moved in by the agent radius; Recast also drops the rim cell.
    const NavBuildSettings settings;
    const float edge = test::GroundHalfSize - settings.agentRadius;
    // One cell for the dropped rim and 5 cm for rounding.
    const float slack = settings.cellSize + 0.05f;
    const struct {
        Vec3 point;
        float maxDistance;
        std::optional<Vec3> expected;
    } cases[] = {
        {{5.0f, 1.0f, 5.0f}, 1.5f, Vec3(5.0f, 0.0f, 5.0f)}, // above the ground
        {{5.0f, 3.0f, 5.0f}, 1.5f, std::nullopt},           // too high above it
        {{edge + 5.0f, 0.0f, 0.0f}, 2.0f, std::nullopt},    // beyond the edge
        {{edge + 5.0f, 0.0f, 0.0f}, 6.0f, Vec3(edge, 0.0f, 0.0f)},
        {{-5.0f, -0.5f, 2.0f}, 1.0f, Vec3(-5.0f, 0.0f, 2.0f)}, // below the ground
    };
    for (const auto& c : cases) {
        const auto found = mesh->nearestPoint(c.point, c.maxDistance);
        // Fatal on a mismatch, because the checks below dereference both optionals.
        ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.point.x << "," << c.point.y;
        if (!found) continue;
        EXPECT_LT(horizontalDistance(*found, *c.expected), slack);
        EXPECT_NEAR(found->y, c.expected->y, MeshHeightSlack);
        // The limit applies to the full distance including height, not just to the horizontal
        // part.
        EXPECT_LE(glm::distance(*found, c.point), c.maxDistance);
    }
}

TEST_F(NavMeshTest, OnMeshOnlyNearTheWalkableSurface) {
    EXPECT_TRUE(mesh->isOnMesh(Vec3(-8.0f, 0.0f, 3.0f)));
    EXPECT_TRUE(mesh->isOnMesh(test::IslandCentre));
    EXPECT_FALSE(mesh->isOnMesh(Vec3(-8.0f, 1.0f, 3.0f)));
    // At ground level the wall's own volume is cut out of the mesh, and its top, 3 m up, is too
    // far above to count.
    EXPECT_FALSE(mesh->isOnMesh(Vec3(Wall.centre.x, 0.0f, Wall.centre.z))); // inside the wall
    EXPECT_TRUE(mesh->isOnMesh(Wall.centre + Vec3(0.0f, Wall.halfExtents.y, 0.0f))); // its top
    EXPECT_FALSE(mesh->isOnMesh(Vec3(27.0f, 0.0f, 0.0f)));                           // the gap
}

TEST_F(NavMeshTest, RaycastStopsAtTheWall) {
    const Vec3 start(-10.0f, 0.0f, 0.0f);
    const auto blocked = mesh->raycast(start, Vec3(10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(blocked.blocked);
    const float wallFace = Wall.centre.x - Wall.halfExtents.x;
    // The wall's west face is at x = -1, and the ray stops an agent radius before it, where the
    // mesh ends.
    EXPECT_NEAR(blocked.point.x, wallFace - mesh->settings().agentRadius, 0.35f);
    EXPECT_NEAR(blocked.point.z, 0.0f, 0.01f);
    // The normal points back west, against the ray.
    EXPECT_LT(blocked.normal.x, -0.9f);

    const Vec3 open(-10.0f, 0.0f, 15.0f);
    // Runs along x = -10, well west of the wall. With nothing in the way, the reported point is
    // the target itself.
    const auto clear = mesh->raycast(start, open);
    EXPECT_FALSE(clear.blocked);
    EXPECT_LT(horizontalDistance(clear.point, open), 0.01f);

    EXPECT_TRUE(mesh->raycast(Vec3(27.0f, 0.0f, 0.0f), open).blocked); // starts off the mesh
}

TEST_F(NavMeshTest, SavedMeshLoadsBackTheSame) {
    test::TempFolder folder;
    // The "sub" folder is not made here, so save has to create it.
    const std::string path = folder.path().string() + "/sub/mesh.bin";
    ASSERT_TRUE(mesh->save(path));
    const auto loaded = NavMesh::load(path);
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(loaded->geometryHash(), mesh->geometryHash());
    EXPECT_EQ(loaded->settings(), mesh->settings());
    EXPECT_EQ(loaded->tileCount(), mesh->tileCount());
    EXPECT_EQ(loaded->polygonCount(), mesh->polygonCount());
    const Vec3 start(-10.0f, 0.0f, 1.0f);
    const Vec3 goal(10.0f, 0.0f, -1.0f);
    // Corners are compared exactly: loading must give back the same mesh, not merely an equivalent
    // one.
    EXPECT_EQ(loaded->findPath(start, goal), mesh->findPath(start, goal));
}

TEST_F(NavMeshTest, LoadingAMissingFileIsLogged) {
    test::TempFolder folder;
    const std::string path = folder.path().string() + "/none.bin";
    CapturingSink log;
    EXPECT_FALSE(NavMesh::load(path).has_value());
    EXPECT_TRUE(log.contains(LogLevel::Error, "NavMesh: cannot load " + path + ": cannot open"));
}

TEST_F(NavMeshTest, SavingWhereNoFileCanBeWrittenIsLogged) {
    test::TempFolder folder;
    const std::string path = folder.path().string() + "/taken";
    // The mesh gets written under another name and then renamed, and a rename can't put a file
    // where a folder stands. That is why the expected message speaks of renaming.
    std::filesystem::create_directory(path); // a folder is in the way
    CapturingSink log;
    EXPECT_FALSE(mesh->save(path));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    // rfind with position 0 tests for a prefix, which leaves the rest of the message open, as the
    // system's wording differs between platforms.
    EXPECT_EQ(log.lines[0].second.rfind("NavMesh: cannot write " + path + ": cannot rename", 0),
              0u);
}

} // namespace
} // namespace rl
