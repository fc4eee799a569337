// Saved progress survives the game being killed at any moment: the file stays sound and holds
// the last value the game said it saved (or the one it was saving).
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <poll.h>
#include <random>
#include <sqlite3.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "RunGame.h"

using namespace rl::test;
using nlohmann::json;

namespace {

constexpr int Writes = 20000;

// What a killed writer left in its file.
struct SavedFile {
    std::string integrity;
    int coins = -1;
};

std::string queryText(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    std::string result = "<error>";
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
        sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        result = text ? reinterpret_cast<const char*>(text) : "<null>";
    }
    sqlite3_finalize(statement);
    return result;
}

// Starts the game on `scenario`, lets it save for `delay` after its first save and kills it;
// returns the last saved value it printed.
int printedBeforeKill(const std::string& scenario, std::chrono::milliseconds delay) {
    int out[2];
    if (pipe(out) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        execl(RIDGELINE_EXE, RIDGELINE_EXE, "--scenario", scenario.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    std::string printed;
    char buffer[4096];
    pollfd first{out[0], POLLIN, 0};
    while (printed.find('\n') == std::string::npos && poll(&first, 1, 30000) > 0) {
        const ssize_t n = read(out[0], buffer, sizeof buffer);
        if (n <= 0) break;
        printed.append(buffer, static_cast<size_t>(n));
    }
    std::this_thread::sleep_for(delay);
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;)
        printed.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int last = 0;
    for (size_t end; (end = printed.find('\n')) != std::string::npos; printed.erase(0, end + 1)) {
        const json line = json::parse(printed.substr(0, end), nullptr, false);
        if (line.contains("print")) last = line["print"]["prefs.coins"].get<int>();
    }
    return last;
}

SavedFile inspect(const std::string& file) {
    SavedFile saved;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        saved.integrity = queryText(db, "PRAGMA integrity_check");
        const std::string coins = queryText(db, "SELECT value FROM prefs WHERE key = 'coins'");
        saved.coins = coins == "<error>" ? 0 : std::stoi(coins);
    }
    sqlite3_close(db);
    return saved;
}

TEST(Durability, AGameKilledWhileSavingLeavesASoundFileWithItsLastSave) {
    ScratchFolder folder("durability");
    json steps = json::array({{{"dataDir", folder.dataDir()}}});
    for (int coins = 1; coins <= Writes; ++coins) {
        steps.push_back({{"set", {{"prefs.coins", coins}}}});
        steps.push_back({{"print", {"prefs.coins"}}});
    }
    const std::string scenario = folder.write("writes.json", steps.dump());
    const std::string file = folder.dataDir() + "/settings.db";

    std::mt19937 random(20240601);
    std::uniform_int_distribution<int> delayMs(0, 60);
    // A few seconds of kills, however fast the machine starts the game.
    constexpr int MostKills = 60;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(4);
    int kills = 0;
    while (kills < MostKills && (kills == 0 || std::chrono::steady_clock::now() < until)) {
        const int printed = printedBeforeKill(scenario, std::chrono::milliseconds(delayMs(random)));
        ++kills;
        const SavedFile saved = inspect(file);
        SCOPED_TRACE("kill " + std::to_string(kills) + ", last printed " + std::to_string(printed));
        ASSERT_EQ(saved.integrity, "ok");
        ASSERT_GT(printed, 0) << "the game saved before it was killed";
        // A save that committed but was not printed yet may be there too.
        EXPECT_TRUE(saved.coins == printed || saved.coins == printed + 1) << saved.coins;
    }
}

} // namespace
