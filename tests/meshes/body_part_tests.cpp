/*
 * Checks the body layouts of soldiers and animals against the meshes built for the same parts.
 * characters() puts each body behind one record, so the same loops cover bipeds and quadrupeds. A
 * layout gives each part's parent, joint and collider, and the record's function returns the mesh
 * for a part name. Joints are relative to the parent, while colliders and meshes are in the part's
 * own space, so heights above the ground come from adding up the joints.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "content/meshes/AnimalMeshes.h"
#include "content/meshes/SoldierMeshes.h"
#include "engine/anim/RigPose.h"
#include "tests/meshes/mesh_checks.h"

using namespace rl;
using rl::testing::inside;
using rl::testing::triangleArea;

namespace {

// The layout is borrowed: it points at the object the layout function returns by reference. The
// mesh function hides whether a camouflage or an animal also has to be passed.
struct Character {
    std::string name;
    const BodyLayout* layout;
    RigKind rig;
    std::function<MeshPtr(std::string_view)> mesh;
};

std::vector<Character> characters() {
    std::vector<Character> all{{"Soldier", &soldierLayout(), RigKind::Biped,
                                [](std::string_view p) { return soldierPartMesh(p); }}};
    // These share the soldier's layout but get their own meshes. The lambda copies the loop
    // variable, because it is called long after the loop has ended.
    for (Camo irregular : {Camo::Insurgent, Camo::Poacher, Camo::Mountain})
        all.push_back({"Soldier/" + std::to_string(static_cast<int>(irregular)), &soldierLayout(),
                       RigKind::Biped,
                       [irregular](std::string_view p) { return soldierPartMesh(p, irregular); }});
    for (Animal a : AllAnimals)
        all.push_back({std::string(animalName(a)), &animalLayout(a), RigKind::Quadruped,
                       [a](std::string_view p) { return animalPartMesh(a, p); }});
    return all;
}

// The collider's lowest corner: a centre of 0.1 and a size of 0.4 on an axis give -0.1 here and
// 0.3 from hi().
Vec3 lo(const BodyPartInfo& p) {
    return p.colliderCentre - 0.5f * p.colliderSize;
}
Vec3 hi(const BodyPartInfo& p) {
    return p.colliderCentre + 0.5f * p.colliderSize;
}

// Where a part's joint sits above the character's feet, in the rest pose.
Vec3 restPosition(const BodyLayout& layout, const BodyPartInfo& part) {
    // Plain addition is enough because no rotation is applied in the rest pose. The walk ends at
    // the root, whose empty parent name finds no part.
    Vec3 at = part.joint;
    for (const BodyPartInfo* p = layout.find(part.parent); p; p = layout.find(p->parent))
        at += p->joint;
    return at;
}

TEST(BodyLayouts, FormOneTreeOfRigBones) {
    for (const Character& c : characters()) {
        SCOPED_TRACE(c.name);
        // Holds the parts met so far. A part is added only after its parent has been looked up, so
        // one that names itself, or a later part, as parent fails; that also rules out cycles.
        std::set<std::string_view> seen;
        int roots = 0;
        for (const BodyPartInfo& p : c.layout->parts) {
            EXPECT_TRUE(boneFromName(p.name)) << p.name << " is not a rig bone";
            if (p.parent.empty()) {
                ++roots;
                EXPECT_EQ(p.name, boneName(rootBone(c.rig)));
            } else {
                EXPECT_TRUE(seen.contains(p.parent))
                    << p.name << ": parent listed later or missing";
            }
            EXPECT_TRUE(seen.insert(p.name).second) << p.name << " twice";
        }
        // One root, together with parents that come first, makes the parts a single tree.
        EXPECT_EQ(roots, 1);
        EXPECT_TRUE(c.layout->find("Head"));
        EXPECT_EQ(c.layout->find("Head")->zone, HitZone::Head);
    }
}

TEST(BodyLayouts, JointsSitInsideTheirParentAndTheHeartInsideItsPart) {
    // A joint may lie this far outside the parent's collider, as colliders need not reach quite to
    // the joint.
    constexpr float Margin = 0.06f;
    for (const Character& c : characters()) {
        SCOPED_TRACE(c.name);
        for (const BodyPartInfo& p : c.layout->parts) {
            const BodyPartInfo* parent = c.layout->find(p.parent);
            // The root has no parent to sit in.
            if (!parent) continue;
            EXPECT_TRUE(inside(p.joint, lo(*parent), hi(*parent), Margin))
                << p.name << " hangs off " << parent->name;
        }
        const BodyPartInfo* heart = c.layout->find(c.layout->heartPart);
        ASSERT_TRUE(heart);
        const Vec3 half = 0.5f * c.layout->heartSize;
        // Both boxes are aligned to the axes, so two opposite corners inside mean that the whole
        // heart is inside. No margin is granted here.
        EXPECT_TRUE(inside(c.layout->heartCentre - half, lo(*heart), hi(*heart)));
        EXPECT_TRUE(inside(c.layout->heartCentre + half, lo(*heart), hi(*heart)));
    }
}

// Colliders hug their meshes: none sticks out into the air, and most of each part's surface
// is inside its box.
TEST(BodyLayouts, CollidersCoverTheirPartMeshes) {
    for (const Character& c : characters()) {
        for (const BodyPartInfo& p : c.layout->parts) {
            SCOPED_TRACE(c.name + "/" + std::string(p.name));
            const MeshPtr mesh = c.mesh(p.name);
            ASSERT_TRUE(mesh);
            // Both corners of the collider must lie within the mesh's bounds, give or take 0.03.
            EXPECT_TRUE(inside(lo(p), mesh->boundsMin(), mesh->boundsMax(), 0.03f));
            EXPECT_TRUE(inside(hi(p), mesh->boundsMin(), mesh->boundsMax(), 0.03f));
            float total = 0.0f, covered = 0.0f;
            for (size_t t = 0; t < mesh->indices.size(); t += 3) {
                const float area = triangleArea(*mesh, t);
                // A triangle counts wholly or not at all, by its centre. Weighting by area keeps
                // many tiny triangles from outvoting a few large ones.
                const Vec3 mid =
                    (mesh->positions[mesh->indices[t]] + mesh->positions[mesh->indices[t + 1]] +
                     mesh->positions[mesh->indices[t + 2]]) /
                    3.0f;
                total += area;
                if (inside(mid, lo(p), hi(p), 0.02f)) covered += area;
            }
            // A mesh without any area would give 0 / 0, which is not a number and fails this
            // comparison too.
            EXPECT_GT(covered / total, 0.75f);
        }
    }
}

TEST(BodyLayouts, AssembledCharactersStandOnTheGround) {
    for (const Character& c : characters()) {
        SCOPED_TRACE(c.name);
        // Starts far above any part, so the first one replaces it.
        float lowest = 1e9f;
        for (const BodyPartInfo& p : c.layout->parts)
            lowest = std::min(lowest, restPosition(*c.layout, p).y + c.mesh(p.name)->boundsMin().y);
        EXPECT_NEAR(lowest, 0.0f, 0.03f);
    }
    const BodyPartInfo& head = *soldierLayout().find("Head");
    const float top =
        restPosition(soldierLayout(), head).y + soldierPartMesh("Head")->boundsMax().y;
    EXPECT_NEAR(top, 1.85f, 0.1f) << "a soldier is a person's height";
}

TEST(BodyLayouts, CamouflageChangesColoursNotShapes) {
    for (const BodyPartInfo& p : soldierLayout().parts) {
        const MeshPtr woods = soldierPartMesh(p.name, Camo::Woodland);
        const MeshPtr snow = soldierPartMesh(p.name, Camo::Snow);
        // Compares the vertex data itself, so the order of the vertices has to match as well.
        EXPECT_EQ(woods->positions, snow->positions) << p.name;
        EXPECT_NE(woods->colours, snow->colours) << p.name;
    }
    EXPECT_EQ(camoFor(Environment::DESERT), Camo::Desert);
    EXPECT_EQ(camoFor(Environment::SNOW), Camo::Snow);
}

TEST(BodyLayouts, RightLimbsMirrorTheLeft) {
    for (const char* side : {"UpperArm", "LowerArm", "UpperLeg", "LowerLeg"}) {
        const MeshPtr l = soldierPartMesh(std::string(side) + "L");
        const MeshPtr r = soldierPartMesh(std::string(side) + "R");
        // Mirroring swaps the ends of the x range: a left limb from -0.05 to 0.07 needs a right
        // one from -0.07 to 0.05. The z range stays the same.
        EXPECT_NEAR(l->boundsMin().x, -r->boundsMax().x, 1e-5f) << side;
        EXPECT_NEAR(l->boundsMax().z, r->boundsMax().z, 1e-5f) << side;
        // A reflection reverses the winding of triangles, so the right limbs need this check on
        // their own.
        EXPECT_TRUE(rl::testing::wellFormed(*r));
    }
}

} // namespace
