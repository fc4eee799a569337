// A steady ray (an aim probe held still) answers from memory past soldiers whose hit boxes it
// misses, exactly as casting it afresh every frame would, and leaves their parts placed as the
// cast would have.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Drawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SteadyQueries.h"

namespace rl::test {
namespace {

using Lines = std::vector<std::string>;

constexpr float Step = 0.02f;
constexpr Vec3 Eye{0, 1.35f, 0};
constexpr Vec3 Ahead{0, 0, 1};
constexpr float Sight = 100.0f;

std::string exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}
std::string describe(const std::optional<RaycastHit>& hit) {
    if (!hit) return "miss";
    return hit->collider->gameObject().name + " " + exact(hit->distance) + " " +
           exact(hit->point.x) + " " + exact(hit->point.y) + " " + exact(hit->normal.z);
}

// Soldier-like figures with their hit boxes placed on demand: one beside the sight line that
// swings an arm through it, one beyond a wall the line stops at, and the line's wall.
struct Range {
    explicit Range(bool headless) {
        setNothingDraws(world, headless);
        wall = box(nullptr, "Wall", {0, 1.5f, 12}, {6, 3, 0.2f});
        near = figure("Near", {0.7f, 0, 5});
        far = figure("Far", {0.1f, 0, 16});
    }

    struct Figure {
        GameObject* root;
        Transform* arm;
    };

    BoxCollider* box(Transform* parent, const char* name, const Vec3& at, const Vec3& size) {
        GameObject* o = world.createObject(name, parent);
        o->transform().setLocalPosition(at);
        auto* collider = o->addComponent<BoxCollider>();
        collider->setSize(size);
        return collider;
    }
    Figure figure(const char* name, const Vec3& feet) {
        GameObject* root = world.createObject(name);
        root->transform().setPosition(feet);
        auto* body = root->addComponent<Rigidbody>();
        body->setKinematic(true);
        body->setUseGravity(false);
        body->setPartsReach(2.5f);
        Transform& torso = box(&root->transform(), "Torso", {0, 1.1f, 0}, {0.4f, 0.7f, 0.3f})
                               ->gameObject()
                               .transform();
        GameObject* arm = world.createObject("Arm", &torso);
        arm->transform().setLocalPosition({-0.3f, 0.3f, 0});
        auto* hand = arm->addComponent<BoxCollider>();
        hand->setCenter({0, -0.35f, 0});
        hand->setSize({0.1f, 0.7f, 0.1f});
        return {root, &arm->transform()};
    }

    // Frame i: the near arm swings through the line and back, and the wall is taken away for
    // a while, so the line stops at the arm, the wall or the far figure.
    void pose(int i) {
        const float t = static_cast<float>(i);
        near.arm->setLocalRotation(math::euler({0, 0, -80.0f * std::sin(0.15f * t)}));
        far.arm->setLocalRotation(math::euler({0, 0, -30.0f * std::sin(0.2f * t)}));
        wall->setEnabled(i < 40 || i > 55);
    }

    // One frame: the step, the probe, the parts moved after the step, then a plain ray through
    // both figures' arms, which sees them where they were last placed.
    Lines frame(int i) {
        pose(i);
        world.runFrames(1, Step);
        Lines seen{"probe " + describe(probe.raycast(world, Eye, Ahead, Sight))};
        near.arm->setLocalRotation(math::euler({0, 0, 70.0f}));
        far.arm->setLocalRotation(math::euler({0, 0, 70.0f}));
        for (const Vec3 from : {Vec3(-3, 1.2f, 5), Vec3(-3, 1.2f, 16)})
            seen.push_back("across " + describe(physics.raycast(from, {1, 0, 0}, 6.0f)));
        return seen;
    }

    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    SteadyRaycast probe;
    BoxCollider* wall = nullptr;
    Figure near{}, far{};
};

TEST(SteadyRaycast, AnswersPastHitBoxesAsCastingAfreshDoes) {
    Range drawn(false), headless(true);
    int arm = 0, wall = 0, farFigure = 0;
    for (int i = 0; i < 90; ++i) {
        const Lines expected = drawn.frame(i);
        ASSERT_EQ(headless.frame(i), expected) << "frame " << i;
        arm += expected[0].starts_with("probe Arm");
        wall += expected[0].starts_with("probe Wall");
        farFigure += expected[0].starts_with("probe Torso");
    }
    // The line met each in turn, so the comparison covers them all.
    EXPECT_GT(arm, 0);
    EXPECT_GT(wall, 0);
    EXPECT_GT(farFigure, 0);
}

} // namespace
} // namespace rl::test
