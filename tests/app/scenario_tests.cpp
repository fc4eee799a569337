/*
 * Checks the scenario runner itself: what each kind of step prints, how failures are reported, and
 * what becomes of saved progress between runs. Each test hands a short list of steps to a separate
 * game process and compares its exit code and JSON lines with exact values. Steps are numbered
 * from 1, and since most scenarios open with the data directory and the scene, the step under test
 * is usually step 3. A failed expect lets the scenario go on, whereas a step that cannot run ends
 * it, and both give exit code 1.
 */
#include <gtest/gtest.h>

#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;

namespace {

struct ScenarioTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    GameRun runScenario(const json& steps) {
        return runGame("--scenario " + folder.write("scenario.json", steps.dump()));
    }
    // Put first in each scenario so that saved values are read from and written to the test's own
    // folder before any other step touches them.
    json dataDirStep() const { return {{"dataDir", folder.dataDir()}}; }
};

TEST_F(ScenarioTest, SetsPrintsAndExpectsSavedProgressAndSharedState) {
    const GameRun run = runScenario(json::array({
        dataDirStep(),
        {{"scene", "GamePlay"}},
        {{"print", {"prefs.coins", "prefs.PurchasedItem", "scene.active"}}},
        {{"set",
          {{"prefs.coins", 250},
           {"prefs.PurchasedItem", {0, 7, 2}},
           {"GlobalConstant.animalsKilled", 2}}}},
        {{"expect",
          {{"prefs.coins", 250},
           {"prefs.PurchasedItem", {0, 7, 2}},
           {"GlobalConstant.animalsKilled", 2},
           {"GameStateHandler.healthKitsAvailable", 1}}}},
    }));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    ASSERT_EQ(run.lines.size(), 2u) << run.report();
    // The set step prints nothing, so the two lines come from steps 3 and 5.
    EXPECT_EQ(run.lines[0]["step"], 3);
    // The data directory is new, so these are the values of a player with nothing saved: no coins
    // and item 0 alone.
    EXPECT_EQ(run.lines[0]["print"]["prefs.coins"], 0);
    EXPECT_EQ(run.lines[0]["print"]["prefs.PurchasedItem"], json::array({0}));
    EXPECT_EQ(run.lines[0]["print"]["scene.active"], "GamePlay");
    EXPECT_EQ(run.lines[1]["ok"], true);
}

TEST_F(ScenarioTest, AFailedExpectationExitsNonZeroAndSaysWhatItGot) {
    const GameRun run = runScenario(json::array({
        dataDirStep(),
        {{"scene", "GamePlay"}},
        {{"expect", {{"time.scale", 0.3}}}},
        {{"print", "time.scale"}},
    }));
    EXPECT_EQ(run.exitCode, 1);
    ASSERT_EQ(run.lines.size(), 2u) << run.report();
    // The whole object is compared, so an extra or missing key fails as well as a wrong value.
    EXPECT_EQ(
        run.lines[0],
        json::parse(R"({"step":3,"expect":{"time.scale":{"want":0.3,"got":1.0}},"ok":false})"));
    EXPECT_EQ(run.lines[1]["step"], 4) << "the scenario goes on after a failed expectation";
}

TEST_F(ScenarioTest, AStepThatCannotRunStopsTheScenarioAndNamesTheStep) {
    struct Case {
        json step;
        std::string error;
    };
    // Each entry breaks in a different way: an unknown value, a missing button, scene or
    // operation, an unknown step, and a value that can be read but not set.
    const Case cases[] = {
        {{{"print", {"prefs.nothing"}}}, "unknown value prefs.nothing"},
        {{{"click", "btnFoo"}}, "no button named btnFoo"},
        {{{"scene", "Nowhere"}}, "no scene named Nowhere"},
        {{{"call", "Nobody:Nothing"}}, "no active Nobody with an operation Nothing"},
        {{{"jump", 1}}, "unknown step \"jump\""},
        {{{"set", {{"scene.active", "X"}}}}, "cannot set scene.active"},
    };
    for (const Case& c : cases) {
        const GameRun run = runScenario(json::array(
            {dataDirStep(), {{"scene", "GamePlay"}}, c.step, {{"print", "time.scale"}}}));
        EXPECT_EQ(run.exitCode, 1) << c.error;
        // The print after the bad step must not appear. That is the difference from a failed
        // expect, after which the next step still runs.
        ASSERT_EQ(run.lines.size(), 1u) << run.report();
        EXPECT_EQ(run.lines[0], (json{{"step", 3}, {"error", c.error}}));
    }
}

