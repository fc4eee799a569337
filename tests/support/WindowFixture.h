#pragma once
// A real window with the renderer, for tests that look at the pixels a player would see (the
// test command runs them under Xvfb): colour helpers, synthetic mouse clicks and the frame
// loop. Without a display the tests skip.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiEventSystem.h"

namespace rl::test {

constexpr int WindowWidth = 1280, WindowHeight = 720;

struct Rgb {
    float r, g, b;
    float distance(const Rgb& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
    float brightness() const { return (r + g + b) / 3.0f; }
};

inline Rgb rgb(const Colour& c) {
    return {c.r * 255, c.g * 255, c.b * 255};
}

// The pixel at (x, y), top-left origin, 0..255 a channel.
inline Rgb pixel(const Screenshot& shot, int x, int y) {
    const uint8_t* p = shot.at(x, y);
    return {float(p[0]), float(p[1]), float(p[2])};
}

// Mean colour of a rectangle given in top-left pixel coordinates.
inline Rgb average(const Screenshot& shot, int x0, int y0, int x1, int y1) {
    Rgb sum{0, 0, 0};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgb p = pixel(shot, x, y);
            sum = {sum.r + p.r, sum.g + p.g, sum.b + p.b};
        }
    const float n = float((x1 - x0) * (y1 - y0));
    return {sum.r / n, sum.g / n, sum.b / n};
}

// A left click at a window pixel, as the window system would deliver it.
inline void pushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

class WindowFixture : public ::testing::Test {
protected:
    enum class Events { None, PointerAndUi };

    // Opens the window and adds the renderer, and with PointerAndUi the window's event pump and
    // the UI's event system before it. Callers check IsSkipped() and HasFatalFailure() after.
    void openWindow(Events events, bool openGlEs = false) {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        Input::reset();
        WindowOptions options;
        options.size = {WindowWidth, WindowHeight};
        options.vsync = false;
        options.openGlEs = openGlEs;
        if (!window.open(options) && openGlEs) GTEST_SKIP() << "no OpenGL ES 3.0 here";
        ASSERT_TRUE(window.isOpen());
        if (events == Events::PointerAndUi) {
            world.addSystem(std::make_unique<SdlEventPump>(window, world));
            world.addSystem(std::make_unique<UiEventSystem>(world));
        }
        auto created = GlRenderer::create(world);
        ASSERT_TRUE(created);
        renderer = world.addSystem(std::move(created));
    }

    // Runs frames at 60 a second and returns the last one's picture.
    Screenshot frames(int count) {
        Screenshot shot;
        for (int i = 0; i < count; ++i) {
            world.step(1.0f / 60.0f);
            if (i == count - 1) shot = window.readPixels();
            window.swapBuffers();
        }
        return shot;
    }

    // One frame, saved for a look before it is swapped out.
    Screenshot frame(const std::string& saveAs) {
        world.step(1.0f / 60.0f);
        Screenshot shot = window.readPixels();
        window.saveScreenshot(saveAs);
        window.swapBuffers();
        return shot;
    }

    int errorCount() const {
        int n = 0;
        for (const auto& [level, line] : log.lines)
            n += level == LogLevel::Error;
        return n;
    }

    CapturingSink log;
    SdlWindow window; // outlives the world, whose renderer holds GL objects
    World world;
    GlRenderer* renderer = nullptr;
};

} // namespace rl::test
