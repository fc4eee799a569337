#include "app/Options.h"

#include <CLI/CLI.hpp>

namespace rl {

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Ridgeline: a first-person hunting and shooting game"};
    app.add_flag("--headless", options.headless, "Run without a window, 60 frames per simulated second");
    app.add_flag("--demo", options.demo, "Load the mission scene and print the shared mission state");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress (settings.db)");
    app.add_option("--scenario", options.scenario, "Run a scenario file (JSON steps); implies --headless")
        ->check(CLI::ExistingFile);
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's data files (levels)")
        ->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    if (!options.scenario.empty()) options.headless = true;
    return std::nullopt;
}

} // namespace rl
