// What the game does with bad input from outside: scenario files, the command line, the data
// folder and the settings file. Each case names what was wrong, and the run exits as it must
// without crashing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// Runs the game on deliberately bad input and compares its exit code, its JSON output lines and
// its error text with what is expected. The fixture gives each test a scratch folder named after
// the test; runText() writes the scenario there and starts the game on it. In these tests a step
// that fails ends the run with exit code 1 and one line naming the step, while input refused
// before the first step ends it with 2. Tests that change environment variables put them back
// after their runs, since the games they start inherit them.
struct BadInputTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    GameRun runText(const std::string& text, const std::string& options = "") {
        return runGame(options + " --scenario " + folder.write("scenario.json", text));
    }
    // Pastes the path into JSON text without escaping it, so the folder's path must hold no quote
    // or backslash.
    std::string dataDirStep() const { return R"({"dataDir": ")" + folder.dataDir() + R"("})"; }
};

// Each scenario stops at the bad step with an error that says what was expected.
TEST_F(BadInputTest, ScenarioStepsWithBadValuesStopWithAClearError) {
    // The steps are kept as text, not as json values, so that numbers such as 1e300 or
    // 18446744073709551615 reach the game's own parser exactly as written.
    const struct {
        std::string steps; // after the dataDir step
        // Steps count from 1 and the dataDir step comes first, so a bad step right after it is
        // step 2.
        int step;
        std::string error;
    } cases[] = {
        {R"({"frames": 2.7})", 2, "frames takes a whole number from 0 to 216000, got 2.7"},
        {R"({"frames": -5})", 2, "frames takes a whole number from 0 to 216000, got -5"},
        {R"({"frames": 99999999999999})", 2,
         "frames takes a whole number from 0 to 216000, got 99999999999999"},
        {R"({"wait": -1})", 2, "wait takes seconds from 0 to 3600, got -1"},
        {R"({"wait": 1e300})", 2, "wait takes seconds from 0 to 3600, got 1e+300"},
        {R"({"seed": "seven"})", 2,
         "seed takes a whole number from 0 to 9223372036854775807, got \"seven\""},
        {R"({"set": {"prefs.coins": 3000000000}})", 2,
         "cannot set prefs.coins to 3000000000 (a value of another kind or out of its range)"},
        {R"({"set": {"prefs.coins": 18446744073709551615}})", 2,
         "cannot set prefs.coins to 18446744073709551615 (a value of another kind or out of its "
         "range)"},
        {R"({"input": {"fire": 1}})", 2, "input fire takes true or false, got 1"},
        {R"({"input": {"jetpack": true}})", 2, "unknown input jetpack"},
        {R"({"input": {"move": [0, 9]}})", 2,
         "input move takes [x, y] (each from -1 to 1) or null, got [0,9]"},
        {R"({"repeat": {"until": {"time.scale": 5}, "max": -1}})", 2,
         "repeat max takes a whole number from 0 to 100000, got -1"},
        {R"({"click": 7})", 2, "click takes a text, got 7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        // For the first case the text becomes a list of two steps, the dataDir step and {"frames":
        // 2.7}.
        std::string text = "[";
        text.append(dataDirStep()).append(", ").append(c.steps).append("]");
        const GameRun run = runText(text);
        EXPECT_EQ(run.exitCode, 1) << run.report();
        // One line in all: the good dataDir step prints nothing, and nothing runs after the bad
        // step. The assertion also guards the lines[0] below.
        ASSERT_EQ(run.lines.size(), 1u) << run.report();
        EXPECT_EQ(run.lines[0], (json{{"step", c.step}, {"error", c.error}}));
    }
}

// A scenario that is not JSON the runner can hold names the file and the place, and prints
// its bytes safely; the run exits 2 before any step.
TEST_F(BadInputTest, ScenarioFilesThatCannotBeReadNameThePlace) {
    // Columns count from 1. In the first text the bad byte is the 14th character, in the second
    // the number starts at the 13th, and in the third the 65th bracket is the first one beyond the
    // 64 levels allowed.
    const struct {
        const char* what;
        std::string text;
        std::string error; // after "scenario <file>: "
    } cases[] = {
        {"a byte that is not UTF-8", "[{\"print\": [\"\xff\"]}]",
         "parse error at line 1, column 14: syntax error while parsing value - invalid string: "
         "ill-formed UTF-8 byte; last read: '\"\\xFF'"},
        {"a number out of range", R"([{"frames": 1e400}])",
         "parse error at line 1, column 13: number overflow parsing '1e400'"},
        {"100000 nested lists", std::string(100000, '[') + std::string(100000, ']'),
         "parse error at line 1, column 65: expected lists and objects nested at most 64 deep"},
    };
    // The same path runText() writes to, needed here because the error message quotes it in full.
    const std::string file = (folder.path / "scenario.json").string();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameRun run = runText(c.text);
        EXPECT_EQ(run.exitCode, 2) << run.report();
        ASSERT_EQ(run.lines.size(), 1u) << run.report();
        // Step 0 marks an error that came before the first step. The whole object is compared, so
        // an extra field would fail the test too.
        EXPECT_EQ(run.lines[0],
                  (json{{"step", 0}, {"error", "scenario " + file + ": " + c.error}}));
    }
}

