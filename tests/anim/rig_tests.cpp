/*
 * Tests that ProceduralRig turns an Animator's state and the character's movement into poses for
 * its bound body parts. The fixture builds a tree of named parts, adds the rig beside the Animator
 * and binds the tree; world steps then pose the parts. Tests read the result from part rotations
 * and positions or from gaitPhase(). Two of them pose a second character, the twin, beside the
 * first and demand exactly equal transforms. The fixture's tests run for a biped and a quadruped,
 * and one at the end checks binding by name alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterControllers.h"
#include "engine/anim/ProceduralRig.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The joint is relative to the parent part. A parent has to stand above its children in a table,
// because build() looks it up among the parts already made.
struct PartSpec {
    const char* name;
    const char* parent; // "" hangs from the character's object
    Vec3 joint;
};

// A plain soldier-sized and deer-sized body; the rig needs only the names and joints.
const PartSpec BipedParts[] = {
    {"Abdomen", "", {0, 1.0f, 0}},
    {"Chest", "Abdomen", {0, 0.22f, 0}},
    {"Head", "Chest", {0, 0.33f, 0}},
    {"UpperArmL", "Chest", {-0.25f, 0.28f, 0}},
    {"UpperArmR", "Chest", {0.25f, 0.28f, 0}},
    {"LowerArmL", "UpperArmL", {0, -0.3f, 0}},
    {"LowerArmR", "UpperArmR", {0, -0.3f, 0}},
    {"UpperLegL", "Abdomen", {-0.1f, -0.1f, 0}},
    {"UpperLegR", "Abdomen", {0.1f, -0.1f, 0}},
    {"LowerLegL", "UpperLegL", {0, -0.42f, 0}},
    {"LowerLegR", "UpperLegR", {0, -0.42f, 0}},
};
const PartSpec QuadrupedParts[] = {
    {"Body", "", {0, 1.0f, 0}},
    {"Head", "Body", {0, 0.12f, 0.5f}},
    {"LegFrontL", "Body", {-0.13f, -0.18f, 0.4f}},
    {"LegFrontR", "Body", {0.13f, -0.18f, 0.4f}},
    {"LegBackL", "Body", {-0.13f, -0.15f, -0.4f}},
    {"LegBackR", "Body", {0.13f, -0.15f, -0.4f}},
    {"Tail", "Body", {0, 0.16f, -0.58f}},
};

struct RigCase {
    RigKind kind;
    const char* leg;
    const char* otherLeg; // swings against `leg`
    const char* root;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RigCase; without it a parameter would be printed as raw bytes.
void PrintTo(const RigCase& c, std::ostream* os) {
    *os << c.root;
}

class RigTest : public ::testing::TestWithParam<RigCase> {
protected:
    World world;
    GameObject* character = nullptr;
    Animator* animator = nullptr;
    ProceduralRig* rig = nullptr;

    // The parts must exist before they are bound, since bindHierarchy() looks for them under the
    // given transform. It returns the number of parts bound: all 11 or 7, with the character's own
    // object not counted.
    void SetUp() override {
        const bool biped = GetParam().kind == RigKind::Biped;
        character = world.createObject("Character");
        animator = character->addComponent<Animator>(biped ? soldierAnimatorController()
                                                           : animalAnimatorController());
        if (biped)
            build(BipedParts);
        else
            build(QuadrupedParts);
        rig = character->addComponent<ProceduralRig>(GetParam().kind);
        EXPECT_EQ(rig->bindHierarchy(character->transform()), biped ? 11 : 7);
    }

    void build(std::span<const PartSpec> parts) { build(parts, character->transform()); }
    void build(std::span<const PartSpec> parts, Transform& root) {
        for (const PartSpec& p : parts) {
            Transform* parent = *p.parent ? findPart(root, p.parent) : &root;
            world.createObject(p.name, parent)->transform().setLocalPosition(p.joint);
        }
    }
    // Searches depth first, starting with `t` itself, and gives null if the name does not occur.
    // Searching under one character keeps a twin's parts of the same names out of the result.
    static Transform* findPart(Transform& t, const char* name) {
        if (t.gameObject().name == name) return &t;
        for (Transform* c : t.children())
            if (Transform* found = findPart(*c, name)) return found;
        return nullptr;
    }
    // How far forward (+z) a hanging limb's foot points, from its local rotation.
    float swing(const char* name) {
        // For a limb turned about the x axis this is the sine of the angle: 0 hanging straight
        // down, 0.25 at about 14 degrees forward, negative behind.
        return (findPart(character->transform(), name)->localRotation() * Vec3(0, -1, 0)).z;
    }
    // Moves the character before each step, so the step sees the new position. The sum has no
    // rounding tolerance and may give one step more, so tests that count frames loop for
    // themselves.
    void run(float seconds, const Vec3& velocity = Vec3(0.0f)) {
        for (float t = 0.0f; t < seconds; t += Frame) {
            character->transform().translate(velocity * Frame, Space::World);
            world.step(Frame);
        }
    }
    // One step is enough to take the new AnimState. A failed ASSERT returns from this helper only,
    // and the calling test goes on.
    void walk() {
        animator->setInteger("AnimState", 1);
        world.step(Frame);
        ASSERT_TRUE(animator->isInState("Walk"));
    }
};

TEST_P(RigTest, WalkingSwingsTheLegsBackAndForth) {
    run(1.0f);
    EXPECT_NEAR(swing(GetParam().leg), 0.0f, 0.02f) << "standing: legs hang still";

    walk();
    float forward = 0.0f, back = 0.0f;
    bool opposed = false;
    for (float t = 0.0f; t < 1.5f; t += Frame) {
        world.step(Frame);
        const float s = swing(GetParam().leg), other = swing(GetParam().otherLeg);
        forward = std::max(forward, s);
        back = std::min(back, s);
        opposed |= (s > 0.15f && other < -0.05f);
    }
    EXPECT_GT(forward, 0.25f);
    EXPECT_LT(back, -0.25f);
    EXPECT_TRUE(opposed) << "the other leg swings the other way";

    // Frozen game time, or a switched-off controller, freezes the pose.
    Transform& leg = *findPart(character->transform(), GetParam().leg);
    world.clock.timeScale = 0.0f;
    Quat held = leg.localRotation();
    run(0.5f);
    EXPECT_LT(math::angle(held, leg.localRotation()), 1e-3f);
    world.clock.timeScale = 1.0f;
    animator->setEnabled(false);
    held = leg.localRotation();
    run(0.5f);
    EXPECT_LT(math::angle(held, leg.localRotation()), 1e-3f);
}

TEST_P(RigTest, StrideQuickensWithGroundSpeed) {
    walk();
    auto strideOver = [&](float seconds, const Vec3& velocity) {
        float turned = 0.0f;
        for (float t = 0.0f; t < seconds; t += Frame) {
            const float before = rig->gaitPhase();
            character->transform().translate(velocity * Frame, Space::World);
            world.step(Frame);
            // The phase wraps at a full turn: going from 6.2 to 0.1 gives -6.1, and adding 2 pi
            // makes it about 0.18. This holds while a frame advances the phase by less than a full
            // turn.
            float d = rig->gaitPhase() - before;
            if (d < 0.0f) d += 2.0f * math::Pi;
            turned += d;
        }
        return turned;
    };
    strideOver(1.0f, {0, 0, 0.8f}); // let the measured speed settle
    const float slow = strideOver(1.0f, {0, 0, 0.8f});
    strideOver(1.0f, {0, 0, 2.2f});
    const float fast = strideOver(1.0f, {0, 0, 2.2f});
    EXPECT_GT(fast, slow * 1.6f);
}

TEST_P(RigTest, DeathFallsOverAndStaysDown) {
    walk();
    run(0.5f);
    animator->setTrigger("Death");
    run(0.2f);
    Transform& root = *findPart(character->transform(), GetParam().root);
    // up().y is the cosine of the tilt: above 0.7 the body leans by less than about 45 degrees,
    // and below 0.1 it is within 6 degrees of lying flat.
    EXPECT_GT(root.up().y, 0.7f) << "still falling";
    run(1.0f);
    EXPECT_LT(std::abs(root.up().y), 0.1f) << "lying down";
    const float height = root.position().y;
    EXPECT_LT(height, 0.4f);
    run(3.0f);
    EXPECT_LT(std::abs(root.up().y), 0.1f);
    EXPECT_NEAR(root.position().y, height, 1e-4f) << "stays down";
}

// A body far from the camera is posed every few frames, and each pose takes in the time since
// the last one; through a scope it counts as near again.
TEST_P(RigTest, FarFromTheCameraTheBodyIsPosedLessOftenWithTheTimeCarriedOver) {
    walk();
    world.services.install<ViewDistance, CameraViewDistance>();
    auto* camera = world.createObject("Camera")->addComponent<Camera>();
    const Transform& leg = *findPart(character->transform(), GetParam().leg);
    // A 12-degree view enlarges about 5.5 times against a 60-degree one, so a body at 100 looks as
    // near as one at about 18 and is posed every frame.
    const struct {
        const char* view;
        float distance;
        float fieldOfView;
        int framesPerPose;
    } views[] = {{"near", 10, 60, 1},
                 {"across the field", 45, 60, 2},
                 {"far off", 100, 60, 4},
                 {"far off through a scope", 100, 12, 1}};
    float phasePerFrame = 0.0f;
    for (const auto& v : views) {
        SCOPED_TRACE(v.view);
        camera->transform().setPosition({0, 1.6f, -v.distance});
        camera->fieldOfView = v.fieldOfView;
        run(4 * Frame); // settle into the new rate
        EXPECT_EQ(rig->framesPerPose(), v.framesPerPose);

        int poses = 0;
        float phaseStep = 0.0f;
        // Eight is a multiple of 1, 2 and 4, so the number of poses comes out the same wherever in
        // its cycle the count begins.
        for (int frame = 0; frame < 8; ++frame) {
            const std::uint64_t legVersion = leg.localVersion();
            const float phase = rig->gaitPhase();
            world.step(Frame);
            // While walking, a pose moves the phase on, so an unchanged phase marks a skipped
            // frame. The leg's version must then be unchanged too.
            if (rig->gaitPhase() == phase) {
                EXPECT_EQ(leg.localVersion(), legVersion) << "posed between poses";
                continue;
            }
            ++poses;
            phaseStep = std::fmod(rig->gaitPhase() - phase + 2.0f * math::Pi, 2.0f * math::Pi);
        }
        EXPECT_EQ(poses, 8 / v.framesPerPose);
        // The first view sets the phase step of one frame as the measure. At 4 frames per pose the
        // phase must jump by four such steps, or the walk would slow down with distance.
        if (v.framesPerPose == 1 && phasePerFrame == 0.0f) phasePerFrame = phaseStep;
        EXPECT_NEAR(phaseStep, phasePerFrame * float(v.framesPerPose), 1e-3f);
    }
}

// The rig keeps its parts packed in bone order. A twin whose parts were bound in reverse order,
// its root part first to the twin's own object and then to the part, poses exactly like the
// character, and leaves the twin's object where it stands.
TEST_P(RigTest, PartsBoundInAnyOrderPoseTheSame) {
    const bool biped = GetParam().kind == RigKind::Biped;
    GameObject* twin = world.createObject("Twin");
    auto* twinAnimator = twin->addComponent<Animator>(biped ? soldierAnimatorController()
                                                            : animalAnimatorController());
    if (biped)
        build(BipedParts, twin->transform());
    else
        build(QuadrupedParts, twin->transform());
    auto* twinRig = twin->addComponent<ProceduralRig>(GetParam().kind);
    std::vector<Transform*> all;
    const auto collect = [&](auto& self, Transform& t) -> void {
        if (&t != &twin->transform()) all.push_back(&t);
        for (Transform* c : t.children())
            self(self, *c);
    };
    collect(collect, twin->transform());
    // The loop below binds the root part again, as the last one. That binding has to replace this
    // one, or the poses would move the twin's own object.
    ASSERT_TRUE(twinRig->bindPart(GetParam().root, twin->transform()));
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        ASSERT_TRUE(twinRig->bindPart((*it)->gameObject().name, **it));

    animator->setInteger("AnimState", 1);
    twinAnimator->setInteger("AnimState", 1);
    for (int frame = 0; frame < 90; ++frame) {
        world.step(Frame);
        for (Transform* part : all) {
            const Transform* own =
                findPart(character->transform(), part->gameObject().name.c_str());
            ASSERT_NE(own, nullptr);
            // Exact equality is meant: the order of binding must not change even the last bit of
            // the result.
            EXPECT_EQ(part->localPosition(), own->localPosition()) << part->gameObject().name;
            EXPECT_EQ(part->localRotation(), own->localRotation()) << part->gameObject().name;
        }
        EXPECT_EQ(twin->transform().localPosition(), Vec3(0.0f));
        EXPECT_EQ(twin->transform().localRotation(), Quat(1, 0, 0, 0));
    }
    EXPECT_NE(findPart(twin->transform(), GetParam().leg)->localRotation(), Quat(1, 0, 0, 0))
        << "the legs swing";
}

// A pose depends on the part's rest pose and the motion alone: not on what the part held
// before. Parts given another rest pose and bound again mid-way (while idle, when many parts
// hold their turn) pose exactly like a twin bound with that rest pose from the start, and a
// part turned by someone else between poses is put back.
TEST_P(RigTest, PosesDependOnTheRestPoseAndTheMotionAlone) {
    const bool biped = GetParam().kind == RigKind::Biped;
    const std::span<const PartSpec> parts =
        biped ? std::span<const PartSpec>(BipedParts) : std::span<const PartSpec>(QuadrupedParts);
    // Part 0 gets the angles 7, -3, 5 and part 1 gets 14, -6, 10, so a rest pose mixed up between
    // parts would show.
    const auto otherRest = [](std::size_t i) {
        const float k = static_cast<float>(i + 1);
        return math::euler(7.0f * k, -3.0f * k, 5.0f * k);
    };
    GameObject* twin = world.createObject("Twin");
    auto* twinAnimator = twin->addComponent<Animator>(biped ? soldierAnimatorController()
                                                            : animalAnimatorController());
    build(parts, twin->transform());
    for (std::size_t i = 0; i < parts.size(); ++i)
        findPart(twin->transform(), parts[i].name)->setLocalRotation(otherRest(i));
    auto* twinRig = twin->addComponent<ProceduralRig>(GetParam().kind);
    ASSERT_EQ(twinRig->bindHierarchy(twin->transform()), static_cast<int>(parts.size()));

    const auto expectLikeTheTwin = [&](int frame) {
        for (const PartSpec& p : parts) {
            const Transform& own = *findPart(character->transform(), p.name);
            const Transform& other = *findPart(twin->transform(), p.name);
            ASSERT_EQ(own.localPosition(), other.localPosition()) << p.name << " frame " << frame;
            ASSERT_EQ(own.localRotation(), other.localRotation()) << p.name << " frame " << frame;
        }
    };
    // Frames 0 to 29 pose the character from its first rest pose, frame 30 gives it the twin's,
    // and from frame 60 both walk. Comparing begins in frame 30, so the first pose after the new
    // binding already counts.
    for (int frame = 0; frame < 120; ++frame) {
        if (frame == 30)
            for (std::size_t i = 0; i < parts.size(); ++i) {
                Transform& part = *findPart(character->transform(), parts[i].name);
                // Earlier poses may have moved the part, so its position goes back to the joint,
                // along with the new rotation, before the part is bound again.
                part.setLocalPositionAndRotation(parts[i].joint, otherRest(i));
                ASSERT_TRUE(rig->bindPart(parts[i].name, part));
            }
        if (frame == 60) {
            animator->setInteger("AnimState", 1);
            twinAnimator->setInteger("AnimState", 1);
        }
        // The parts take turns: frame 31 disturbs index 9 of the biped's 11 parts and index 3 of
        // the quadruped's 7. The step that follows has to overwrite the rotation, even for a part
        // whose pose is the same as before.
        if (frame > 30) // someone else turns a part between poses
            findPart(character->transform(), parts[frame % parts.size()].name)
                ->setLocalRotation(math::euler(0.0f, 10.0f, 0.0f));
        world.step(Frame);
        if (frame >= 30) expectLikeTheTwin(frame);
    }
}

INSTANTIATE_TEST_SUITE_P(
    BodyPlans, RigTest,
    ::testing::Values(RigCase{RigKind::Biped, "UpperLegL", "UpperLegR", "Abdomen"},
                      RigCase{RigKind::Quadruped, "LegFrontL", "LegFrontR", "Body"}),
    [](const auto& info) { return info.param.kind == RigKind::Biped ? "Biped" : "Quadruped"; });

// The name passed in decides, not the object's own: the object called Fin is refused as Fin and
// accepted as Tail. Binding works here without an Animator on the character.
TEST(RigBinding, UnknownPartNamesAreRefused) {
    World world;
    GameObject* character = world.createObject("Character");
    GameObject* tailFin = world.createObject("Fin", &character->transform());
    auto* rig = character->addComponent<ProceduralRig>(RigKind::Quadruped);
    CapturingSink log;
    EXPECT_FALSE(rig->bindPart("Fin", tailFin->transform()));
    EXPECT_TRUE(log.contains(LogLevel::Error, "ProceduralRig: no body part named \"Fin\""));
    EXPECT_TRUE(rig->bindPart("Tail", tailFin->transform()));
    EXPECT_TRUE(rig->hasPart(RigBone::Tail));
    EXPECT_FALSE(rig->hasPart(RigBone::Head));
}

} // namespace
