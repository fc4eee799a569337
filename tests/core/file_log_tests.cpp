// The log file: lines at the chosen level and up, and the size cap that turns a full file into
// the one before.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "testkit/TempFolder.h"

using namespace rl;

namespace {

// Returns the whole file, or an empty string if it cannot be opened. A check that some text is
// absent would therefore pass on a missing file, so the tests pair it with one that something is
// present.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FileLogSink, WritesTheChosenLevelsAndMakesItsFolder) {
    test::TempFolder folder;
    // Neither of the two inner folders exists yet; the sink has to create both.
    const auto file = folder.path() / "state" / "ridgeline" / "ridgeline.log";
    {
        // The inner block destroys the sink before the file is read, so its lines are on disk by
        // then.
        FileLogSink sink(file, LogLevel::Warning);
        ASSERT_TRUE(sink.isOpen());
        // Silences the console only; the sink must still get its lines.
        Log::setStderrEnabled(false);
        Log::info("left out");
        Log::warning("kept");
        Log::setStderrEnabled(true);
    }
    const std::string text = readFile(file);
    EXPECT_EQ(text.find("left out"), std::string::npos);
    EXPECT_NE(text.find("[warning] kept\n"), std::string::npos) << text;
    Log::warning("after the sink is gone"); // must not reach a closed file
    EXPECT_EQ(readFile(file), text);
}

TEST(FileLogSink, AFullFileBecomesTheOneBeforeAndTheCapHolds) {
    test::TempFolder folder;
    const auto file = folder.path() / "ridgeline.log";
    // Small enough to force rotation: a line takes at least 16 bytes with its time mark and level,
    // so 200 of them need 3200 or more.
    constexpr std::uintmax_t Cap = 2000;
    Log::setStderrEnabled(false);
    {
        FileLogSink sink(file, LogLevel::Info, Cap);
        for (int i = 0; i < 200; ++i)
            Log::info("line " + std::to_string(i));
    }
    Log::setStderrEnabled(true);
    auto old = file;
    // Appends to the file name itself, giving ridgeline.log.1 in the same folder.
    old += ".1";
    ASSERT_TRUE(std::filesystem::exists(old));
    EXPECT_LE(std::filesystem::file_size(file), Cap);
    EXPECT_LE(std::filesystem::file_size(old), Cap);
    EXPECT_NE(readFile(file).find("line 199\n"), std::string::npos) << "the newest line is kept";
    EXPECT_EQ(readFile(file).find("line 0\n"), std::string::npos);
    EXPECT_EQ(readFile(old).find("line 0\n"), std::string::npos) << "only one old file is kept";

    // A run that starts on a full file rotates it before its first line.
    FileLogSink again(file, LogLevel::Info, std::filesystem::file_size(file));
    Log::setStderrEnabled(false);
    // The cap was set to the file's present size, so not one more line fits and this one has to
    // start a new file.
    Log::info("next run");
    Log::setStderrEnabled(true);
    EXPECT_EQ(readFile(file).find("line 199"), std::string::npos);
    // The full file has taken the place of the earlier old one, with its last line intact.
    EXPECT_NE(readFile(old).find("line 199"), std::string::npos);
}

// A worker thread logs while the game does: every line arrives whole, none is lost.
TEST(FileLogSink, LinesFromSeveralThreadsArriveWhole) {
    test::TempFolder folder;
    const auto file = folder.path() / "threads.log";
    constexpr int Threads = 4, Lines = 500;
    {
        FileLogSink sink(file, LogLevel::Info);
        // A second sink in memory receives the same lines, so a loss can be told apart as
        // happening in logging or in writing the file.
        CapturingSink captured;
        Log::setStderrEnabled(false);
        std::vector<std::thread> workers;
        for (int t = 0; t < Threads; ++t)
            workers.emplace_back([t] {
                for (int i = 0; i < Lines; ++i)
                    Log::info("worker " + std::to_string(t) + " line");
            });
        // All workers must be done before the counts are read and before the sinks they log to are
        // destroyed.
        for (std::thread& worker : workers)
            worker.join();
        Log::setStderrEnabled(true);
        for (int t = 0; t < Threads; ++t)
            EXPECT_EQ(captured.count("worker " + std::to_string(t) + " line"), Lines) << t;
    }
    std::istringstream text(readFile(file));
    int whole = 0;
    // A line counts as whole if it has the time mark's closing Z, level and worker text and ends
    // in the five characters of " line". The size check comes first because size() - 5 would wrap
    // round on a shorter line. Two lines run together count as one, so the total would fall short
    // of 4 * 500 = 2000.
    for (std::string line; std::getline(text, line);)
        whole += line.find("Z [info] worker ") != std::string::npos && line.size() > 5 &&
                 line.compare(line.size() - 5, 5, " line") == 0;
    EXPECT_EQ(whole, Threads * Lines);
}

// Matching is case-sensitive, and an unknown or empty name gives no level instead of a default.
TEST(LogLevelNames, ParseTheFourNamesOnly) {
    EXPECT_EQ(parseLogLevel("debug"), LogLevel::Debug);
    EXPECT_EQ(parseLogLevel("warning"), LogLevel::Warning);
    EXPECT_EQ(parseLogLevel("error"), LogLevel::Error);
    EXPECT_EQ(parseLogLevel("Info"), std::nullopt);
    EXPECT_EQ(parseLogLevel(""), std::nullopt);
}

} // namespace
