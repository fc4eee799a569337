// The game as a desktop program: its command line, its log file, display settings carried
// between runs, and the installed game started from its prefix. CTest points the log and
// pictures folders into the build folder, and the log test into its scratch folder, never the
// real home.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Starts the game as a user of the desktop would and checks its exit codes, output, log and saved
// settings. The settings tests write step lists into the scratch folder and run the game several
// times on one data folder, so what one run saves is what the next must read back; they are
// skipped when there is no display. The last test installs the build into a scratch prefix and
// starts that copy instead of the one in the build folder.
struct DesktopTest : ::testing::Test {
    ScratchFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    std::string scenario(const std::string& name, const json& steps) {
        return folder.write(name, steps.dump());
    }
    // The ASSERT returns from this helper only, so a test that calls it carries on after a failed
    // run and needs its own check before using the output.
    static void expectAllOk(const GameRun& game) {
        ASSERT_EQ(game.exitCode, 0) << game.report();
        for (const json& line : game.lines) {
            EXPECT_FALSE(line.contains("error")) << line.dump();
            // A line need not carry "ok", but where it does the value must be true.
            if (line.contains("ok")) {
                EXPECT_TRUE(line["ok"].get<bool>()) << line.dump();
            }
        }
    }
    static bool hasDisplay() { return std::getenv("DISPLAY") != nullptr; }
};

// A file that cannot be opened reads as an empty text, so a check that something is absent from a
// log also holds when no log was written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The main menu's settings, then its display screen; the first-run settings panel is skipped.
json toTheDisplayScreen(const std::string& dataDir) {
    // The first-run setting is stored before the menu scene loads, since the menu would otherwise
    // open on its settings panel. The closing expect makes a click that missed show up here and
    // not in the steps a test adds after it.
    return json::array({{{"dataDir", dataDir}},
                        {{"set", {{"prefs.GetPlayFirstTime", 1}}}},
                        {{"scene", "FPS_Menu"}},
                        {{"frames", 3}},
                        {{"click", "btnSetting"}},
                        {{"click", "btnDisplay"}},
                        {{"expect", {{"ui.displayPannel.active", true}}}}});
}

TEST_F(DesktopTest, HelpListsEveryOptionAndVersionPrintsTheVersion) {
    const GameRun help = runGame("--help");
    ASSERT_EQ(help.exitCode, 0) << help.report();
    // The list is kept by hand: an option added to the game is covered only once it is named here.
    for (const char* option :
         {"--headless", "--demo", "--data-dir", "--scenario", "--window", "--seed", "--scene",
          "--content-dir", "--bot", "--bot-trace", "--check-levels", "--level", "--screenshot",
          "--frames", "--quality", "--size", "--log-level", "--version", "--help"})
        EXPECT_NE(help.output.find(option), std::string::npos) << option << "\n" << help.output;

    const GameRun version = runGame("--version");
    EXPECT_EQ(version.exitCode, 0) << version.report();
    EXPECT_EQ(version.output, "ridgeline 0.1\n");

    const GameRun wrong = runGame("--log-level loud");
    // Only a non-zero exit is asked for, not a particular code.
    EXPECT_NE(wrong.exitCode, 0) << "an unknown level is refused";
}

TEST_F(DesktopTest, TheLogGoesToTheStateFolderAtTheChosenLevel) {
    // The game is expected to add its own "ridgeline" folder below the state folder it is given.
    const fs::path state = folder.path / "state";
    const fs::path log = state / "ridgeline" / "ridgeline.log";
    // The games started here inherit it; the test home's folder comes back afterwards.
    const std::string testHome = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    ::setenv("XDG_STATE_HOME", state.c_str(), 1);
    // At the error level, info lines must be missing from both the error output and the log file.
    const GameRun quiet =
        runGame("--headless --scene FPS_Menu --log-level error --data-dir " + folder.dataDir());
    ASSERT_EQ(quiet.exitCode, 0) << quiet.report();
    EXPECT_EQ(quiet.errors.find("[info]"), std::string::npos) << quiet.errors;
    EXPECT_EQ(readFile(log).find("[info]"), std::string::npos) << readFile(log);

    const GameRun chatty =
        runGame("--headless --scene FPS_Menu --log-level debug --data-dir " + folder.dataDir());
    ::setenv("XDG_STATE_HOME", testHome.c_str(), 1);
    // Checked only after the variable is back, since a failing ASSERT leaves the test at once and
    // later tests would inherit the scratch folder.
    ASSERT_EQ(chatty.exitCode, 0) << chatty.report();
    // Read again after the second run, whose debug line must be in the file as well as in the
    // error output.
    const std::string written = readFile(log);
    EXPECT_NE(written.find("[debug] content folder: "), std::string::npos) << written;
    EXPECT_NE(chatty.errors.find("[debug] content folder: "), std::string::npos);
}

