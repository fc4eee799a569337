/*
 * Plays whole missions by running the game as a separate process on a list of JSON steps, then
 * judges the run by its exit code and the JSON lines it printed. Each test builds its steps,
 * runScenario writes them to the test's scratch folder and starts the game, and the checks read
 * run.lines by position. Print and expect steps each add a line while steps such as wait, click
 * and set add none, so adding or removing a print or expect shifts the indexes used afterwards.
 * Where a loop prints an unknown number of lines, the checks count back from the end. A failed
 * expect inside the scenario shows up as a non-zero exit code, which is why the tests assert the
 * code first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "RunGame.h"
#include "ScenarioSteps.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// The scratch folder takes its name from the running test, so the tests do not share scenario
// files or saved settings. A test that calls runScenario more than once writes the same
// scenario.json again but keeps the data directory.
struct MissionScenarioTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};
    GameRun runScenario(const json& steps, const std::string& extra = "") {
        return runGame("--scenario " + folder.write("scenario.json", steps.dump()) + " " + extra);
    }
};

// Each level: the briefing holds the timer, the start button starts play, the timer runs down
// and the level fails when it runs out.
TEST_F(MissionScenarioTest, EveryLevelBriefsStartsAndFailsWhenTheTimeRunsOut) {
    // Both tables are indexed by the selected level, counted from 0: level 2 must load SNOW and
    // ask for 5 kills.
    const int killTotals[] = {3, 4, 5};
    const char* terrains[] = {"DESERT", "GREEN", "SNOW"};
    for (int level = 0; level < 3; ++level) {
        // Each level runs in a process of its own. Cutting the timer to 1 s brings the loss about
        // without sitting through the level: 1.5 s later the failure flag is set and time runs at
        // 0.3, and after 12 s more the panel is up and time stands still.
        const GameRun run = runScenario(json::array({
            {{"dataDir", folder.dataDir()}},
            {{"set", {{"GlobalConstant.selectedlevel", level}}}},
            {{"scene", "GamePlay"}},
            {{"wait", 5}},
            {{"expect",
              {{"GlobalConstant.isObjectivePannel", true},
               {"scene.active", terrains[level]},
               {"ui.ObjectivePanel.active", true},
               {"ui.gamePlayHud.active", false},
               {"ui.AmmoText.active", false}}}},
            {{"print",
              {"LevelController.remainingTimeForLevel", "LevelController.maxTimeForLevel"}}},
            {{"click", "btnStartMission"}},
            {{"wait", 2}},
            {{"expect",
              {{"GlobalConstant.isObjectivePannel", false},
               {"ui.gamePlayHud.active", true},
               {"ui.AmmoText.active", true},
               {"ui.timerPanel.active", false},
               {"GlobalConstant.totalAnimalsToKill", killTotals[level]}}}},
            {{"print", {"LevelController.remainingTimeForLevel", "ui.timerImage.value"}}},
            {{"set", {{"LevelController.remainingTimeForLevel", 1.0}}}},
            {{"wait", 1.5}},
            {{"expect", {{"GameStateHandler.levelFailedCalledFlag", true}, {"time.scale", 0.3}}}},
            {{"wait", 12}},
            {{"expect", {{"ui.gameOverPanel.active", true}, {"time.scale", 0}}}},
        }));
        // This also covers the expect steps inside the scenario. The terrain is printed because
        // the loop runs three levels through the same line.
        ASSERT_EQ(run.exitCode, 0) << terrains[level] << "\n" << run.report();
        const json& briefing = run.lines[1]["print"];
        // With a refill every 2 s the timer is never more than 2 s short, and the extra 0.05
        // leaves room for a few frames. For a maximum of 300 the value must be above 297.95.
        EXPECT_GT(briefing["LevelController.remainingTimeForLevel"].get<double>(),
                  briefing["LevelController.maxTimeForLevel"].get<double>() - 2.05)
            << "refilled every 2 s during the briefing";
        const json& playing = run.lines[3]["print"];
        // About 2 s after the start button, more than 1.9 s must be gone: for a maximum of 300,
        // less than 298.1 left.
        EXPECT_LT(playing["LevelController.remainingTimeForLevel"].get<double>(),
                  briefing["LevelController.maxTimeForLevel"].get<double>() - 1.9)
            << "the timer runs once the mission starts";
    }
}

json startLevelOne(const std::string& dataDir) {
    return json::array(
        {{{"dataDir", dataDir}},
         {{"seed", 3}},
         {{"set",
           {{"GlobalConstant.selectedlevel", 0}, {"prefs.currentGun", 2}}}}, // the hunting rifle
         {{"scene", "GamePlay"}},
         {{"wait", 3}},
         {{"click", "btnStartMission"}},
         {{"wait", 2.5}}});
}

// From the briefing to the next level: the win pays 360 coins a kill in the frame the panel's
// buttons appear, unlocks level 2, and "btnNext" briefs it. (Kills also drop money that
// collects itself, so the payment is read across that one frame.)
TEST_F(MissionScenarioTest, LevelOneIsWonByShootingPaysItsKillsAndLeadsToLevelTwo) {
    // Printing after each single frame makes neighbouring lines exactly one frame apart, which the
    // coin check relies on.
    const json watch =
        json::array({{{"frames", 1}}, {{"print", {"prefs.coins", "ui.winButtons.active"}}}});
    // The watching loop stops once the buttons are active. Its last line is therefore the first
    // frame that shows them, and the line before it the last frame without them.
    const GameRun run = runScenario(concat(
        startLevelOne(folder.dataDir()),
        {
            shootUntilWon(),
            {{"repeat",
              {{"until", {{"ui.winButtons.active", true}}}, {"max", 3000}, {"steps", watch}}}},
            {{"print",
              {"GlobalConstant.animalsKilled", "prefs.UnlockLevel", "ui.gameWinPanel.active"}}},
            {{"click", "btnNext"}},
            {{"wait", 3}},
            {{"expect",
              {{"scene.active", "GREEN"},
               {"GlobalConstant.selectedlevel", 1},
               {"ui.ObjectivePanel.active", true},
               {"GameStateHandler.levelWinCalledFlag", false}}}},
        }));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    // Must come before the subtractions below: size() is unsigned, so with fewer than four lines
    // size() - 4 would wrap round to a huge index.
    ASSERT_GE(run.lines.size(), 4u) << run.report();
    // Counted from the end because the watching loop's length varies. The last four lines are the
    // frame before the buttons, the frame with them, the closing print and the final expect.
    const json& before = run.lines[run.lines.size() - 4]["print"];
    const json& shown = run.lines[run.lines.size() - 3]["print"];
    const json& end = run.lines[run.lines.size() - 2]["print"];
    EXPECT_EQ(before["ui.winButtons.active"], false);
    EXPECT_EQ(shown["ui.winButtons.active"], true);
    // Three kills at 360 coins make 1080, all paid within this one frame.
    EXPECT_EQ(shown["prefs.coins"].get<int>() - before["prefs.coins"].get<int>(), 3 * 360);
    EXPECT_EQ(end["GlobalConstant.animalsKilled"], 3);
    EXPECT_EQ(end["prefs.UnlockLevel"], 2);
    EXPECT_EQ(end["ui.gameWinPanel.active"], true);
    EXPECT_EQ(run.lines.back()["ok"], true);
}

// The player gives itself away with a shot and stands still until the soldiers kill it;
// "btnRetry" on the game-over panel briefs the same level again.
TEST_F(MissionScenarioTest, KilledBySoldiersTheGameIsOverAndRetryRestartsTheLevel) {
    // One shot of two frames alerts the soldiers, with the NPC counts printed before and after it.
    // The player then has up to 90 rounds of 1 s to be killed, and the scenario fails if it is
    // still alive. The last expect shows that the retry brings back the same level with time at 1
    // and full health of 200.
    const GameRun run =
        runScenario(concat(startLevelOne(folder.dataDir()),
                           {
                               {{"print", {"npc.hunting", "npc.fleeing"}}},
                               {{"input", {{"fire", true}}}},
                               {{"frames", 2}},
                               {{"input", {{"fire", false}}}},
                               {{"wait", 1}},
                               {{"print", {"npc.hunting", "npc.fleeing"}}},
                               {{"repeat",
                                 {{"until", {{"PlayerVitals.dead", true}}},
                                  {"max", 90},
                                  {"steps", json::array({{{"wait", 1}}})}}}},
                               {{"expect",
                                 {{"GlobalConstant.isGameOver", true},
                                  {"GameStateHandler.levelWinCalledFlag", false}}}},
                               untilActive("gameOverButtonsContainer"),
                               {{"expect", {{"ui.gameOverPanel.active", true}, {"time.scale", 0}}}},
                               {{"click", "btnRetry"}},
                               {{"wait", 3}},
                               {{"expect",
                                 {{"scene.active", "DESERT"},
                                  {"GlobalConstant.selectedlevel", 0},
                                  {"GlobalConstant.isGameOver", false},
                                  {"ui.ObjectivePanel.active", true},
                                  {"ui.gameOverPanel.active", false},
                                  {"time.scale", 1},
                                  {"PlayerVitals.hitPoints", 200.0}}}},
                           }));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    ASSERT_GE(run.lines.size(), 2u);
    const json& calm = run.lines[0]["print"];
    const json& alerted = run.lines[1]["print"];
    // Zero before the shot is what lets the counts after it be put down to the shot.
    EXPECT_EQ(calm["npc.hunting"], 0);
    EXPECT_EQ(calm["npc.fleeing"], 0);
    EXPECT_GT(alerted["npc.hunting"].get<int>(), 0) << "the attackers hunt the shooter";
    EXPECT_GT(alerted["npc.fleeing"].get<int>(), 0) << "the others run";
    EXPECT_EQ(run.lines.back()["ok"], true);
}

// A new player's first mission: the starting pistol, the start button, then the view turned
// onto each insurgent in turn and one trigger pull at a time (reloading as the magazine
// empties), the way a player aims and fires. Level 1 is won well within its time.
TEST_F(MissionScenarioTest, LevelOneIsWonWithTheStartingPistol) {
    // One round is a single trigger pull. The aim is taken anew each time because the next target
    // changes as insurgents fall, and the release after one frame makes the following round a new
    // pull.
    const json fire = json::array({{{"aimAt", "nextTarget/head"}},
                                   {{"input", {{"fire", true}}}},
                                   {{"frames", 1}},
                                   {{"input", {{"fire", false}}}},
                                   {{"wait", 0.4}}});
    // No gun is set here, so the fresh data directory decides and the player gets the starting
    // pistol. The loop may run 150 rounds, at least 60 s of waiting, before the scenario gives up.
    const GameRun run = runScenario(
        json::array({{{"dataDir", folder.dataDir()}},
                     {{"seed", 11}},
                     {{"set", {{"GlobalConstant.selectedlevel", 0}}}},
                     {{"scene", "GamePlay"}},
                     {{"wait", 3}},
                     {{"click", "btnStartMission"}},
                     {{"wait", 1}},
                     {{"print", {"PlayerWeapons.currentWeapon", "ui.AmmoText.text"}}},
                     {{"repeat",
                       {{"until", {{"GameStateHandler.levelWinCalledFlag", true}}},
                        {"max", 150},
                        {"steps", fire}}}},
                     {{"print",
                       {"GlobalConstant.animalsKilled", "GlobalConstant.animalsKilledWithHeadShoot",
                        "LevelController.remainingTimeForLevel", "PlayerVitals.hitPoints",
                        "PlayerWeapons.currentWeapon"}}},
                     untilActive("gameWinPanel")}));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    ASSERT_GE(run.lines.size(), 2u) << run.report();
    const json& armed = run.lines[0]["print"];
    EXPECT_EQ(armed["PlayerWeapons.currentWeapon"], 1) << "the starting pistol";
    EXPECT_EQ(armed["ui.AmmoText.text"], "12 / 120") << "rounds loaded / spare rounds";
    const json& won = run.lines[1]["print"];
    EXPECT_EQ(won["GlobalConstant.animalsKilled"], 3);
    // The aim is at the head each time, but one head shot among the three kills is enough to pass.
    EXPECT_GE(won["GlobalConstant.animalsKilledWithHeadShoot"].get<int>(), 1);
    EXPECT_EQ(won["PlayerWeapons.currentWeapon"], 1) << "no other weapon taken up";
    EXPECT_GT(won["PlayerVitals.hitPoints"].get<double>(), 0.0);
    EXPECT_GT(won["LevelController.remainingTimeForLevel"].get<double>(), 120.0);
}

// Loading the scene reads the level file, so the broken JSON has to stop the run at that step with
// the file and the place named.
TEST_F(MissionScenarioTest, ACorruptLevelFileStopsTheRunWithItsClearError) {
    const std::filesystem::path content = folder.path / "content";
    std::filesystem::create_directories(content / "levels");
    std::ofstream(content / "levels" / "level1.json")
        << "{\"environmentType\": \"DESERT\",\n \"remainingTimeForLevel\": [}";
    const GameRun run = runScenario(json::array({{{"dataDir", folder.dataDir()}},
                                                 {{"scene", "GamePlay"}},
                                                 {{"print", "scene.active"}}}),
                                    "--content-dir " + content.string());
    EXPECT_EQ(run.exitCode, 1);
    // A single line means the print step after the scene never ran.
    ASSERT_EQ(run.lines.size(), 1u) << run.report();
    // Steps are counted from 1: dataDir is step 1 and the scene step 2.
    EXPECT_EQ(run.lines[0]["step"], 2);
    const std::string error = run.lines[0]["error"];
    // The full path and the line number must match, while the text stops at "column" so that the
    // exact column is left open.
    EXPECT_NE(error.find((content / "levels" / "level1.json").string() +
                         ": parse error at line 2, column"),
              std::string::npos)
        << error;
}

// The briefing on screen swallows the trigger: the game tells the player's input so.
TEST_F(MissionScenarioTest, TheTriggerSpendsNoBulletWhileTheBriefingIsOnScreen) {
    // The same pull is used during the briefing and again in play, so what differs between the two
    // is the state of the game, not the input. It ends with a print, which gives each pull its own
    // bullet count.
    const json pull = json::array({{{"input", {{"fire", true}}}},
                                   {{"frames", 10}},
                                   {{"input", {{"fire", false}}}},
                                   {{"wait", 0.5}},
                                   {{"print", {"WeaponBehavior.bulletsLeft"}}}});
    // The print at the end of this opening is the count before any pull, against which both later
    // counts are measured.
    json steps =
        json::array({{{"dataDir", folder.dataDir()}},
                     {{"seed", 3}},
                     {{"set", {{"GlobalConstant.selectedlevel", 0}, {"prefs.currentGun", 2}}}},
                     {{"scene", "GamePlay"}},
                     {{"wait", 3}},
                     {{"print", {"WeaponBehavior.bulletsLeft"}}}});
    steps = concat(steps, pull);
    steps = concat(steps, json::array({{{"click", "btnStartMission"}}, {{"wait", 2.5}}}));
    const GameRun run = runScenario(concat(steps, pull));
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // Exactly three lines: the loaded count, the count after the pull in the briefing and the
    // count after the pull in play.
    ASSERT_EQ(run.lines.size(), 3u) << run.output;
    const int loaded = run.lines[0]["print"]["WeaponBehavior.bulletsLeft"];
    EXPECT_EQ(run.lines[1]["print"]["WeaponBehavior.bulletsLeft"], loaded)
        << "pulled during the briefing";
    // Any drop will do, since the trigger is held for ten frames and the number of shots is not
    // what is tested.
    EXPECT_LT(run.lines[2]["print"]["WeaponBehavior.bulletsLeft"].get<int>(), loaded)
        << "pulled in play";
}

// The last of level 1's three kills is the final shot: a head shot from afar that flies as
// the slow-motion bullet under the action camera and wins the level.
TEST_F(MissionScenarioTest, LevelOnesFinalHeadShotFliesInSlowMotionAndWinsTheLevel) {
    // One line per frame, so the number of lines with the bullet flying is the length of the
    // flight in frames.
    const json watchTheFlight = json::array(
        {{{"frames", 1}}, {{"print", {"time.scale", "ArrowObject.flying", "camera.active"}}}});
    // Two kills are made first so that the next one is the level's last. Head shots are counted
    // just before the final shot, and the expect right after it requires that the game has already
    // marked the last bullet and switched to the action camera.
    const GameRun run = runScenario(
        concat(startLevelOne(folder.dataDir()),
               {
                   shootHeadsUntil({{"GlobalConstant.animalsKilled", 2}}),
                   {{"wait", 1}},
                   {{"aimAt", "nextTarget/head"}},
                   {{"print", {"GlobalConstant.animalsKilledWithHeadShoot", "camera.active"}}},
                   {{"input", {{"fire", true}}}},
                   {{"frames", 2}},
                   {{"input", {{"fire", false}}}},
                   {{"expect",
                     {{"GlobalConstant.isLastBullet", true}, {"camera.active", "ActionCamera"}}}},
                   {{"print", {"ArrowObject.distance"}}},
                   {{"repeat",
                     {{"until", {{"GameStateHandler.levelWinCalledFlag", true}}},
                      {"max", 600},
                      {"steps", watchTheFlight}}}},
                   untilActive("winButtons"),
                   {{"print",
                     {"GlobalConstant.animalsKilled", "GlobalConstant.animalsKilledWithHeadShoot",
                      "ui.gameWinPanel.active", "prefs.UnlockLevel"}}},
               }));
    ASSERT_EQ(run.exitCode, 0) << run.report();
    ASSERT_GE(run.lines.size(), 5u) << run.report();
    // The lines are the aimed print, the expect's result, the distance, then one line per watched
    // frame and last the closing print.
    const json& aimed = run.lines[0]["print"];
    EXPECT_EQ(aimed["camera.active"], "MainCamera");
    EXPECT_GT(run.lines[2]["print"]["ArrowObject.distance"].get<double>(), 10.0);
    int framesInFlight = 0;
    // Stops one short of the end because the last line is the closing print, which has no flight
    // values. Writing i + 1 on the left avoids subtracting from an unsigned size.
    for (size_t i = 3; i + 1 < run.lines.size(); ++i) {
        const json& frame = run.lines[i]["print"];
        // The loop watches until the win is flagged, so frames without a bullet in the air are
        // passed over and not held to the slow-motion rules.
        if (frame["ArrowObject.flying"] != true) continue;
        ++framesInFlight;
        // The small margin is for a float 0.3, which becomes slightly more than 0.3 as a double.
        // Slower than 0.3 passes too.
        EXPECT_LE(frame["time.scale"].get<double>(), 0.3 + 1e-4) << run.lines[i].dump();
        EXPECT_EQ(frame["camera.active"], "ActionCamera");
    }
    EXPECT_GT(framesInFlight, 60) << "a slow flight of more than a second";
    const json& won = run.lines.back()["print"];
    EXPECT_EQ(won["GlobalConstant.animalsKilled"], 3);
    // Compared with the count taken before the shot, because the first two kills need not both
    // have counted as head shots.
    EXPECT_EQ(won["GlobalConstant.animalsKilledWithHeadShoot"].get<int>(),
              aimed["GlobalConstant.animalsKilledWithHeadShoot"].get<int>() + 1)
        << "the final kill counts as a head shot";
    EXPECT_EQ(won["ui.gameWinPanel.active"], true);
    EXPECT_EQ(won["prefs.UnlockLevel"], 2);
}

} // namespace
