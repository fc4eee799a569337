/*
 * Checks saved progress from two sides: through GameData's accessors and through the raw rows of
 * the settings store beneath them. StateFixture puts a new in-memory store in place for each test,
 * and the accessors work on the store that Settings holds at the time of the call. A test can
 * therefore spoil a row, or swap the store for one on disk, while the same GameData lives on. The
 * scene test uses the world instead, to show which of two instances stays the shared one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <unistd.h>

#include "StateFixture.h"
#include "engine/core/Log.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "state/GameData.h"

using namespace rl;

namespace {

struct GameDataTest : test::StateFixture {
    // The scenes make the instance; reading never does.
    GameData& makeInstance() { return *world.createObject("GameData")->addComponent<GameData>(); }
};

// No row exists yet, so each read gives its key's own default. Those differ: the unlock level
// starts at 1, the coins at 0 and GetGuns at -1.
TEST_F(GameDataTest, FreshInstallReadsTheMissingValues) {
    GameData& data = makeInstance();
    EXPECT_EQ(data.GetPurchaseItemList(), std::vector<int32_t>{0}) << "weapon 0 is owned";
    EXPECT_EQ(data.GetCurrentGunIndex(), 1);
    EXPECT_EQ(GameData::readInt(GameData::UnlockLevel), 1);
    EXPECT_EQ(data.GetCoins(), 0);
    EXPECT_EQ(data.GetGuns(), -1);
    EXPECT_EQ(data.GetGraphicLevel(), 2);
    EXPECT_FLOAT_EQ(data.GetSenstivty(), 3.0f);
    EXPECT_FLOAT_EQ(data.GetVolum(), 1.0f);
    EXPECT_EQ(GameData::readInt(GameData::Language), 0);
}

TEST_F(GameDataTest, AccessorsWriteTheirKeysAtOnce) {
    GameData& data = makeInstance();
    data.SetCoins(250);
    data.SetWatchVideo3(2);
    data.SetSenstivty(4.5f);
    data.SetPurchasedItemList({0, 4});
    SettingsStore& store = Settings::store();
    // The -1 fallbacks differ from the values set above, so a row that was not written cannot
    // pass.
    EXPECT_EQ(store.getInt("coins", -1), 250);
    EXPECT_EQ(store.getInt("GetWatchVideo3", -1), 2);
    EXPECT_FLOAT_EQ(store.getFloat("senstivity", -1), 4.5f);
    // Two values take 1 + 2 * 4 = 9 bytes, which Base64 turns into 12 characters without padding.
    EXPECT_EQ(store.getString("PurchasedItem", ""), "AQAAAAAEAAAA");
}

TEST_F(GameDataTest, TheFirstInstanceSurvivesSceneChangesAndALaterOneIsNotTheInstance) {
    world.registerScene(
        "A", [](World& w, Scene&) { w.createObject("GameData")->addComponent<GameData>(); });
    world.loadScene("A");
    world.step(1 / 60.f);
    GameData* first = GameData::Instance();
    ASSERT_NE(first, nullptr);
    // Loading the scene again runs its builder again, so a second GameData appears beside the one
    // kept from the first load; hence the count of 2 below.
    world.loadScene("A");
    world.step(1 / 60.f);
    EXPECT_EQ(GameData::Instance(), first);
    EXPECT_TRUE(world.survivesSceneChanges(&first->gameObject()));
    EXPECT_EQ(world.findObjectsOfType<GameData>().size(), 2u) << "the later one is not destroyed";
}

TEST_F(GameDataTest, ProgressSurvivesReopeningTheDatabase) {
    const auto folder = std::filesystem::temp_directory_path() /
                        ("ridgeline-gamedata-" + std::to_string(::getpid()));
    // Process ids get reused, so a folder left by an interrupted run could otherwise bring old
    // rows into this one.
    std::filesystem::remove_all(folder);
    Settings::use(std::make_unique<SqliteSettingsStore>(folder));
    GameData& data = makeInstance();
    data.SetCoins(1234);
    data.SetPurchasedItemList({0, 2, 5});
    // The new store object shares only the folder with the old one, so the values read below have
    // to come from what was saved there.
    Settings::use(std::make_unique<SqliteSettingsStore>(folder)); // closes and reopens the file
    EXPECT_EQ(GameData::Instance()->GetCoins(), 1234);
    EXPECT_EQ(GameData::Instance()->GetPurchaseItemList(), (std::vector<int32_t>{0, 2, 5}));
    // The store is let go before the folder it saves in is deleted.
    Settings::use(nullptr);
    std::filesystem::remove_all(folder);
}

// Rows a player or another tool left in a shape the game does not save: each reads as its
// key's default and is said once, and the owned weapons keep the first one.
TEST_F(GameDataTest, SavedRowsOfTheWrongShapeReadAsDefaultsAndAreSaidOnce) {
    GameData& data = makeInstance();
    SettingsStore& store = Settings::store();
    struct Case {
        const char* what;
        std::function<void()> save;
        std::function<bool()> readsTheDefault;
        const char* logged;
        int timesInTwoReads; // a wrong type is said once per world, an unreadable list each time
    };
    // The cases share one world, and a wrong type is said once in it, so no key has two wrong-type
    // rows. PurchasedItem appears twice, but its first row has the right type and fails as a list,
    // with another message.
    const Case cases[] = {
        {"coins saved as a text", [&] { store.setString("coins", "500"); },
         [&] { return data.GetCoins() == 0; },
         "Saved progress: 'coins' is saved as string, not int; it reads as its default", 1},
        {"sensitivity saved as a whole number", [&] { store.setInt("senstivity", 2); },
         [&] { return data.GetSenstivty() == 3.0f; },
         "Saved progress: 'senstivity' is saved as int, not float; it reads as its default", 1},
        {"owned weapons that are not Base64", [&] { store.setString("PurchasedItem", "#!?"); },
         [&] { return data.GetPurchaseItemList() == std::vector<int32_t>{0}; },
         "Corrupt preference file for PurchasedItem", 2},
        {"owned weapons saved as a number", [&] { store.setInt("PurchasedItem", 3); },
         [&] { return data.GetPurchaseItemList() == std::vector<int32_t>{0}; },
         "Saved progress: 'PurchasedItem' is saved as int, not string; it reads as its default", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.save();
        // A new sink for each case starts the count at zero, so lines from earlier cases are not
        // counted.
        CapturingSink log;
        EXPECT_TRUE(c.readsTheDefault());
        // The second read shows that the default still comes back when the warning is no longer
        // repeated.
        EXPECT_TRUE(c.readsTheDefault());
        EXPECT_EQ(log.count(c.logged), c.timesInTwoReads);
    }
}

} // namespace
