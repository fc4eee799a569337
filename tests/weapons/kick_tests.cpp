#include <gtest/gtest.h>

#include <cmath>

#include "WeaponFixture.h"
#include "engine/core/Random.h"
#include "fps/CameraRig.h"
#include "fps/LookControl.h"

using namespace rl;
using namespace rl::test;

namespace {

struct KickTest : WeaponFixture {
    WeaponBehavior* gun = nullptr;
    void SetUp() override {
        addWeapons(1);
        gun = &weapon(1);
        gun->useViewClimb = true;
        gun->viewClimbRight = 0.0f; // the sideways climb is then all kick
        startMission();
    }
    // The climb one kick adds to the look controller, from the same random draws each time.
    Vec2 climb() {
        LookControl& look = *kit.look;
        look.recoilX = look.recoilY = 0.0f;
        Random::seed(99);
        gun->WeaponKick();
        return {look.recoilX, look.recoilY};
    }
};

TEST_F(KickTest, CrouchedAndMovingKicksHarderThanStanding) {
    const Vec2 standing = climb();
    ASSERT_GT(standing.y, 0.0f);
    EXPECT_FLOAT_EQ(gun->kickUpAmt, gun->kickUp * 1.75f);
    kit.walker->crouched = true;
    kit.walker->inputX = 0.3f;
    const Vec2 crouchedMoving = climb();
    EXPECT_NEAR(crouchedMoving.y / standing.y, 2.75f / 1.75f, 1e-4f);
    EXPECT_NEAR(crouchedMoving.x / standing.x, 2.75f / 1.75f, 1e-4f);
    kit.walker->inputX = 0.0f;
    EXPECT_NEAR(climb().y, standing.y, 1e-5f) << "crouched but still kicks like standing";
    kit.vitals->zoomed = true;
    EXPECT_NEAR(climb().y / standing.y, 1.0f / 1.75f, 1e-4f) << "aimed: the plain kick";
}

TEST_F(KickTest, TheKickTurnsTheCameraUpAndNothingInThirdPerson) {
    const float before = kit.camera->transform().localEulerAngles().x;
    climb();
    const float after = kit.camera->transform().localEulerAngles().x;
    EXPECT_LT(math::deltaAngle(before, after), 0.0f) << "pitched up";
    kit.rig->thirdPersonActive = true;
    EXPECT_EQ(climb(), Vec2(0.0f));
}

TEST_F(KickTest, RecoilIncreaseGrowsTheClimbAfterTheFirstShots) {
    const Vec2 base = climb();
    gun->useRecoilIncrease = true;
    gun->shotsBeforeRecoil = 4;
    gun->viewKickIncrease = 1.75f;
    struct Case {
        int shots;
        float growth;
    };
    for (const Case c : {Case{1, 1.2f}, Case{4, 1.2f}, Case{5, std::pow(2.0f, 1.2f / 1.75f)},
                         Case{9, std::pow(6.0f, 1.2f / 1.75f)}}) {
        gun->bulletsJustFired = c.shots;
        const Vec2 grown = climb();
        EXPECT_NEAR(grown.y / base.y, c.growth / 6.0f, 1e-4f) << c.shots << " shots";
        EXPECT_NEAR(grown.x / base.x, c.growth * 0.5f, 1e-4f) << c.shots << " shots";
    }
}

TEST_F(KickTest, TheLookControllerTurnsTheViewByTheRecoilAndDecaysIt) {
    kit.look->recoilReturn = 0.0f; // the climb alone, without its return toward the aim
    kit.look->recoilY = 4.0f;
    kit.look->recoilX = 2.0f;
    const float yawBefore = kit.player->transform().eulerAngles().y;
    runSeconds(1.0f);
    EXPECT_NEAR(kit.look->recoilY, 0.0f, 1e-3f);
    EXPECT_NEAR(kit.look->pitch(), 4.0f, 1e-2f);
    EXPECT_NEAR(math::deltaAngle(yawBefore, kit.player->transform().eulerAngles().y), 2.0f, 1e-2f);
}

// A kick climbs the view, and what it climbed settles back toward the aim within about a
// second, as a shooter's muzzle does: six quick shots do not walk the view into the sky.
TEST_F(KickTest, TheViewClimbsWithEachKickAndSettlesBackTowardTheAim) {
    const float aim = kit.look->pitch();
    float highest = aim;
    for (int shot = 0; shot < 6; ++shot) {
        kit.look->recoilY += 6.0f;
        for (int frame = 0; frame < 13; ++frame) { // 0.22 s between pistol shots
            runSeconds(1.0f / 60.0f);
            highest = std::max(highest, kit.look->pitch());
        }
    }
    EXPECT_GT(highest - aim, 2.0f) << "each kick is felt";
    EXPECT_LT(highest - aim, 8.0f) << "the climb does not pile up shot after shot";
    runSeconds(1.0f);
    EXPECT_NEAR(kit.look->pitch(), aim, 0.5f) << "back on the aim a second later";

    // The kick's own tilt of the camera settles too: the next shot leaves along the aim.
    const Vec3 aimed = kit.camera->transform().forward();
    climb();
    EXPECT_GT(
        glm::degrees(std::acos(std::min(1.0f, glm::dot(aimed, kit.camera->transform().forward())))),
        0.5f);
    kit.look->recoilX = kit.look->recoilY = 0.0f;
    runSeconds(1.0f);
    EXPECT_GT(glm::dot(aimed, kit.camera->transform().forward()), std::cos(glm::radians(0.1f)));
}

} // namespace
