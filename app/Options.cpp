/*
 * Turns argv into an Options with CLI11, then settles what the flags mean together, which a check
 * on a single option cannot do. A field whose option is absent keeps its default from the struct,
 * and the later rules read those defaults to tell "not given". The rules depend on their order:
 * those that force headless come before the screenshot check, which looks at their result.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace rl {

std::optional<int> parseOptions(int argc, char** argv, Options& options) {
    CLI::App app{"Ridgeline: a first-person hunting and shooting game"};
    app.add_flag("--headless", options.headless,
                 "Run without a window, 60 frames per simulated second");
    app.add_flag(
        "--demo", options.demo,
        "With --headless: level 1 plays itself and says what happens (without: the mission state)");
    app.add_option("--data-dir", options.dataDir, "Folder of the saved progress (settings.db)");
    app.add_option("--scenario", options.scenario,
                   "Run a scenario file (JSON steps); headless unless --window")
        ->check(CLI::ExistingFile);
    app.add_flag("--window", options.window,
                 "Run the scenario in the window, where its screenshot steps work");
    app.add_option("--seed", options.seed, "Seed of the random generator");
    app.add_option("--scene", options.scene,
                   "Start on this scene (default: the splash; the demo: GamePlay)");
    app.add_option("--content-dir", options.contentDir, "Folder of the game's data files (levels)")
        ->check(CLI::ExistingDirectory);
    app.add_flag("--bot", options.bot,
                 "Let the bot play --level N with the weapon it is meant for; prints the result "
                 "as JSON and exits 0 on a win");
    app.add_flag("--bot-trace", options.botTrace,
                 "With --bot: say twice a second what the bot is doing (standard error)");
    app.add_flag("--check-levels", options.checkLevels,
                 "Check every level file (or just --level N) against its terrain, nav mesh and "
                 "objective; exits non-zero on any finding");
    app.add_flag(
        "--no-headless-shortcuts", options.noHeadlessShortcuts,
        "Headless, still do the work only a picture needs (impact particles, tracers); the "
        "output is the same, only slower");
    // Being optional, it stays unset when the option is absent, which the --bot rule below relies
    // on. 0 is refused here because levels count from 1.
    app.add_option("--level", options.level, "The level, counted from 1")
        ->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot,
                   "Save a PNG of the window after --frames frames, then quit");
    app.add_option("--frames", options.frames, "Frames to run before quitting (window mode)")
        ->check(CLI::NonNegativeNumber);
    // The range is tested only on a value that was given, so the default of -1 (the saved setting)
    // survives although it lies outside.
    app.add_option("--quality", options.quality, "Graphics quality preset")
        ->check(CLI::Range(0, 2));
    app.add_option("--announce-menu-shown", options.menuShownLine,
                   "Print this line on standard output when the main menu's first frame is on "
                   "screen");
    app.add_option("--size", options.size, "Window size, WxH (default: the saved one)");
    app.add_option("--log-level", options.logLevel,
                   "Least important lines logged to standard error and the log file")
        ->check(CLI::IsMember({"debug", "info", "warning", "error"}))
        ->capture_default_str();
    app.set_version_flag("--version", std::string("ridgeline ") + RIDGELINE_VERSION);
    try {
        // --help and --version also arrive as a ParseError: exit() prints their text and returns
        // 0, and returns a non-zero code for real errors.
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    // For example, --scenario a.json --screenshot b.png turns headless here and is refused below
    // with 2; adding --window keeps both the window and the picture.
    if (!options.scenario.empty() && !options.window) options.headless = true;
    // These two win over --window, which exempts only a scenario from running headless.
    if (options.bot || options.checkLevels) options.headless = true;
    if (options.bot && !options.level) {
        std::cerr << "--bot needs --level N" << std::endl;
        return 2;
    }
    // A screenshot needs the window; headless it would be silently skipped.
    if (!options.screenshot.empty() && (options.headless || options.demo)) {
        std::cerr << "--screenshot needs the window: it cannot be used with --headless, --demo or "
                     "a scenario without --window\n";
        return 2;
    }
    // 0 frames otherwise means running until the window closes, and the picture is taken after a
    // set number of frames, so it needs at least one.
    if (!options.screenshot.empty() && options.frames == 0) options.frames = 1;
    return std::nullopt;
}

} // namespace rl
