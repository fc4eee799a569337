/*
 * Holds the meshes of props, pickups and first-person view models to the numbers the game uses for
 * them: colliders, the bomb point radius, muzzle and shell positions. Props are checked in each
 * combination of kind, biome and variant, with one helper for box colliders and one for capsules.
 * Most comparisons use the mesh's bounds; trunk and marker ring need the vertices, because other
 * parts of those meshes may reach further out.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "content/meshes/ItemMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/ViewModels.h"
#include "tests/meshes/mesh_checks.h"

using namespace rl;
using rl::testing::inside;

namespace {

// Written out by hand, so a new kind of prop is tested only once it is added here.
constexpr PropKind AllKinds[] = {PropKind::Rock,   PropKind::BroadleafTree, PropKind::Pine,
                                 PropKind::Cactus, PropKind::Building,      PropKind::Wall,
                                 PropKind::Crate,  PropKind::Fence};

// Box colliders: the mesh fills the box, face to face.
void expectFillsBox(const Mesh& m, const Vec3& half) {
    // The box stands on the ground instead of being centred on it: a half height of 1.5 means y
    // from 0 to 3.
    const Vec3 wantLo(-half.x, 0.0f, -half.z), wantHi(half.x, 2.0f * half.y, half.z);
    for (int axis = 0; axis < 3; ++axis) {
        // Grows with the size of the box: an axis 2 long is allowed 0.05 + 0.04 = 0.09 at either
        // end.
        const float tolerance = 0.05f + 0.02f * (wantHi[axis] - wantLo[axis]);
        EXPECT_NEAR(m.boundsMin()[axis], wantLo[axis], tolerance) << "axis " << axis;
        EXPECT_NEAR(m.boundsMax()[axis], wantHi[axis], tolerance) << "axis " << axis;
    }
}

// Capsule colliders: the trunk stays inside, the top reaches the capsule's top.
void expectTrunkInCapsule(const Mesh& m, float radius, float height) {
    EXPECT_NEAR(m.boundsMin().y, 0.0f, 0.02f);
    EXPECT_NEAR(m.boundsMax().y, height, 0.05f * height);
    // Looks only at the lowest quarter of the height, so a crown wider than the capsule does not
    // count. The distance is taken from the vertical axis.
    float widest = 0.0f;
    for (const Vec3& p : m.positions)
        if (p.y < 0.25f * height) widest = std::max(widest, glm::length(Vec2(p.x, p.z)));
    EXPECT_GT(widest, 0.5f * radius) << "there is a trunk";
    EXPECT_LE(widest, radius + 0.01f);
}

TEST(PropMeshes, MatchTheirColliders) {
    for (PropKind kind : AllKinds)
        for (Environment biome : AllEnvironments)
            for (int v = 0; v < propVariantCount(kind); ++v) {
                const PropInfo& info = propInfo(kind);
                SCOPED_TRACE(std::string(info.name) + "/" + std::string(terrainSceneName(biome)) +
                             "/" + std::to_string(v));
                const MeshPtr mesh = propMesh(kind, biome, v);
                // Anything that is not a box is measured as a capsule, so a further collider shape
                // would need its own branch.
                if (info.collider.shape == ColliderShape::Box) {
                    expectFillsBox(*mesh, info.collider.halfExtents);
                } else {
                    expectTrunkInCapsule(*mesh, info.collider.radius, info.collider.height);
                }
            }
}

int whiteVertices(const Mesh& m) {
    // All three channels must be bright, which keeps a strong single colour from passing as snow.
    return static_cast<int>(std::count_if(m.colours.begin(), m.colours.end(), [](const Vec4& c) {
        return c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
    }));
}

TEST(PropMeshes, BiomesChangeTheStyle) {
    EXPECT_GT(whiteVertices(*propMesh(PropKind::Pine, Environment::SNOW)), 0) << "snowy pine tips";
    EXPECT_EQ(whiteVertices(*propMesh(PropKind::Pine, Environment::GREEN)), 0);
    // Adobe, farmhouse and cabin are different buildings, not recoloured ones.
    std::set<size_t> shapes;
    // The triangle count stands in for the shape. Two different buildings that happened to have
    // equal counts would fail this test as well.
    for (Environment biome : AllEnvironments)
        shapes.insert(propMesh(PropKind::Building, biome)->triangleCount());
    EXPECT_EQ(shapes.size(), 3u);
    EXPECT_EQ(propVariantCount(PropKind::Rock), 4);
}

// Pickups and the bomb rest on the ground at hand-held sizes; the marker ring is as wide as
// the bomb point it shows.
TEST(ItemMeshes, RestOnTheGroundAtTheirScale) {
    const struct {
        const char* name;
        MeshPtr mesh;
        float minLongest, maxLongest;
    } cases[] = {
        {"bomb", bombMesh(), 0.15f, 0.35f},
        {"health kit", healthKitMesh(), 0.25f, 0.6f},
        {"money", moneyPackMesh(), 0.15f, 0.5f},
        {"briefcase", briefcaseMesh(), 0.3f, 0.6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 size = c.mesh->boundsMax() - c.mesh->boundsMin();
        // Only the longest side is limited, so the range holds whichever way the item lies.
        const float longest = std::max({size.x, size.y, size.z});
        EXPECT_GE(longest, c.minLongest);
        EXPECT_LE(longest, c.maxLongest);
        EXPECT_NEAR(c.mesh->boundsMin().y, 0.0f, 1e-4f);
    }
    float ringRadius = 0.0f;
    // Vertices higher up are left out, so only the part of the marker lying on the ground sets the
    // radius.
    for (const Vec3& p : bombPointMarkerMesh()->positions)
        if (p.y < 0.05f) ringRadius = std::max(ringRadius, glm::length(Vec2(p.x, p.z)));
    EXPECT_NEAR(ringRadius, BombPointRadius, 1e-4f);
}

TEST(ViewModels, MuzzleAtTheFrontAndShellsOffTheRightSide) {
    std::set<std::string_view> names;
    for (ViewModelKind kind : AllViewModels) {
        const ViewModelInfo& info = viewModelInfo(kind);
        SCOPED_TRACE(std::string(info.name));
        // insert() reports false for a name already taken, so two view models cannot share one.
        EXPECT_TRUE(names.insert(info.name).second);
        const MeshPtr mesh = viewModelMesh(kind);
        const Vec3 lo = mesh->boundsMin(), hi = mesh->boundsMax();
        EXPECT_TRUE(inside(info.muzzle, lo, hi, 0.02f));
        // The grenade is exempt, but its muzzle point still has to lie within the bounds.
        if (kind != ViewModelKind::Grenade) {
            EXPECT_GT(info.muzzle.z, hi.z - 0.03f) << "nothing sticks out past the muzzle";
        }
        EXPECT_LT(lo.z, -0.3f) << "forearms reach back to the camera";
        // The remaining checks make sense only for weapons that throw out shells.
        if (!info.ejectsShells) continue;
        EXPECT_TRUE(inside(info.shellEject, lo, hi, 0.02f));
        // Right is positive x and forward is positive z, so shells leave on the right and behind
        // the muzzle.
        EXPECT_GT(info.shellEject.x, 0.0f);
        EXPECT_LT(info.shellEject.z, info.muzzle.z);
    }
}

} // namespace
