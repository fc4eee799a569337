// ridgeline: the game's executable. Window mode, the headless demo and the scenario runner all
// run the same World with the same scenes.
#include <iostream>
#include <memory>

#include "app/HeadlessDemo.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/WindowMode.h"
#include "bot/BotRun.h"
#include "bot/LevelCheck.h"
#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Drawing.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/SavedProgress.h"
#include "engine/platform/UrlOpener.h"
#include "npc/NpcValues.h"
#include "state/GlobalConstant.h"

using namespace rl;

namespace {

// The bot's runs repeat exactly unless told another seed.
constexpr uint64_t BotSeed = 1;

std::string useDataFolder(const std::string& overrideDir) {
    return openDataFolder(overrideDir);
}

// Without --demo: the shared mission state after the scene's first frames, for tools.
int runDemo(World& world, const std::string& scene) {
    world.loadScene(scene.empty() ? GlobalConstant::gameplaySceneName : scene);
    world.runFrames(5, ScenarioRunner::FrameTime);
    if (auto error = takeContentError()) {
        std::cerr << *error << std::endl;
        return 1;
    }
    std::cout << GlobalConstant::toJson() << std::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (auto exitCode = parseOptions(argc, argv, options)) return *exitCode;
    const LogLevel logLevel = parseLogLevel(options.logLevel).value_or(LogLevel::Info);
    Log::setStderrMinimumLevel(logLevel);
    FileLogSink logFile(DataFolder::logFolder() / "ridgeline.log", logLevel);
    if (options.seed) Random::seed(*options.seed);
    if (!options.contentDir.empty()) setContentDir(options.contentDir);
    Log::debug("content folder: " + contentDir().string());

    // A folder asked for by name that cannot be used stops the run; the default one only
    // leaves the progress unsaved.
    if (const std::string error = useDataFolder(options.dataDir);
        !error.empty() && !options.dataDir.empty()) {
        std::cerr << error << std::endl;
        return 2;
    }
    World world;
    configureServices();
    assembleGame(world);
    registerValues();
    if (!options.scene.empty() && !world.hasSceneBuilder(options.scene)) {
        std::cerr << "--scene: no scene named " << options.scene << std::endl;
        return 2;
    }
    if (!options.headless && !options.demo) {
        UrlOpener::setHeadless(false); // a player at the window may open the store
        if (options.scenario.empty()) return runWindow(world, options);
        return runWindow(world, options, [&](const ScreenshotFunction& screenshot) {
            ScenarioRunner runner(world, std::cout, useDataFolder, takeContentError);
            runner.takeScreenshot = screenshot;
            runner.aimPoint = [&world](const std::string& name) { return aimPoint(world, name); };
            return runner.runFile(options.scenario);
        });
    }

    UrlOpener::setHeadless(true); // addresses are logged, not opened
    setNothingDraws(world, !options.noHeadlessShortcuts);
    // Headless frames run faster than real time; the audio clock follows the frames instead, so
    // weapons timed on it fire the same way every run.
    world.addSystem(std::make_unique<AudioSystem>(
        world, std::make_unique<NullAudioDevice>(NullAudioDevice::Options{
                   NullAudioDevice::Clocking::RealTime, Mixer::DefaultSampleRate,
                   [&world] { return world.clock.unscaledTime; }})));
    if (options.checkLevels) return reportLevelCheck(world, std::cout, options.level);
    if (options.bot) {
        if (!options.seed) Random::seed(BotSeed);
        const BotResult result =
            playLevel(world, *options.level, options.botTrace ? &std::cerr : nullptr);
        std::cout << toJson(result) << std::endl;
        return result.won ? 0 : 1;
    }
    if (!options.scenario.empty()) {
        ScenarioRunner runner(world, std::cout, useDataFolder, takeContentError);
        runner.aimPoint = [&world](const std::string& name) { return aimPoint(world, name); };
        return runner.runFile(options.scenario);
    }
    if (options.demo) return playHeadlessDemo(world, std::cout);
    return runDemo(world, options.scene);
}
