/*
 * Checks how a mission is decided from its kill counters, how one more kill is predicted, and how
 * look limits turn with the start heading. The counters and the two result flags are shared state,
 * so the tests set them before each decision. The real win test writes the flags, while the
 * prediction must leave flags and counters alone.
 */
#include <gtest/gtest.h>

#include "MissionFixture.h"

using namespace rl;

namespace {

struct WinConditionTest : test::MissionFixture {
    void SetUp() override { startMission(); }
    // The order is all kills, head shots, heart shots, the same as in kills(), so the columns of
    // the table below can be passed straight through.
    void totals(int k, int h, int r) {
        GlobalConstant::totalAnimalsToKill = k;
        GlobalConstant::totalAnimalsToKillWithHeadShoot = h;
        GlobalConstant::totalAnimalsToKillWithHeartShoot = r;
    }
    void kills(int k, int h, int r) {
        GlobalConstant::animalsKilled = k;
        GlobalConstant::animalsKilledWithHeadShoot = h;
        GlobalConstant::animalsKilledWithHeartShoot = r;
    }
};

TEST_F(WinConditionTest, WinTestAsATable) {
    struct Case {
        const char* name;
        int K, H, R, k, h, r;
        bool failedBefore;
        ActionType want;
        bool winFlag, failFlag;
    };
    // Nothing is decided until k reaches K; then missing head or heart shots turn the result into
    // a failure. With K = 3 and H = 1, three kills without a head shot fail. An earlier failure
    // blocks a later win.
    const Case cases[] = {
        {"two body kills of three", 3, 1, 0, 2, 0, 0, false, ActionType::NoAction, false, false},
        {"third kill a body shot", 3, 1, 0, 3, 0, 0, false, ActionType::LevelFail, false, true},
        {"third kill a head shot", 3, 1, 0, 3, 1, 0, false, ActionType::LevelCompleted, true,
         false},
        {"all totals 0", 0, 0, 0, 0, 0, 0, false, ActionType::LevelCompleted, true, false},
        {"heart shot missing", 2, 0, 1, 2, 0, 0, false, ActionType::LevelFail, false, true},
        {"complete after a failure", 3, 1, 0, 3, 1, 0, true, ActionType::NoAction, false, true},
        {"more kills than needed", 2, 0, 0, 5, 0, 0, false, ActionType::LevelCompleted, true,
         false},
    };
    for (const Case& c : cases) {
        totals(c.K, c.H, c.R);
        kills(c.k, c.h, c.r);
        // The win test leaves its result in these flags, so without a reset one case would decide
        // the next.
        state().levelWinCalledFlag = false;
        state().levelFailedCalledFlag = c.failedBefore;
        EXPECT_EQ(level().LevelWinCondition(), c.want) << c.name;
        EXPECT_EQ(state().levelWinCalledFlag, c.winFlag) << c.name;
        EXPECT_EQ(state().levelFailedCalledFlag, c.failFlag) << c.name;
    }
}

TEST_F(WinConditionTest, ADecidedSuccessStaysAndChangesNoFlag) {
    totals(1, 0, 0);
    kills(1, 0, 0);
    ASSERT_EQ(level().LevelWinCondition(), ActionType::LevelCompleted);
    kills(2, 0, 0);
    EXPECT_EQ(level().LevelWinCondition(), ActionType::LevelCompleted);
    EXPECT_TRUE(state().levelWinCalledFlag);
    EXPECT_FALSE(state().levelFailedCalledFlag);
}

TEST_F(WinConditionTest, PredictionAddsOneKillOfTheBodyPartAndChangesNothing) {
    struct Case {
        int bodyPart;
        ActionType want;
    };
    // K = 3, H = 1, R = 0 after two body-shot kills.
    const Case cases[] = {
        {0, ActionType::LevelCompleted}, // head shot
        {1, ActionType::LevelFail},      // body shot
        {2, ActionType::LevelFail},      // heart shot: a kill, but no head shot
        {7, ActionType::NoAction},       // outside the body parts: no kill added
        {-1, ActionType::NoAction},
    };
    totals(3, 1, 0);
    kills(2, 0, 0);
    // No reset is needed between cases because a prediction changes nothing. Body part 7 leaves 2
    // kills of 3, hence NoAction.
    for (const Case& c : cases) {
        EXPECT_EQ(LevelController::CheckCondition(c.bodyPart), c.want) << c.bodyPart;
        EXPECT_FALSE(state().levelWinCalledFlag);
        EXPECT_FALSE(state().levelFailedCalledFlag);
        EXPECT_EQ(GlobalConstant::animalsKilled, 2);
    }
}

TEST(LookLimitsTest, ShiftByTheStartHeading) {
    struct Case {
        float heading, wantMin, wantMax;
    };
    // The limits are the heading plus or minus 60. 300 is taken as -60, which gives -120 to 0,
    // while 200 is used as it is and gives 140 to 260.
    const Case cases[] = {{200, 140, 260}, {300, -120, 0}, {0, -60, 60}, {90, 30, 150}};
    for (const Case& c : cases) {
        // Both limits are changed in place, so each case starts from fresh ones.
        float lo = -60, hi = 60;
        LevelController::shiftLookLimits(c.heading, lo, hi);
        EXPECT_FLOAT_EQ(lo, c.wantMin) << c.heading;
        EXPECT_FLOAT_EQ(hi, c.wantMax) << c.heading;
    }
}

} // namespace
