// Slow motion that wears off: the time scale climbs back to 1 over slowdownLength real seconds
// and the physics step follows it, so the physics keeps its pace in real time and steps at its
// normal length again once time runs normally.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "mission/TimeManager.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

struct FixedStepCounter : Component {
    int steps = 0;
    void fixedUpdate() override { ++steps; }
};

struct TimeManagerTest : ::testing::Test {
    World world;
    TimeManager* time = world.createObject("TimeManager")->addComponent<TimeManager>();
    FixedStepCounter* counter = world.createObject("Physics")->addComponent<FixedStepCounter>();

    // Fixed steps over one real second.
    int stepsInASecond() {
        counter->steps = 0;
        world.runFrames(60, Frame);
        return counter->steps;
    }
};

TEST_F(TimeManagerTest, ThePhysicsStepReturnsToNormalAsTheSlowDownWearsOff) {
    time->DoSlowmotionStep();
    EXPECT_FLOAT_EQ(world.clock.timeScale, time->slowdownFactor);
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime * time->slowdownFactor);

    world.runFrames(60, Frame); // halfway back
    ASSERT_LT(world.clock.timeScale, 0.9f);
    EXPECT_NEAR(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime * world.clock.timeScale,
                1e-6f);

    world.runFrames(90, Frame); // past slowdownLength
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime);
    const int normalSteps = static_cast<int>(1.0f / Clock::NormalFixedDeltaTime);
    EXPECT_NEAR(stepsInASecond(), normalSteps, 1) << "not many steps a frame at normal speed";
}

TEST_F(TimeManagerTest, ASecondSlowDownWhileTheFirstWearsOffAlsoEndsAtTheNormalStep) {
    time->DoSlowmotionStep();
    world.runFrames(30, Frame);
    time->DoSlowmotionStep();
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime * time->slowdownFactor);
    world.runFrames(150, Frame);
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, Clock::NormalFixedDeltaTime);
}

TEST_F(TimeManagerTest, WithoutASlowDownTheStepOthersChoseIsLeftAlone) {
    world.clock.fixedDeltaTime = 0.01f;
    world.runFrames(30, Frame);
    EXPECT_FLOAT_EQ(world.clock.fixedDeltaTime, 0.01f);
}

// Only its own slow-down wears off: the pause's 0 and the end panels' 0.3 stay as they were set.
TEST_F(TimeManagerTest, APauseOrATimeScaleOthersChoseIsLeftAlone) {
    struct Case {
        const char* what;
        bool slowedDownFirst;
        float chosen;
    };
    const Case cases[] = {
        {"a pause while a slow-down wears off", true, 0.0f},
        {"a pause", false, 0.0f},
        {"the end panels' slow motion", false, 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.slowedDownFirst) time->DoSlowmotionStep();
        world.clock.timeScale = c.chosen;
        world.runFrames(60, Frame);
        EXPECT_FLOAT_EQ(world.clock.timeScale, c.chosen);
        world.clock.timeScale = 1.0f;
        world.runFrames(1, Frame);
    }
}

} // namespace