TEST_F(ScenarioTest, RepeatRunsUntilItsConditionHoldsOrFailsAtMax) {
    // The condition already holds on a fresh level, so this repeat succeeds although it has no
    // steps.
    const GameRun ok = runScenario(json::array({
        dataDirStep(),
        {{"scene", "GamePlay"}},
        {{"repeat", {{"until", {{"GlobalConstant.animalsKilled", 0}}}, {"max", 3}}}},
    }));
    EXPECT_EQ(ok.exitCode, 0) << ok.report();
    // Nothing here shoots, so five kills never come. After 3 rounds of 2 frames the repeat fails,
    // and the failure carries its own number, step 3.
    const GameRun failed = runScenario(json::array({
        dataDirStep(),
        {{"scene", "GamePlay"}},
        {{"repeat",
          {{"until", {{"GlobalConstant.animalsKilled", 5}}},
           {"max", 3},
           {"steps", {{{"frames", 2}}}}}}},
    }));
    EXPECT_EQ(failed.exitCode, 1);
    ASSERT_EQ(failed.lines.size(), 1u);
    EXPECT_EQ(failed.lines[0]["step"], 3);
}

TEST_F(ScenarioTest, SavedProgressSurvivesASecondProcess) {
    // The first process must end cleanly before the second starts. The second sets nothing, so
    // what it prints can come only from the shared data directory.
    ASSERT_EQ(
        runScenario(json::array({dataDirStep(),
                                 {{"set", {{"prefs.coins", 900}, {"prefs.UnlockLevel", 4}}}}}))
            .exitCode,
        0);
    const GameRun second = runScenario(
        json::array({dataDirStep(), {{"print", {"prefs.coins", "prefs.UnlockLevel"}}}}));
    ASSERT_EQ(second.lines.size(), 1u) << second.report();
    EXPECT_EQ(second.lines[0]["print"]["prefs.coins"], 900);
    EXPECT_EQ(second.lines[0]["print"]["prefs.UnlockLevel"], 4);
}

TEST_F(ScenarioTest, ReadsADatabaseMadeWithTheSqliteCommandLine) {
    // The game has not run yet, so the folder has to be made by hand before sqlite3 can create a
    // file in it.
    std::filesystem::create_directories(folder.dataDir());
    const std::string sql =
        "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL CHECK(type IN "
        "('int','float','string')), value NOT NULL);"
        "INSERT INTO prefs VALUES('coins','int',777),('senstivity','float',2.5),"
        "('PurchasedItem','string','AQAAAAADAAAA');";
    // The SQL contains single quotes, so it is wrapped in double quotes for the shell, and the
    // path in single ones. The sqlite3 program has to be installed where the tests run.
    const std::string command = "sqlite3 '" + folder.dataDir() + "/settings.db' \"" + sql + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const GameRun run = runScenario(json::array(
        {dataDirStep(),
         {{"print",
           {"prefs.coins", "prefs.senstivity", "prefs.PurchasedItem", "prefs.currentGun"}}}}));
    ASSERT_EQ(run.lines.size(), 1u) << run.report();
    // The table has no row for currentGun, so the 1 expected here is the default; the other three
    // come from the rows inserted above.
    EXPECT_EQ(run.lines[0]["print"], json::parse(R"({"prefs.coins":777,"prefs.senstivity":2.5,
        "prefs.PurchasedItem":[0,3],"prefs.currentGun":1})"));
}

TEST_F(ScenarioTest, TheHeadlessDemoPrintsTheSharedMissionState) {
    const GameRun run = runGame("--headless --data-dir " + folder.dataDir());
    ASSERT_EQ(run.exitCode, 0);
    // Without a scenario the demo ends by itself after printing one line of state.
    ASSERT_EQ(run.lines.size(), 1u) << run.report();
    EXPECT_EQ(run.lines[0]["isObjectivePannel"], true);
    EXPECT_EQ(run.lines[0]["gameplaySceneName"], "GamePlay");
    EXPECT_EQ(run.lines[0]["c4pointId"], -1);
}

} // namespace

TEST_F(ScenarioTest, AGameThatOverrunsIsKilledAndItsLogIsKept) {
    // Far more frames than the limit allows (a step runs at most an hour of them, so they are
    // repeated); the game logs as it loads the scene.
    const json hours = {
        {"until", {{"time.scale", 5}}}, {"max", 10000}, {"steps", {{{"frames", 216000}}}}};
    const std::string file = folder.write(
        "scenario.json",
        json::array({dataDirStep(), {{"scene", "GamePlay"}}, {{"repeat", hours}}}).dump());
    // Measured around the run because the time limit is itself under test. The 30 s allowed below
    // leave 22 s beyond the 8 s limit for stopping the game and collecting its log.
    const auto started = std::chrono::steady_clock::now();
    // Long enough for a loaded machine (or the sanitizer build) to log the scene loading.
    const GameRun run = runGame("--scenario " + file, std::chrono::seconds(8));
    EXPECT_TRUE(run.timedOut);
    // A killed game has no exit code of its own, so -1 stands in and cannot be mistaken for the 1
    // of a failed scenario.
    EXPECT_EQ(run.exitCode, -1);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(30));
    EXPECT_FALSE(run.errors.empty()) << "the game's log is kept for the failure message";
    EXPECT_NE(run.report().find("killed"), std::string::npos);
}
