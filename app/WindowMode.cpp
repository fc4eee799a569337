#include "app/WindowMode.h"

#include <chrono>
#include <memory>

#include "app/Options.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiEventSystem.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl {

int runWindow(World& world, const Options& options) {
    WindowOptions windowOptions;
    if (!options.size.empty()) {
        auto size = parseWindowSize(options.size);
        if (!size) {
            Log::error("--size wants WxH, such as 1280x720; got " + options.size);
            return 1;
        }
        windowOptions.size = *size;
    }
    SdlWindow window;
    if (!window.open(windowOptions)) return 1;
    world.addSystem(std::make_unique<SdlEventPump>(window));
    world.addSystem(std::make_unique<UiEventSystem>(world));
    world.addSystem(std::make_unique<AudioSystem>(world, std::make_unique<SdlAudioDevice>()));
    auto renderer = GlRenderer::create(world);
    if (!renderer) return 1;
    world.addSystem(std::move(renderer));
    QualitySettings::setLevel(options.quality >= 0 ? options.quality : GameData::readInt(GameData::GraphicSetting));

    // Until the menus exist the window opens on the first level's briefing.
    world.loadScene(GlobalConstant::gameplaySceneName);
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    for (int frame = 1; !window.closeRequested(); ++frame) {
        const auto now = Clock::now();
        const float dt = std::chrono::duration<float>(now - last).count();
        last = now;
        world.step(options.frames > 0 ? 1.0f / 60.0f : dt);
        if (options.frames > 0 && frame >= options.frames) {
            const bool saved = options.screenshot.empty() || window.saveScreenshot(options.screenshot);
            window.swapBuffers();
            return saved ? 0 : 1;
        }
        window.swapBuffers();
    }
    return 0;
}

} // namespace rl
