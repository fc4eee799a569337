/*
 * Builds the game's meshes and checks that they are well formed, then tests the shape builder
 * underneath them. The mesh tests also cover sharing, naming and the answer to unknown parts. The
 * builder tests place each convex primitive plainly and mirrored and require its faces to look
 * outwards, then compare sizes and triangle counts with worked numbers.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/meshes/AnimalMeshes.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/SoldierMeshes.h"
#include "content/meshes/ViewModels.h"
#include "engine/core/Log.h"
#include "tests/meshes/mesh_checks.h"

using namespace rl;
using rl::testing::wellFormed;

namespace {

// Gathers the meshes through the same functions the game calls, in a list whose length the first
// test knows.
std::vector<MeshPtr> everyMesh() {
    std::vector<MeshPtr> all;
    for (Camo camo :
         {Camo::Desert, Camo::Woodland, Camo::Snow, Camo::Insurgent, Camo::Poacher, Camo::Mountain})
        for (const BodyPartInfo& p : soldierLayout().parts)
            all.push_back(soldierPartMesh(p.name, camo));
    for (Animal animal : AllAnimals)
        for (const BodyPartInfo& p : animalLayout(animal).parts)
            all.push_back(animalPartMesh(animal, p.name));
    // Relies on the kinds being numbered from 0 without gaps, with Fence as the last.
    for (int k = 0; k <= static_cast<int>(PropKind::Fence); ++k)
        for (Environment biome : AllEnvironments)
            for (int v = 0; v < propVariantCount(static_cast<PropKind>(k)); ++v)
                all.push_back(propMesh(static_cast<PropKind>(k), biome, v));
    for (ViewModelKind kind : AllViewModels)
        all.push_back(viewModelMesh(kind));
    for (const auto& item :
         {bombMesh(), bombPointMarkerMesh(), healthKitMesh(), moneyPackMesh(), briefcaseMesh()})
        all.push_back(item);
    return all;
}

TEST(Meshes, EveryBuiltMeshIsWellFormed) {
    const std::vector<MeshPtr> all = everyMesh();
    // Six camouflages of 11 soldier parts make 66, the animals' parts 28. Each of three biomes has
    // one mesh for each of eight prop kinds plus three more rocks, making 33. With 10 view models
    // and 5 items that is 142. Adding a part, variant or item means changing this sum.
    EXPECT_EQ(all.size(), 66u + 28u + 3u * (8u + 3u) + 10u + 5u);
    for (const MeshPtr& mesh : all) {
        ASSERT_TRUE(mesh);
        EXPECT_TRUE(wellFormed(*mesh));
    }
}

TEST(Meshes, AreBuiltOncePerProcessAndNamedByVariant) {
    // Compares pointers: a second request has to return the same mesh object, not an equal copy.
    EXPECT_EQ(soldierPartMesh("Head", Camo::Snow), soldierPartMesh("Head", Camo::Snow));
    EXPECT_NE(soldierPartMesh("Head", Camo::Snow), soldierPartMesh("Head", Camo::Desert));
    EXPECT_EQ(soldierPartMesh("Head", Camo::Snow)->name, "Soldier/Snow/Head");
    // Rocks come in four variants, so number 5 wraps round to 1.
    EXPECT_EQ(propMesh(PropKind::Rock, Environment::GREEN, 5),
              propMesh(PropKind::Rock, Environment::GREEN, 1))
        << "variants wrap";
    // Compares the positions, because different pointers alone would not show that the variants
    // differ in shape.
    EXPECT_NE(propMesh(PropKind::Rock, Environment::GREEN, 0)->positions,
              propMesh(PropKind::Rock, Environment::GREEN, 1)->positions);
    // The overload taking a place picks a variant from it; with a single crate variant, the place
    // cannot change the result.
    EXPECT_EQ(propMesh(PropKind::Crate, Vec3(3.2f, 0.0f, -7.9f), Environment::SNOW),
              propMesh(PropKind::Crate, Environment::SNOW));
}

TEST(Meshes, UnknownBodyPartsGiveNothing) {
    // Has to exist before the calls below, so that their errors reach it.
    CapturingSink log;
    EXPECT_EQ(soldierPartMesh("Tail"), nullptr);
    // A valid part name for a soldier, but not one for a four-legged body.
    EXPECT_EQ(animalPartMesh(Animal::Boar, "UpperArmL"), nullptr);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Soldier has no body part \"Tail\""));
    EXPECT_TRUE(log.contains(LogLevel::Error, "Boar has no body part \"UpperArmL\""));
}

// Every convex primitive, placed plainly and mirrored, faces outwards from its centre.
struct Primitive {
    const char* name;
    std::function<void(MeshBuilder&, const Mat4&)> add;
    // Any point well inside the shape will do; faces are judged as seen from it.
    Vec3 centre; // in the primitive's own space
};

TEST(ShapeKit, ConvexShapesFaceOutwardsEvenWhenMirrored) {
    const Vec4 c = rgb(0.5f, 0.5f, 0.5f);
    const std::vector<Primitive> primitives{
        {"box",
         [&](MeshBuilder& b, const Mat4& m) {
             b.box({1, 2, 3}, c, m);
         },
         Vec3(0)},
        {"taperedBox",
         [&](MeshBuilder& b, const Mat4& m) {
             // The top is shifted by 0.2 along x, so the reference point is moved a little the
             // same way.
             b.taperedBox({1, 1}, {0.4f, 0.2f}, 1, c, m, {0.2f, 0});
         },
         {0.05f, 0.5f, 0}},
        {"pyramid",
         [&](MeshBuilder& b, const Mat4& m) {
             b.taperedBox({1, 1}, {0, 0}, 1, c, m);
         },
         {0, 0.3f, 0}},
        {"prism", [&](MeshBuilder& b, const Mat4& m) { b.prism(7, 1, 0.6f, 2, c, m); }, {0, 1, 0}},
        {"cone", [&](MeshBuilder& b, const Mat4& m) { b.cone(5, 1, 2, c, m); }, {0, 0.6f, 0}},
        {"sphere", [&](MeshBuilder& b, const Mat4& m) { b.sphere(1, 2, c, m); }, Vec3(0)},
        {"wedge",
         [&](MeshBuilder& b, const Mat4& m) {
             b.wedge({1, 1, 2}, c, m);
         },
         {0, -0.2f, -0.3f}},
        {"beam",
         [&](MeshBuilder& b, const Mat4& m) {
             // beam() takes two end points and no placement, so it is built on its own and then
             // appended under the matrix.
             MeshBuilder local;
             local.beam({0, 0, 0}, {1, 1, 1}, 0.3f, 0.1f, c, 6);
             b.append(local.mesh(), m);
         },
         {0.5f, 0.5f, 0.5f}},
    };
    // The second placement mirrors x and the third flips and squashes y. Either reverses the
    // winding, which the builder must undo for the faces to keep looking outwards.
    const Mat4 placements[] = {place({1, 2, 3}, {10, 20, 30}, {1, 1, 1}),
                               place({-1, 0, 2}, {0, 45, 0}, {-1, 1, 1}),
                               place({0, 0, 0}, {0, 0, 0}, {2, -0.5f, 1})};
    for (const Primitive& p : primitives)
        for (const Mat4& at : placements) {
            MeshBuilder b(p.name);
            p.add(b, at);
            const Mesh& m = b.mesh();
            ASSERT_TRUE(wellFormed(m));
            // The 1 in the fourth component makes the translation apply to the point as well.
            const Vec3 centre = Vec3(at * Vec4(p.centre, 1.0f));
            for (size_t t = 0; t < m.indices.size(); t += 3) {
                const Vec3 mid = (m.positions[m.indices[t]] + m.positions[m.indices[t + 1]] +
                                  m.positions[m.indices[t + 2]]) /
                                 3.0f;
                // A positive product means that the normal points away from the centre. One
                // corner's normal is enough, as wellFormed() has shown that all three agree with
                // the face.
                ASSERT_GT(glm::dot(m.normals[m.indices[t]], mid - centre), 0.0f)
                    << p.name << " face " << t / 3 << " looks inwards";
            }
        }
}

TEST(ShapeKit, ShapesHaveTheirAskedSize) {
    const Vec4 c = rgb(1, 1, 1);
    MeshBuilder box;
    // Raised by 1, a box 2 high spans y from 0 to 2. These values are exact in floating point, so
    // plain equality works.
    box.box({1, 2, 3}, c, place({0, 1, 0}));
    EXPECT_EQ(box.mesh().boundsMin(), Vec3(-0.5f, 0.0f, -1.5f));
    EXPECT_EQ(box.mesh().boundsMax(), Vec3(0.5f, 2.0f, 1.5f));
    EXPECT_EQ(box.mesh().triangleCount(), 12u);

    MeshBuilder beam; // flats across the asked width, from one point to the other
    // The width is measured between flat sides. Measured over the corners of a square, 0.2 would
    // leave the flats only about 0.141 apart.
    beam.beam({0, 0, 0}, {0, 0, 2}, 0.2f, 0.2f, c, 4);
    EXPECT_NEAR(beam.mesh().boundsMax().x - beam.mesh().boundsMin().x, 0.2f, 1e-4f);
    EXPECT_NEAR(beam.mesh().boundsMax().z, 2.0f, 1e-4f);

    MeshBuilder ring;
    ring.ring(16, 1.0f, 1.5f, 0.1f, c);
    ASSERT_TRUE(wellFormed(ring.mesh()));
    // Each of the 16 segments has a top, a bottom, an inner and an outer face of two triangles,
    // which makes 8.
    EXPECT_EQ(ring.mesh().triangleCount(), 16u * 8u);
    for (size_t t = 0; t < ring.mesh().indices.size(); t += 3) {
        const Vec3 p = ring.mesh().positions[ring.mesh().indices[t]];
        const Vec3 n = ring.mesh().normals[ring.mesh().indices[t]];
        const float r = glm::length(Vec2(p.x, p.z));
        // Leaves out the top and bottom faces, whose normals point up or down.
        if (std::abs(n.y) > 0.5f) continue;
        // The inner wall faces the hole, the outer wall faces away.
        const float outward = glm::dot(Vec2(n.x, n.z), Vec2(p.x, p.z));
        // Halfway between the radii 1.0 and 1.5, so it separates inner wall from outer wall.
        if (r < 1.25f) {
            EXPECT_LT(outward, 0.0f);
        } else {
            EXPECT_GT(outward, 0.0f);
        }
    }
}

} // namespace