// Saved progress goes to the folder asked for or nowhere: never to the current directory.
TEST_F(BadInputTest, ADataFolderThatCannotBeMadeIsAnErrorAndNothingIsWrittenElsewhere) {
    // A path that leads through a regular file: no folder can be made below it, whatever rights
    // the user running the tests has.
    const std::string blocked = folder.write("a-file", "not a folder") + "/data";
    // Has no dataDir step, so the folder can come only from the command line option.
    const std::string scenario =
        folder.write("scenario.json", json::array({{{"print", {"prefs.coins"}}}}).dump());
    const GameRun fromOption = runGame("--data-dir " + blocked + " --scenario " + scenario);
    EXPECT_EQ(fromOption.exitCode, 2) << fromOption.report();
    EXPECT_NE(fromOption.errors.find("Could not make the data folder " + blocked),
              std::string::npos)
        << fromOption.report();

    // The same folder asked for by a step fails as that step: exit code 1 and step 1, where the
    // option gave exit code 2.
    const GameRun fromStep =
        runText(json::array({{{"dataDir", blocked}}, {{"print", {"prefs.coins"}}}}).dump());
    EXPECT_EQ(fromStep.exitCode, 1) << fromStep.report();
    ASSERT_EQ(fromStep.lines.size(), 1u) << fromStep.report();
    EXPECT_EQ(fromStep.lines[0]["step"], 1);
    // rfind with position 0 matches only at the start of the text, so this checks how the message
    // begins and leaves its ending free.
    EXPECT_EQ(fromStep.lines[0]["error"].get<std::string>().rfind(
                  "Could not make the data folder " + blocked, 0),
              0u)
        << fromStep.report();
    // The folder from the environment: the run goes on, its progress held but not saved.
    setenv("RIDGELINE_DATA_DIR", blocked.c_str(), 1);
    // With no dataDir step the folder comes from the environment. The 5 coins must read back
    // although canSave is false, which shows that progress is still held in memory.
    const GameRun fromEnvironment =
        runText(json::array({{{"scene", "GamePlay"}},
                             {{"set", {{"prefs.coins", 5}}}},
                             {{"print", {"prefs.coins", "settings.canSave"}}}})
                    .dump());
    // Unset before the assertions, as a failing ASSERT returns at once and would leave the
    // variable to later runs in this process.
    unsetenv("RIDGELINE_DATA_DIR");
    EXPECT_EQ(fromEnvironment.exitCode, 0) << fromEnvironment.report();
    ASSERT_EQ(fromEnvironment.lines.size(), 1u) << fromEnvironment.report();
    EXPECT_EQ(fromEnvironment.lines[0]["print"],
              (json{{"prefs.coins", 5}, {"settings.canSave", false}}));
    EXPECT_NE(fromEnvironment.errors.find("progress cannot be saved"), std::string::npos);

    // These are relative names, looked up in the directory the test itself runs in.
    for (const char* stray : {"settings.db", "navcache"})
        EXPECT_FALSE(std::filesystem::exists(stray)) << stray << " in the current directory";
}

