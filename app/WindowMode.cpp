#include "app/WindowMode.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>

#include "app/BackgroundAudioOpen.h"
#include "app/FocusPause.h"
#include "app/MenuMadeAhead.h"
#include "app/Options.h"
#include "app/ScenarioRunner.h"
#include "app/ScreenshotKey.h"
#include "app/WindowDisplay.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/platform/AppLifetime.h"
#include "engine/render/QualitySettings.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiEventSystem.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

bool mainMenuActive(const World& world) {
    const Scene* scene = world.activeScene();
    return scene && scene->name() == GlobalConstant::mainMenuSceneName;
}

// Last in the frame: saves a screenshot when one is asked for, then shows the
// frame.
class Presenter : public WorldSystem {
public:
    Presenter(SdlWindow& window, World& world, std::string menuShownLine)
        : window_(window), world_(world), menuShownLine_(std::move(menuShownLine)) {}
    void render() override {
        if (window_.takeScreenshotRequest()) saveScreenshotToPictures(window_, world_);
        if (pendingShot_) {
            shotSaved_ = window_.saveScreenshot(*pendingShot_);
            pendingShot_.reset();
        }
        window_.swapBuffers();
        if (!menuShownLine_.empty() && mainMenuActive(world_)) announceMenuShown();
    }
    void requestScreenshot(std::string path) { pendingShot_ = std::move(path); }
    bool lastShotSaved() const { return shotSaved_; }

private:
    // Once: the start-up benchmark stops its clock when the line arrives.
    void announceMenuShown() {
        std::printf("%s\n", menuShownLine_.c_str());
        std::fflush(stdout);
        menuShownLine_.clear();
    }

    SdlWindow& window_;
    World& world_;
    std::optional<std::string> pendingShot_;
    bool shotSaved_ = false;
    std::string menuShownLine_;
};

bool addWindowSystems(World& world, SdlWindow& window, const Options& options) {
    WindowOptions windowOptions = windowOptionsFor(DisplaySettings::load());
    if (!options.size.empty()) {
        auto size = parseWindowSize(options.size);
        if (!size) {
            Log::error("--size wants WxH, such as 1280x720; got " + options.size);
            return false;
        }
        windowOptions.size = *size;
    }
    if (!window.open(windowOptions)) return false;
    world.services.install<DisplayOutput, WindowDisplay>(window);
    // A scenario is its own player: it plays on while other windows take the focus (test runs
    // share one display), as its steps, not the desktop, decide when the game pauses.
    if (options.scenario.empty()) {
        window.onFocusChanged = [&world](bool focused) {
            if (!focused) pauseForLostFocus(world);
        };
    }
    world.addSystem(std::make_unique<SdlEventPump>(window, world));
    world.addSystem(std::make_unique<UiEventSystem>(world));
    // The sound card opens while the renderer starts and the first frame is drawn.
    world.addSystem(std::make_unique<AudioSystem>(
        world, std::make_unique<BackgroundAudioOpen>(std::make_unique<SdlAudioDevice>())));
    auto renderer = GlRenderer::create(world);
    if (!renderer) return false;
    world.addSystem(std::move(renderer));
    world.addSystem(std::make_unique<Presenter>(window, world, options.menuShownLine));
    QualitySettings::setLevel(options.quality >= 0 ? options.quality
                                                   : GameData::readInt(GameData::GraphicSetting));
    return true;
}

// SDL's audio is not started on one thread while its video is shut down on another.
void finishAudioOpening(World& world) {
    auto* audio = world.system<AudioSystem>();
    if (auto* opening = audio ? dynamic_cast<BackgroundAudioOpen*>(&audio->device()) : nullptr)
        opening->finishOpening();
}

// Ends the run when the game asks to quit; keeps the screen awake while the
// game wants it.
bool carryOutRequests(const World& world, SdlWindow& window) {
    const AppLifetime& app = AppLifetime::of(world);
    window.keepScreenAwake(app.screenKeptAwake());
    return !app.quitRequested();
}

int playUntilClosed(World& world, SdlWindow& window, const Options& options) {
    // The first scene of the build (the splash) unless told otherwise.
    world.loadScene(options.scene.empty() ? world.sceneNameAt(0) : options.scene);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 1; !window.closeRequested(); ++frame) {
        const bool lastFrame = options.frames > 0 && frame >= options.frames;
        if (lastFrame && !options.screenshot.empty())
            world.system<Presenter>()->requestScreenshot(options.screenshot);
        const auto now = Clock::now();
        const float realDt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.step(options.frames > 0 ? ScenarioRunner::FrameTime : realDt);
        if (!carryOutRequests(world, window)) return 0;
        if (lastFrame)
            return options.screenshot.empty() || world.system<Presenter>()->lastShotSaved() ? 0 : 1;
    }
    return 0;
}

int runScenarioOrPlay(World& world, SdlWindow& window, const Options& options,
                      const std::function<int(const ScreenshotFunction&)>& scenario) {
    if (!scenario) return playUntilClosed(world, window, options);
    return scenario([&world](const std::string& path) {
        auto* presenter = world.system<Presenter>();
        presenter->requestScreenshot(path);
        world.step(ScenarioRunner::FrameTime);
        return presenter->lastShotSaved();
    });
}

} // namespace

int runWindow(World& world, const Options& options,
              const std::function<int(const ScreenshotFunction&)>& scenario) {
    // The splash leads to the menu; its sounds and backdrop ground are made while the window
    // opens.
    std::optional<MenuMadeAhead> madeAhead;
    if (options.scene.empty() || options.scene == GlobalConstant::mainMenuSceneName)
        madeAhead.emplace();
    SdlWindow window;
    if (!addWindowSystems(world, window, options)) {
        finishAudioOpening(world);
        return 1;
    }
    const int exitCode = runScenarioOrPlay(world, window, options, scenario);
    finishAudioOpening(world);
    // The next run opens where and how this one ended.
    withWindowState(DisplaySettings::load(), window).save();
    world.services.uninstall<DisplayOutput>();
    window.onFocusChanged = nullptr;
    return exitCode;
}

} // namespace rl
