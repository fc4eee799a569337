#include "engine/sdl/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/input/Input.h"
#include "engine/sdl/Screenshot.h"
#include "engine/sdl/SdlKeys.h"
#include "engine/ui/Widgets.h"

namespace rl {

namespace {

constexpr Uint32 Subsystems = SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER;
constexpr int MinSide = 64, MaxSide = 16384;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
    if (value < MinSide || value > MaxSide) return std::nullopt;
    return value;
}

void requestEs() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
}

SDL_GLContext createContext(SDL_Window* window, bool esOnly) {
    // Core 3.3 first; ES 3.0 where only that is offered.
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) return context;
    if (esOnly) return nullptr;
    Log::warning(std::string("OpenGL 3.3 core context refused: ") + SDL_GetError());
    requestEs();
    return SDL_GL_CreateContext(window);
}

void setContextAttributes(bool es) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    if (es) requestEs();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

std::optional<MouseButton> mouseButtonFromSdl(Uint8 button) {
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseButton::Left;
    case SDL_BUTTON_RIGHT:
        return MouseButton::Right;
    case SDL_BUTTON_MIDDLE:
        return MouseButton::Middle;
    default:
        return std::nullopt;
    }
}

} // namespace

std::optional<WindowSize> parseWindowSize(std::string_view text) {
    const size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    const auto width = parseSide(text.substr(0, x));
    const auto height = parseSide(text.substr(x + 1));
    if (!width || !height) return std::nullopt;
    return WindowSize{*width, *height};
}

SdlWindow::~SdlWindow() {
    close();
}

void SdlWindow::close() {
    gamepad_.close();
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(Subsystems);
    context_ = nullptr;
    window_ = nullptr;
    ownsVideo_ = false;
}

bool SdlWindow::open(const WindowOptions& options) {
    if (window_) return true;
    if (SDL_InitSubSystem(Subsystems) != 0) {
        Log::error(std::string("no display for a window: ") + SDL_GetError());
        return false;
    }
    ownsVideo_ = true;
    setContextAttributes(options.openGlEs);
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.size.width, options.size.height, flags);
    if (!window_) {
        Log::error(std::string("window not created: ") + SDL_GetError());
        close();
        return false;
    }
    context_ = createContext(window_, options.openGlEs);
    if (!context_) {
        Log::error(std::string("no OpenGL context: ") + SDL_GetError());
        close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    if (!gl::load()) {
        close();
        return false;
    }
    setVsync(options.vsync);
    setFullscreen(options.fullscreen);
    Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return true;
}

void SdlWindow::setVsync(bool on) {
    // Adaptive first; plain vsync where tearing control is missing.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlWindow::keepScreenAwake(bool on) {
    const bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    if (on && saverOn) SDL_DisableScreenSaver();
    if (!on && !saverOn) SDL_EnableScreenSaver();
}

// Fullscreen as a borderless window over the whole display: it works the same with or without
// a window manager (a desktop-fullscreen request is ignored without one, which left the picture
// drawn at the display's size into the small window), and leaving it puts the window back.
void SdlWindow::setFullscreen(bool on) {
    if (!window_ || on == fullscreen_) return;
    if (on) {
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
            Log::warning(std::string("fullscreen: no display bounds: ") + SDL_GetError());
            return;
        }
        restoredSize_ = windowSize();
        SDL_GetWindowPosition(window_, &restoredX_, &restoredY_);
        SDL_SetWindowBordered(window_, SDL_FALSE);
        SDL_SetWindowPosition(window_, display.x, display.y);
        SDL_SetWindowSize(window_, display.w, display.h);
    } else {
        SDL_SetWindowBordered(window_, SDL_TRUE);
        SDL_SetWindowSize(window_, restoredSize_.width, restoredSize_.height);
        SDL_SetWindowPosition(window_, restoredX_, restoredY_);
    }
    SDL_RaiseWindow(window_);
    fullscreen_ = on;
}

WindowSize SdlWindow::windowSize() const {
    WindowSize size{0, 0};
    if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

void SdlEventPump::beginFrame() {
    window_.pumpEvents();
    const WindowSize size = window_.windowSize();
    setUiCanvasSize(world_, uiCanvasSizeFor(size.width, size.height));
}

WindowSize SdlWindow::drawableSize() const {
    WindowSize size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

Vec2 SdlWindow::toCanvas(float windowX, float windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 canvas = uiCanvasSizeFor(std::max(w, 1), std::max(h, 1));
    return {windowX / static_cast<float>(std::max(w, 1)) * canvas.x,
            (1.0f - windowY / static_cast<float>(std::max(h, 1))) * canvas.y};
}

void SdlWindow::applyMouseMode() {
    if (Input::relativeMouseMode() == relativeMouse_) return;
    relativeMouse_ = Input::relativeMouseMode();
    SDL_SetRelativeMouseMode(relativeMouse_ ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::pumpEvents() {
    Input::beginFrame();
    if (!window_) return;
    applyMouseMode();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    gamepad_.playRumble();
}

void SdlWindow::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            setFullscreen(!fullscreen_);
        if (!e.key.repeat) Input::setKey(keyFromScancode(e.key.keysym.scancode), down);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as touches
        Input::setPointerPosition(
            toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        Input::addMouseDelta(
            {static_cast<float>(e.motion.xrel), -static_cast<float>(e.motion.yrel)});
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        Input::setPointerPosition(
            toCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        if (auto button = mouseButtonFromSdl(e.button.button))
            Input::setMouseButton(*button, e.type == SDL_MOUSEBUTTONDOWN);
        break;
    case SDL_MOUSEWHEEL:
        Input::addScroll(static_cast<float>(e.wheel.y));
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
        int w = 1, h = 1;
        SDL_GetWindowSize(window_, &w, &h);
        const Vec2 p =
            toCanvas(e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h));
        const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                 : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
        Input::setTouch(static_cast<int>(e.tfinger.fingerId), p, phase);
        break;
    }
    default:
        gamepad_.handleEvent(e);
        break;
    }
}

Screenshot SdlWindow::readPixels() const {
    Screenshot shot;
    if (!window_) return shot;
    const WindowSize size = drawableSize();
    shot.width = size.width;
    shot.height = size.height;
    shot.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    gl::BindFramebuffer(GL_FRAMEBUFFER, 0);
    gl::ReadBuffer(GL_BACK);
    gl::PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::ReadPixels(0, 0, size.width, size.height, GL_RGBA, GL_UNSIGNED_BYTE, shot.rgba.data());
    flipRows(shot);
    return shot;
}

bool SdlWindow::saveScreenshot(const std::string& path) const {
    if (!window_) {
        Log::error("screenshot " + path + ": no window");
        return false;
    }
    return writePng(readPixels(), path);
}

} // namespace rl
