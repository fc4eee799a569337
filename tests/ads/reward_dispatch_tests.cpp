/*
 * Checks what each reward code hands out once a rewarded video has been watched. A test stores a
 * code in GlobalConstant::watchVideo, calls RewardData::RewardedAdWatched directly without showing
 * an ad, and runs a step before it looks at the result. Effects are read from the mission doubles,
 * the saved coins, the world's clock and the log. The coin and offer services are installed only
 * by the tests that need them, which leaves the others to cover the paths without them.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "MissionDoubles.h"
#include "ads/RewardData.h"
#include "state/GameData.h"
#include "state/SharedTypes.h"

using namespace rl;
using namespace rl::test;

namespace {

struct RewardDispatch : AdsFixture {
    MissionDoubles mission{world};

    // The code has to be stored first, because RewardedAdWatched takes no argument and finds the
    // reward through it. The step afterwards lets removals finish, such as that of the collected
    // item.
    void watch(int code) {
        GlobalConstant::watchVideo = code;
        RewardData::RewardedAdWatched();
        step();
    }
    int coins() const { return GameData::readInt(GameData::Coins); }
};

TEST_F(RewardDispatch, HealthVideoHeals300HidesItsPanelAndResumesTime) {
    // Time is stopped beforehand so that a scale of 1 at the end proves that the reward resumed
    // it.
    world.clock.timeScale = 0.0f;
    watch(RewardCode::Health);
    EXPECT_EQ(mission.vitals->heals, std::vector<double>{300.0});
    EXPECT_FALSE(mission.container->ui.recoverHealthPannel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_TRUE(mission.container->ui.recoverGarnadePannel->activeSelf()) << "not its panel";
}

// Starting from 2 rather than 0 shows that the reward adds: 2 + 3 = 5, where a plain assignment
// would leave 3.
TEST_F(RewardDispatch, GrenadeVideoAddsExactlyThreeGrenadesAndKeepsItsCode) {
    world.clock.timeScale = 0.0f;
    GlobalConstant::numOfGarnadUsed = 2;
    watch(RewardCode::ThreeGrenades);
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 5);
    EXPECT_FALSE(mission.container->ui.recoverGarnadePannel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_EQ(GlobalConstant::watchVideo, RewardCode::ThreeGrenades) << "the code stays stored";
    EXPECT_TRUE(mission.vitals->heals.empty());
}

TEST_F(RewardDispatch, ItemVideoPays1000ThroughUpdateCoinsResumesAndRemovesTheItem) {
    // Stands in for the game controller and records each amount it is given, so a single entry of
    // 1000 proves one call.
    auto* controller = &world.services.install<CoinsTaker, test::CoinUpdates>();
    world.clock.timeScale = 0.0f;
    GlobalConstant::isPause = true;
    GameData::writeInt(GameData::Coins, 250);

    watch(RewardCode::ItemVideo);

    EXPECT_EQ(controller->coinUpdates, std::vector<int>{1000});
    // 250 + 1000 = 1250. Were the reward also written straight to the balance, it would read 2250.
    EXPECT_EQ(coins(), 1250);
    const UI& ui = mission.container->ui;
    EXPECT_FALSE(ui.watchVideoToGetRewardPanel->activeSelf());
    EXPECT_TRUE(ui.playerControlsPanel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_FALSE(mission.item) << "the item the video came from is gone";
    EXPECT_FALSE(mission.container->lastMoneyBriefCaseCollided);
}

// No CoinsTaker is installed here, so the reward falls back to the saved balance and leaves a
// warning.
TEST_F(RewardDispatch, ItemVideoWithoutTheCoinUpdateStillPaysAndSaysSo) {
    watch(RewardCode::ItemVideo);
    EXPECT_EQ(coins(), 1000);
    EXPECT_TRUE(log.contains(LogLevel::Warning,
                             "RewardData: GameController.UpdateCoins is missing; the coins go to "
                             "the saved balance directly"));
}

TEST_F(RewardDispatch, EachVideoOfferCodeCountsItsOwnOffer) {
    auto* store = &world.services.install<VideoOfferCounter, test::OfferCounts>();
    // The codes run out of order, so an offer number taken from the order of the calls would not
    // match.
    for (int code : {RewardCode::VideoOffer3, RewardCode::VideoOffer1, RewardCode::VideoOffer4,
                     RewardCode::VideoOffer2})
        watch(code);
    EXPECT_EQ(store->offersCounted, (std::vector<int>{3, 1, 4, 2}));
    EXPECT_EQ(coins(), 0) << "the offers pay through their screen";
}

TEST_F(RewardDispatch, VideoOfferCodesWithoutTheirScreenDoNothing) {
    world.clock.timeScale = 0.0f;
    watch(RewardCode::VideoOffer2);
    // Time stays stopped and nothing is logged: a missing offers screen is an accepted case,
    // unlike the missing coin update above.
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(RewardDispatch, OtherCodesGrantNothing) {
    auto* controller = &world.services.install<CoinsTaker, test::CoinUpdates>();
    for (int code : {0, 8, -1, 100}) {
        SCOPED_TRACE(code);
        // A scale of 0.25 is neither stopped nor running normally, so a code that paused or
        // resumed the game would show.
        world.clock.timeScale = 0.25f;
        GlobalConstant::numOfGarnadUsed = 1;
        watch(code);
        EXPECT_FLOAT_EQ(world.clock.timeScale, 0.25f);
        EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 1);
        EXPECT_TRUE(mission.vitals->heals.empty());
        EXPECT_TRUE(controller->coinUpdates.empty());
        EXPECT_TRUE(mission.item);
        EXPECT_TRUE(mission.container->ui.recoverHealthPannel->activeSelf());
        EXPECT_TRUE(mission.container->ui.watchVideoToGetRewardPanel->activeSelf());
    }
}

TEST_F(RewardDispatch, AMissingReferenceIsLoggedAndTheRestOfTheRewardHappens) {
    // Without the player there is nobody to heal, yet the panel must still close and time must
    // run, or the player would be stuck in a paused game.
    mission.container->player.reset();
    world.clock.timeScale = 0.0f;
    watch(RewardCode::Health);
    EXPECT_TRUE(log.contains(LogLevel::Error, "RewardData: player is missing"));
    EXPECT_FALSE(mission.container->ui.recoverHealthPannel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
}

} // namespace
