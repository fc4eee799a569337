/*
 * Checks that the coin balance stops at `MostCoins` for three ways of being paid and for the sum
 * function itself. The fixture starts a mission, installs the coin taker and parks the player away
 * from the item spot. Each payment then runs through the mission's own code, and the test compares
 * the saved balance with the one on screen.
 */
#include <functional>
#include <gtest/gtest.h>
#include <string>

#include "PlayFixture.h"
#include "ads/RewardData.h"
#include "ads/VideoRewardTakers.h"
#include "mission/Items.h"
#include "mission/MissionCoins.h"
#include "state/Coins.h"
#include "state/SharedTypes.h"

using namespace rl;

namespace {

struct CoinLimitTest : test::PlayFixture {
    void SetUp() override {
        // Far above the seven kills set below, so the level is not won by kills and ends only when
        // asked to.
        configureLevel = [](LevelController& level, GameObject&) { level.animalsTokill = 50; };
        startMission();
        world.services.install<CoinsTaker, MissionCoins>(); // as the game installs it
        ui().gameOverPanel->setActive(false);
        movePlayer({30, 0, 30});
    }
    int coins() { return GameData::readInt(GameData::Coins); }

    void pickUpABriefcase() {
        GameObject* briefcase = triggerBox("Item", {10, 0.5f, 10});
        briefcase->addComponent<Items>()->itemType = ItemType::MoneyBriefcase;
        // Activated only after the item type is set; the player then steps onto it and away again.
        briefcase->setActive(true);
        movePlayer({10, 0, 10});
        movePlayer({30, 0, 30});
    }
    void watchAnItemVideo() {
        // The callback takes no argument, so the code naming the reward has to be set first.
        GlobalConstant::watchVideo = RewardCode::ItemVideo;
        RewardData::RewardedAdWatched();
    }
    void winTheMission() {
        // Seven kills pay 2520, far more than the 10 coins of room left.
        GlobalConstant::animalsKilled = 7;
        game().startSuccessSequence();
        // Waits for the buttons because the payment is saved as they appear; 5000 frames are about
        // 83 seconds.
        for (int frame = 0; frame < 5000 && !counter().AllButton->activeSelf(); ++frame)
            step();
    }
};

// A balance at or next to the 32-bit limit stays at the limit instead of wrapping negative.
TEST_F(CoinLimitTest, ABalanceAtTheLimitStaysThereWhateverPaysIn) {
    const struct {
        const char* payment;
        void (CoinLimitTest::*pay)();
    } cases[] = {
        {"a briefcase pickup", &CoinLimitTest::pickUpABriefcase},
        {"an item video", &CoinLimitTest::watchAnItemVideo},
        {"a won mission", &CoinLimitTest::winTheMission}, // last: it ends the mission
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.payment);
        // Set back to 10 below the limit before each payment, so every case has to reach the limit
        // by itself.
        GameData::writeInt(GameData::Coins, MostCoins - 10);
        (this->*c.pay)();
        EXPECT_EQ(coins(), MostCoins);
        EXPECT_EQ(ui().coinsText->text, std::to_string(MostCoins));
    }
    EXPECT_EQ(counter().rewradMoneyText[1]->text, std::to_string(MostCoins))
        << "the win panel counts up to the limit too";
}

TEST(Coins, SumsAreHeldFromZeroToTheLimit) {
    // The `INT64_MAX` and `INT64_MIN` rows would overflow or go far below zero in a plain sum, so
    // they pin the limits at the ends of the 64-bit range.
    const struct {
        int64_t balance, amount, sum;
    } cases[] = {
        {500, 250, 750},
        {MostCoins - 1, 1, MostCoins},
        {MostCoins, MostCoins, MostCoins},
        {MostCoins, INT64_MAX, MostCoins},
        {100, -250, 0},
        {0, INT64_MIN, 0},
        {-40, 10, 10}, // a damaged negative balance counts as none
    };
    for (const auto& c : cases)
        EXPECT_EQ(addCoins(c.balance, c.amount), c.sum) << c.balance << " + " << c.amount;
}

} // namespace