// Without its weapons file a headless run cannot play as the game is meant: it stops and says
// so, naming the file (a player at the window goes on with empty hands).
TEST_F(BadInputTest, AMissingWeaponsFileStopsAHeadlessRun) {
    // A content folder with only the levels and config parts of the real one, so that weapons.json
    // is what the game misses.
    const std::filesystem::path content = folder.path / "content";
    std::filesystem::create_directories(content);
    for (const char* part : {"levels", "config"})
        std::filesystem::copy(std::filesystem::path(RIDGELINE_CONTENT_DIR) / part, content / part,
                              std::filesystem::copy_options::recursive);
    const GameRun run = runText(json::array({{{"dataDir", folder.dataDir()}},
                                             {{"scene", "GamePlay"}},
                                             {{"print", {"scene.active"}}}})
                                    .dump(),
                                "--content-dir " + content.string());
    EXPECT_EQ(run.exitCode, 1) << run.report();
    ASSERT_EQ(run.lines.size(), 1u) << run.report();
    // Step 1 only sets the data folder. Entering the scene is what brings up the missing file, and
    // the print step after it is never reached, hence the single line.
    EXPECT_EQ(run.lines[0]["step"], 2);
    EXPECT_EQ(run.lines[0]["error"],
              (content / "weapons.json").string() + ": missing; the player has empty hands only");
}

TEST_F(BadInputTest, AScreenshotNeedsTheWindow) {
    const GameRun run = runGame("--headless --screenshot " + (folder.path / "x.png").string());
    EXPECT_EQ(run.exitCode, 2) << run.report();
    EXPECT_NE(run.errors.find("--screenshot needs the window"), std::string::npos) << run.report();
    EXPECT_FALSE(std::filesystem::exists(folder.path / "x.png"));
}

// The rate button headless: the address is logged, no browser is started, and an address from
// the settings file on another host is refused.
TEST_F(BadInputTest, HeadlessRateUsStartsNothing) {
    const std::filesystem::path bin = folder.path / "bin";
    std::filesystem::create_directories(bin);
    const std::string started = (folder.path / "started").string();
    const std::string opener = folder.write("bin/xdg-open", "#!/bin/sh\necho \"$@\" >> " + started);
    std::filesystem::permissions(opener, std::filesystem::perms::owner_all);
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);

    const struct {
        const char* prefix; // saved under "storePagePrefix"; empty for none
        std::string logged;
    } cases[] = {
        {"", "Open URL: https://play.google.com/store/apps/details?id=com.quillfen.ridgeline"},
        {"https://evil.example.com/?id=",
         "Refused to open 'https://evil.example.com/?id=com.quillfen.ridgeline': store pages are "
         "on https://play.google.com only"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prefix);
        // Each case starts from an empty data folder, so nothing saved by the first run can reach
        // the second.
        std::filesystem::remove_all(folder.dataDir());
        std::filesystem::create_directories(folder.dataDir());
        if (*c.prefix) {
            // Writes the settings file with the sqlite3 command, which must be installed. The
            // prefix is pasted between SQL quotes inside a shell string, so a case's prefix must
            // hold no quotes of either kind.
            const std::string sql =
                "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value NOT "
                "NULL); INSERT INTO prefs VALUES('storePagePrefix','string','" +
                std::string(c.prefix) + "');";
            const std::string command =
                "sqlite3 '" + folder.dataDir() + "/settings.db' \"" + sql + "\"";
            ASSERT_EQ(std::system(command.c_str()), 0);
        }
        const GameRun run = runText(json::array({{{"dataDir", folder.dataDir()}},
                                                 {{"scene", "GamePlay"}},
                                                 {{"call", "GameController:RateUs"}}})
                                        .dump());
        // A refused address is logged and does not fail the step, so both cases exit 0.
        EXPECT_EQ(run.exitCode, 0) << run.report();
        EXPECT_NE(run.errors.find(c.logged), std::string::npos) << run.report();
    }
    setenv("PATH", path.c_str(), 1);
    EXPECT_FALSE(std::filesystem::exists(started)) << "xdg-open was started";
}

} // namespace
