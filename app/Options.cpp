#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace rl {

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Ridgeline: a first-person hunting and shooting game"};
    app.add_flag("--headless", options.headless,
                 "Run without a window, 60 frames per simulated second");
    app.add_flag("--demo", options.demo,
                 "Load the mission scene and print the shared mission state");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress (settings.db)");
    app.add_option("--scenario", options.scenario,
                   "Run a scenario file (JSON steps); headless unless --window")
        ->check(CLI::ExistingFile);
    app.add_flag("--window", options.window,
                 "Run the scenario in the window, where its screenshot steps work");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's data files (levels)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--screenshot", options.screenshot,
                   "Save a PNG of the window after --frames frames, then quit");
    app.add_option("--frames", options.frames, "Frames to run before quitting (window mode)")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--quality", options.quality, "Graphics quality preset")
        ->check(CLI::Range(0, 2));
    app.add_option("--size", options.size, "Window size, WxH (default 1280x720)");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!options.scenario.empty() && !options.window) options.headless = true;
    // A screenshot needs the window; headless it would be silently skipped.
    if (!options.screenshot.empty() && (options.headless || options.demo)) {
        std::cerr << "--screenshot needs the window: it cannot be used with --headless, --demo or "
                     "a scenario without --window\n";
        return 2;
    }
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
    return std::nullopt;
}

} // namespace rl
