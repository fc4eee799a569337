// A body whose parts are placed only when something comes near (a reach) answers every query
// and makes every contact exactly as the same body placed at every step.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

using Lines = std::vector<std::string>;

std::string exact(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%a", static_cast<double>(v));
    return text;
}
std::string exact(const Vec3& v) {
    return exact(v.x) + " " + exact(v.y) + " " + exact(v.z);
}
std::string describe(const std::optional<RaycastHit>& hit) {
    if (!hit) return "miss";
    return hit->collider->gameObject().name + " at " + exact(hit->distance) + " point " +
           exact(hit->point) + " normal " + exact(hit->normal);
}

GameObject* placed(World& world, const std::string& name, const Vec3& position) {
    GameObject* o = world.createObject(name);
    o->transform().setPosition(position);
    return o;
}
SphereCollider* addSphere(World& world, const std::string& name, const Vec3& position,
                          float radius) {
    auto* sphere = placed(world, name, position)->addComponent<SphereCollider>();
    sphere->setRadius(radius);
    return sphere;
}

// A kinematic figure on its own ground: a torso with an arm and a forearm that swing, on a root
// that walks. Built the same way with a reach (parts placed on demand) and without.
class Figure {
public:
    explicit Figure(float reach) {
        placed(world, "Ground", {0, -0.5f, 0})->addComponent<BoxCollider>()->setSize({40, 1, 40});
        root = world.createObject("Figure");
        body = root->addComponent<Rigidbody>();
        body->setKinematic(true);
        body->setUseGravity(false);
        body->setPartsReach(reach);
        torso = part("Torso", root->transform(), {0, 1.0f, 0}, {0, 0.4f, 0}, {0.4f, 0.8f, 0.3f});
        arm = part("Arm", *torso, {0.25f, 0.75f, 0}, {0, -0.3f, 0}, {0.1f, 0.6f, 0.1f});
        forearm = part("Forearm", *arm, {0, -0.6f, 0}, {0, -0.25f, 0}, {0.08f, 0.5f, 0.08f});
    }

    // Frame `i` of a swing and a walk; the same numbers in every figure.
    void pose(int i) {
        const float t = static_cast<float>(i);
        root->transform().setPositionAndRotation({0.05f * t, 0, 0}, math::euler({0, 7.0f * t, 0}));
        arm->setLocalRotation(math::euler({0, 0, 25.0f * t}));
        forearm->setLocalRotation(math::euler({-40.0f * std::sin(t), 0, 0}));
    }

    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
    GameObject* root = nullptr;
    Rigidbody* body = nullptr;
    Transform* torso = nullptr;
    Transform* arm = nullptr;
    Transform* forearm = nullptr;

private:
    Transform* part(const char* name, Transform& parent, const Vec3& joint, const Vec3& centre,
                    const Vec3& size) {
        GameObject* o = world.createObject(name, &parent);
        o->transform().setLocalPosition(joint);
        auto* box = o->addComponent<BoxCollider>();
        box->setCenter(centre);
        box->setSize(size);
        return &o->transform();
    }
};

constexpr float GenerousReach = 3.0f;

// Every kind of query, from all round the figure, written down to the last bit.
Lines lookAt(PhysicsWorld& physics) {
    Lines seen;
    for (int k = 0; k < 24; ++k) {
        const float a = 0.26f * static_cast<float>(k);
        const Vec3 from{4.0f * std::cos(a), 0.3f + 0.08f * static_cast<float>(k),
                        4.0f * std::sin(a)};
        const Vec3 towards = Vec3(0.3f, 1.5f, 0.1f) - from;
        seen.push_back("ray " + describe(physics.raycast(from, towards)));
        seen.push_back("sphere " + describe(physics.sphereCast(from, 0.15f, towards)));
        Lines all;
        for (const RaycastHit& hit : physics.raycastAll(from, towards))
            all.push_back("all " + describe(hit));
        std::sort(all.begin(), all.end());
        seen.insert(seen.end(), all.begin(), all.end());
    }
    for (int k = 0; k < 12; ++k) {
        const float a = 0.52f * static_cast<float>(k);
        Lines names;
        for (const Collider* c :
             physics.overlapSphere({0.6f * std::cos(a), 1.4f, 0.6f * std::sin(a)}, 0.35f))
            names.push_back("overlap " + c->gameObject().name);
        std::sort(names.begin(), names.end());
        seen.insert(seen.end(), names.begin(), names.end());
    }
    return seen;
}

TEST(PartsOnDemand, QueriesSeeWhatPlacingEveryStepSees) {
    Figure onDemand(GenerousReach), everyStep(0.0f);
    Lines first;
    bool changed = false;
    const struct {
        const char* when;
        std::function<void(Figure&)> sync;
    } moments[] = {
        {"after a frame", [](Figure& f) { f.world.runFrames(1, Step); }},
        // Posed since the last step, picked up as the next frame's start does.
        {"posed, not stepped", [](Figure& f) { f.physics.syncTransforms(); }},
    };
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.when);
        for (int i = 0; i < 14; ++i) {
            SCOPED_TRACE(i);
            for (Figure* f : {&onDemand, &everyStep}) {
                f->pose(i);
                moment.sync(*f);
            }
            const Lines expected = lookAt(everyStep.physics);
            EXPECT_EQ(lookAt(onDemand.physics), expected);
            if (first.empty()) first = expected;
            changed = changed || expected != first;
        }
    }
    EXPECT_TRUE(changed) << "the poses must move what the queries see";
}

