#pragma once
// The command line of the ridgeline executable.
#include <cstdint>
#include <optional>
#include <string>

namespace rl {

struct Options {
    bool headless = false;
    bool demo = false;
    bool window = false; // run a scenario in the window (for screenshots)
    std::string dataDir;
    std::string scenario;
    std::string contentDir;
    std::string scene; // where the window (or the demo) starts; empty: the first of the build
    std::optional<uint64_t> seed;
    bool bot = false;         // the bot plays `level` (headless)
    bool botTrace = false;    // ... saying what it does on standard error
    bool checkLevels = false; // check every level file (or just `level`), headless
    // Headless, frames skip work that only a picture needs; this keeps it (to compare outputs).
    bool noHeadlessShortcuts = false;
    std::optional<int> level; // counted from 1
    // Window mode
    std::string screenshot; // save a PNG after `frames` frames, then quit
    int frames = 0;         // 0: run until the window closes
    int quality = -1;       // -1: the saved graphics setting
    std::string size;       // "WxH"
    // Printed as a line on standard output once the main menu's first frame is shown (empty:
    // nothing); start-up timing waits for it.
    std::string menuShownLine;
    // Standard error and the log file: "debug", "info", "warning" or "error".
    std::string logLevel = "info";
};

// Parses argv; returns an exit code when the program should stop at once (help, errors).
std::optional<int> parseOptions(int argc, char** argv, Options& options);

} // namespace rl