TEST_F(DesktopTest, DisplayAndUiScaleSettingsAndTheWindowSizeSurviveARestart) {
    if (!hasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // The first run opens at 900x500 and changes the scale to 0.7 and vsync to off, with the mode
    // still at 0. The later runs get no --size, so the size they show must come from the saved
    // settings.
    json first = toTheDisplayScreen(folder.dataDir());
    first.push_back({{"click", "btnUiScale0"}});
    first.push_back({{"click", "btnVsyncOff"}});
    first.push_back({{"frames", 2}});
    first.push_back(
        {{"expect", {{"display.uiScale", 0.7}, {"display.vsync", false}, {"display.mode", 0}}}});
    expectAllOk(runGame("--window --size 900x500 --data-dir " + folder.dataDir() + " --scenario " +
                        scenario("first.json", first)));

    json second = json::array({{{"dataDir", folder.dataDir()}},
                               {{"scene", "FPS_Menu"}},
                               {{"frames", 2}},
                               {{"expect",
                                 {{"display.uiScale", 0.7},
                                  {"display.vsync", false},
                                  {"display.width", 900},
                                  {"display.height", 500}}}}});
    // Now fill the screen; the next run opens that way.
    for (const json& step : toTheDisplayScreen(folder.dataDir()))
        if (!step.contains("dataDir")) second.push_back(step);
    // Added after the menu steps, which are copied without their dataDir step because this list
    // already begins with one.
    second.push_back({{"click", "btnBorderless"}});
    second.push_back({{"frames", 2}});
    // Filling the screen is expected to give a width of 1280, so the display the tests run on must
    // be that wide.
    second.push_back({{"expect", {{"display.mode", 1}, {"display.width", 1280}}}});
    expectAllOk(runGame("--window --data-dir " + folder.dataDir() + " --scenario " +
                        scenario("second.json", second)));

    // The third run must open in mode 1 while the saved width is still 900: filling the screen may
    // not overwrite the size kept for the window.
    const json third = json::array(
        {{{"dataDir", folder.dataDir()}},
         {{"scene", "FPS_Menu"}},
         {{"frames", 2}},
         {{"expect",
           {{"display.mode", 1}, {"display.uiScale", 0.7}, {"prefs.display.width", 900}}}}});
    expectAllOk(runGame("--window --data-dir " + folder.dataDir() + " --scenario " +
                        scenario("third.json", third)));
}

TEST_F(DesktopTest, ASavedResolutionTheScreenCannotShowFallsBackToTheDesktopSize) {
    if (!hasDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    // Run without --window, this only stores a size of 7680x4320 for the next run to find.
    const json save = json::array({{{"dataDir", folder.dataDir()}},
                                   {{"set", {{"prefs.display.width", 7680}}}},
                                   {{"set", {{"prefs.display.height", 4320}}}}});
    expectAllOk(runGame("--scenario " + scenario("save.json", save)));

    const json look = json::array({{{"dataDir", folder.dataDir()}},
                                   {{"scene", "FPS_Menu"}},
                                   {{"frames", 2}},
                                   {{"print", {"display.width", "display.height"}}}});
    const GameRun game = runGame("--window --data-dir " + folder.dataDir() + " --scenario " +
                                 scenario("look.json", look));
    expectAllOk(game);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(game.lines.empty()) << game.report();
    const json shown = game.lines.back()["print"];
    EXPECT_LT(shown["display.width"].get<int>(), 7680);
    // The message is built from the size the game itself printed, so the test works on any screen
    // narrower than 7680.
    const std::string expected = "[info] display: 7680x4320 cannot be shown on this screen; "
                                 "using the desktop size " +
                                 std::to_string(shown["display.width"].get<int>()) + "x" +
                                 std::to_string(shown["display.height"].get<int>());
    EXPECT_NE(game.errors.find(expected), std::string::npos) << game.report();
}

// The install rules, end to end: a fresh prefix, the desktop's files in their places, and the
// installed game reading the content beside it (the source tree's is hidden from it).
TEST_F(DesktopTest, TheInstalledGameStartsFromItsPrefix) {
    const fs::path prefix = folder.path / "prefix";
    // The paths go to the shell unquoted, here and in the command below, so neither the build
    // folder nor the scratch folder may have a space in its path.
    const std::string install = std::string(RIDGELINE_CMAKE) + " --install " + RIDGELINE_BUILD_DIR +
                                " --prefix " + prefix.string() + " > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    for (const char* file : {"bin/ridgeline", "share/ridgeline/content/weapons.json",
                             "share/ridgeline/content/lang/English.json",
                             "share/applications/com.quillfen.ridgeline.desktop",
                             "share/icons/hicolor/scalable/apps/com.quillfen.ridgeline.svg",
                             "share/metainfo/com.quillfen.ridgeline.metainfo.xml"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;
    EXPECT_FALSE(fs::exists(prefix / "share/ridgeline/content/Game.cpp"))
        << "only the data files are installed";

    const fs::path installed = prefix / "bin" / "ridgeline";
    // env -u takes the content variable away, so the installed game has to find its content by
    // itself. 2>&1 puts the log into the same pipe as the output, where both are searched below.
    const std::string command = "env -u RIDGELINE_CONTENT_DIR " + installed.string() +
                                " --headless --scene GamePlay --log-level debug --data-dir " +
                                folder.dataDir() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string output;
    // fgets hands over at most 4095 characters at a time; a longer line arrives in pieces that are
    // joined again here.
    for (char buffer[4096]; std::fgets(buffer, sizeof buffer, pipe);)
        output += buffer;
    // pclose waits for the game to end and returns a wait status, not the exit code, which
    // WEXITSTATUS then takes out of it.
    const int status = ::pclose(pipe);
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    // The folder named in the log must be the one under the prefix, which shows that the installed
    // content was used and not the source tree's.
    EXPECT_NE(output.find("[debug] content folder: " +
                          (prefix / "share" / "ridgeline" / "content").string()),
              std::string::npos)
        << output;
    EXPECT_NE(output.find("\"isPause\":false"), std::string::npos) << "the mission state\n"
                                                                   << output;
}

} // namespace