// A stale arm would still hang where the ray now misses, and miss where the ray now hits.
TEST(PartsOnDemand, AQueryFindsTheArmWhereItWasPosedSinceTheLastStep) {
    Figure figure(GenerousReach);
    figure.world.runFrames(2, Step);
    const Vec3 outstretched{0.6f, 1.75f, -2.0f}; // in front of the arm raised to the side
    const Vec3 hanging{0.25f, 1.4f, -2.0f};
    const auto struck = [&](const Vec3& from) {
        const auto hit = figure.physics.raycast(from, {0, 0, 1}, 3.0f);
        return hit ? hit->collider->gameObject().name : "";
    };
    const auto touched = [&](const Vec3& at) {
        Lines names;
        for (const Collider* c : figure.physics.overlapSphere(at, 0.04f))
            names.push_back(c->gameObject().name);
        return names;
    };
    ASSERT_EQ(struck(outstretched), "");
    ASSERT_EQ(struck(hanging), "Arm");
    ASSERT_EQ(touched(hanging + Vec3(0, 0, 2.0f)), Lines{"Arm"});

    figure.arm->setLocalRotation(math::euler({0, 0, 90.0f}));
    figure.physics.syncTransforms();
    EXPECT_EQ(struck(outstretched), "Arm");
    EXPECT_EQ(struck(hanging), "");
    EXPECT_EQ(touched(hanging + Vec3(0, 0, 2.0f)), Lines{});
    EXPECT_EQ(touched(outstretched + Vec3(0, 0, 2.0f)), Lines{"Arm"});
    const auto swept = figure.physics.sphereCast(outstretched, 0.05f, {0, 0, 1}, 3.0f);
    ASSERT_TRUE(swept);
    EXPECT_EQ(swept->collider->gameObject().name, "Arm");
}

// Contacts and triggers between moving things and the figure, frame by frame.
struct ContactRun {
    Lines events;
    Vec3 ballAt{0.0f};
};

ContactRun runContacts(float reach) {
    Figure figure(reach);
    World& world = figure.world;
    // Falling where the arm is raised into its way, then tipped off as the arm drops.
    Rigidbody* ball =
        addSphere(world, "Ball", {0.7f, 3.0f, 0.0f}, 0.3f)->gameObject().addComponent<Rigidbody>();
    // A kinematic trigger that sweeps through where the arm swings.
    SphereCollider* sweeper = addSphere(world, "Sweeper", {3.0f, 1.6f, 0.0f}, 0.2f);
    sweeper->setTrigger(true);
    Rigidbody* sweeperBody = sweeper->gameObject().addComponent<Rigidbody>();
    sweeperBody->setKinematic(true);
    EventLog* logs[] = {ball->gameObject().addComponent<EventLog>(),
                        sweeper->gameObject().addComponent<EventLog>(),
                        figure.root->addComponent<EventLog>()};
    ContactRun run;
    for (int i = 0; i < 80; ++i) {
        const float raised =
            i < 8 ? 0.0f : std::max(90.0f - 3.0f * static_cast<float>(i - 40), 0.0f);
        figure.arm->setLocalRotation(math::euler({0, 0, std::min(raised, 90.0f)}));
        sweeperBody->transform().setPosition({3.0f - 0.06f * static_cast<float>(i), 1.7f, 0.0f});
        world.runFrames(1, Step);
        for (EventLog* log : logs)
            for (const std::string& line : log->take())
                run.events.push_back(std::to_string(i) + " " + log->gameObject().name + ": " +
                                     line);
    }
    run.ballAt = ball->position();
    return run;
}

TEST(PartsOnDemand, ContactsAndTriggersAreThoseOfPlacingEveryStep) {
    const ContactRun everyStep = runContacts(0.0f);
    const ContactRun onDemand = runContacts(GenerousReach);
    EXPECT_EQ(onDemand.events, everyStep.events);
    EXPECT_EQ(exact(onDemand.ballAt), exact(everyStep.ballAt));
    // The scene must exercise both: the ball lands on the raised arm, the trigger passes
    // through it.
    const auto has = [&](const std::string& text) {
        return std::any_of(everyStep.events.begin(), everyStep.events.end(),
                           [&](const std::string& e) { return e.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("Ball: collision Figure"));
    EXPECT_TRUE(has("Sweeper: enter Arm"));
}

// A reach the parts outgrow is no licence to miss them: the body is placed at every step from
// the moment it is found out, and says so once.
TEST(PartsOnDemand, PartsBeyondTheReachAreStillHitAndReported) {
    CapturingSink log;
    Figure figure(2.0f);
    figure.world.runFrames(1, Step);
    ASSERT_TRUE(log.lines.empty());
    figure.arm->setLocalPosition({2.5f, 0.75f, 0}); // torn well past 2 m
    figure.world.runFrames(1, Step);

    // Through the reach: found out, and the arm is hit all the same.
    Lines hits;
    for (const RaycastHit& hit : figure.physics.raycastAll({-5, 1.5f, 0}, {1, 0, 0}, 20.0f))
        hits.push_back(hit.collider->gameObject().name);
    std::sort(hits.begin(), hits.end());
    EXPECT_EQ(hits, (Lines{"Arm", "Torso"}));
    const auto reported = [&] {
        return std::count_if(log.lines.begin(), log.lines.end(), [](const auto& line) {
            return line.first == LogLevel::Error &&
                   line.second.find("\"Figure\" is placed at every step") != std::string::npos;
        });
    };
    EXPECT_EQ(reported(), 1);

    // From then on the arm counts even where the reach would not have: once, not every time.
    figure.arm->setLocalPosition({3.5f, 0.75f, 0});
    figure.world.runFrames(1, Step);
    const auto beyond = figure.physics.raycast({3.5f, 5, 0}, {0, -1, 0}, 10.0f);
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->collider->gameObject().name, "Arm");
    EXPECT_EQ(reported(), 1);
}

} // namespace
} // namespace rl::test
