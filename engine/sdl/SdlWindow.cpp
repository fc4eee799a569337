/*
 * Runs the SDL window, its OpenGL context, its display modes and the flow of events into Input.
 * open builds everything in order and hands any failure to close, which undoes whatever part was
 * reached. Each frame SdlEventPump::beginFrame calls pumpEvents, which starts the input frame,
 * sends every waiting event through handleEvent, and then fits the UI canvas to the window. Mode
 * changes go through setMode, which saves the windowed size and place before leaving them, so that
 * the way back can restore them.
 */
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
// Both limits are inclusive: a side of 64 or of 16384 is accepted.
constexpr int MinSide = 64, MaxSide = 16384;
constexpr float MinUiScale = 0.5f, MaxUiScale = 2.0f;

std::optional<int> parseSide(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character that is no digit, so the end check is what refuses
    // "720p" or "720 ". Empty text and numbers too big for an int come back as errors.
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
    // The first attempt already asked for ES, so there is nothing else to fall back to.
    if (esOnly) return nullptr;
    Log::warning(std::string("OpenGL 3.3 core context refused: ") + SDL_GetError());
    requestEs();
    return SDL_GL_CreateContext(window);
}

// Must run before SDL_CreateWindow, since SDL picks the window's pixel format from these
// attributes. requestEs overwrites the core profile and version set just before it.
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

// Splits at the first x: "1280x720" gives "1280" and "720". A second x, as in "1280x720x2", stays
// in the height part and makes parseSide refuse it.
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

// Takes things down in the reverse of their making: the pad and context go while SDL and the
// window still exist, and the subsystems quit last. Each step checks its own handle, so it also
// serves a half-finished open, and a second call does nothing.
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
    // Set as soon as the subsystems are up, so that close balances the init on every failure path
    // below.
    ownsVideo_ = true;
    setContextAttributes(options.openGlEs);
    // There is no window yet, so the size is checked against display 0.
    const WindowSize size = showable(options.size);
    const int x = options.position ? options.position->x : SDL_WINDOWPOS_CENTERED;
    const int y = options.position ? options.position->y : SDL_WINDOWPOS_CENTERED;
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window_ = SDL_CreateWindow(options.title.c_str(), x, y, size.width, size.height, flags);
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
    // Loading the GL functions and setting the swap interval below both need a current context.
    SDL_GL_MakeCurrent(window_, context_);
    if (!gl::load()) {
        close();
        return false;
    }
    setVsync(options.vsync);
    setUiScale(options.uiScale);
    // The fullscreen flag only lifts Windowed to Borderless; an explicit Borderless or Fullscreen
    // mode wins over it.
    const bool fillsScreen = options.fullscreen && options.mode == WindowMode::Windowed;
    setMode(fillsScreen ? WindowMode::Borderless : options.mode, size);
    Log::info(std::string("OpenGL ") + reinterpret_cast<const char*>(gl::GetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(gl::GetString(GL_RENDERER)));
    return true;
}

void SdlWindow::setVsync(bool on) {
    // Keeps what was asked for, whatever the driver then grants.
    vsync_ = on;
    // Adaptive first; plain vsync where tearing control is missing.
    if (on && SDL_GL_SetSwapInterval(-1) == 0) return;
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void SdlWindow::setUiScale(float scale) {
    uiScale_ = std::clamp(scale, MinUiScale, MaxUiScale);
}

Vec2 SdlWindow::canvasSize() const {
    const WindowSize size = windowSize();
    // Dividing by the scale makes widgets grow: at scale 2 the canvas has half the units across
    // the same window, so a widget of fixed canvas size looks twice as big. The floor of 1 keeps a
    // missing window, whose size is 0 by 0, from giving an empty shape.
    return uiCanvasSizeFor(std::max(size.width, 1), std::max(size.height, 1)) / uiScale_;
}

void SdlWindow::keepScreenAwake(bool on) {
    // Compares with SDL's own state, so repeated calls with the same value change nothing.
    const bool saverOn = SDL_IsScreenSaverEnabled() == SDL_TRUE;
    if (on && saverOn) SDL_DisableScreenSaver();
    if (!on && !saverOn) SDL_EnableScreenSaver();
}

WindowSize SdlWindow::desktopSize() const {
    SDL_DisplayMode desktop{};
    // SDL returns a negative index on failure; the first display stands in then, as it does before
    // the window exists.
    const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
    // On failure the answer is WindowSize's default, 1280 by 720, not zero.
    if (SDL_GetDesktopDisplayMode(display, &desktop) != 0) return WindowSize{};
    return {desktop.w, desktop.h};
}

std::vector<WindowSize> SdlWindow::resolutions() const {
    std::vector<WindowSize> sizes;
    const int display = window_ ? std::max(SDL_GetWindowDisplayIndex(window_), 0) : 0;
    // A failed count is negative, so the loop is skipped and the desktop size below becomes the
    // single entry. The list is therefore never empty.
    for (int i = 0, n = SDL_GetNumDisplayModes(display); i < n; ++i) {
        SDL_DisplayMode mode{};
        if (SDL_GetDisplayMode(display, i, &mode) != 0) continue;
        const WindowSize size{mode.w, mode.h};
        // Modes come largest first, one per refresh rate.
        if (sizes.empty() || sizes.back().width != size.width || sizes.back().height != size.height)
            sizes.push_back(size);
    }
    if (sizes.empty()) sizes.push_back(desktopSize());
    return sizes;
}

// A size passes if it fits inside the desktop or equals a listed mode. On a 1920x1080 desktop
// 1600x900 passes at once, while 2560x1440 passes only if the display lists that mode.
bool SdlWindow::canShow(WindowSize size) const {
    const WindowSize desktop = desktopSize();
    if (size.width <= desktop.width && size.height <= desktop.height) return true;
    const auto modes = resolutions();
    return std::any_of(modes.begin(), modes.end(), [&](const WindowSize& mode) {
        return mode.width == size.width && mode.height == size.height;
    });
}

WindowSize SdlWindow::showable(WindowSize size) const {
    if (canShow(size)) return size;
    const WindowSize desktop = desktopSize();
    Log::info("display: " + std::to_string(size.width) + "x" + std::to_string(size.height) +
              " cannot be shown on this screen; using the desktop size " +
              std::to_string(desktop.width) + "x" + std::to_string(desktop.height));
    return desktop;
}

// Does nothing unless mode_ is still Windowed, so going from Borderless to Fullscreen keeps the
// place saved earlier instead of storing the screen-filling one.
void SdlWindow::rememberWindowedPlace() {
    if (mode_ != WindowMode::Windowed) return;
    restoredSize_ = windowSize();
    restored_ = windowPosition();
}

// Undoes only what the current mode_ set up: the display switch for Fullscreen, the missing border
// for Borderless. setMode must call it before changing mode_.
void SdlWindow::leaveFullscreen() {
    if (mode_ == WindowMode::Fullscreen) SDL_SetWindowFullscreen(window_, 0);
    if (mode_ == WindowMode::Borderless) SDL_SetWindowBordered(window_, SDL_TRUE);
}

// Borderless over the whole display rather than SDL's desktop fullscreen: it works the same with
// or without a window manager (a desktop-fullscreen request is ignored without one, which left
// the picture drawn at the display's size into the small window).
void SdlWindow::coverDisplay() {
    // Bounds are in desktop coordinates, so a second screen to the right of a 1920-wide one starts
    // at x 1920, and the window covers the screen it is already on.
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window_), 0), &display) != 0) {
        Log::warning(std::string("fullscreen: no display bounds: ") + SDL_GetError());
        return;
    }
    SDL_SetWindowBordered(window_, SDL_FALSE);
    SDL_SetWindowPosition(window_, display.x, display.y);
    SDL_SetWindowSize(window_, display.w, display.h);
}

void SdlWindow::switchDisplayTo(WindowSize size) {
    // The zeros for pixel format and refresh rate leave both choices to SDL.
    SDL_DisplayMode wanted{0, size.width, size.height, 0, nullptr}, closest{};
    const int display = std::max(SDL_GetWindowDisplayIndex(window_), 0);
    // When no mode is big enough SDL returns null, and the window keeps the display mode it had.
    // The mode has to be set before the switch to fullscreen below, which uses it.
    if (SDL_GetClosestDisplayMode(display, &wanted, &closest))
        SDL_SetWindowDisplayMode(window_, &closest);
    SDL_SetWindowSize(window_, size.width, size.height);
    if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) != 0)
        Log::warning(std::string("fullscreen: ") + SDL_GetError());
}

void SdlWindow::setMode(WindowMode mode, WindowSize size) {
    if (!window_) return;
    // Borderless takes its size from the display, so checking the requested one would only log a
    // needless line.
    if (mode != WindowMode::Borderless) size = showable(size);
    // The order matters: the place is saved while the window still has it, and the old mode is
    // undone before the new one is applied.
    rememberWindowedPlace();
    leaveFullscreen();
    switch (mode) {
    case WindowMode::Windowed:
        // Back from filling the screen the window takes its old place; a new size keeps the
        // place it has.
        SDL_SetWindowSize(window_, size.width, size.height);
        // Here mode_ is still the mode being left, and restored_ was saved when the window last
        // stopped being Windowed.
        if (mode_ != WindowMode::Windowed) SDL_SetWindowPosition(window_, restored_.x, restored_.y);
        break;
    case WindowMode::Borderless:
        coverDisplay();
        break;
    case WindowMode::Fullscreen:
        switchDisplayTo(size);
        break;
    }
    if (mode != WindowMode::Windowed) SDL_RaiseWindow(window_);
    // Updated last, because the steps above all read it as the previous mode.
    mode_ = mode;
}

void SdlWindow::setFullscreen(bool on) {
    // Fullscreen counts as on as well as Borderless, so turning it on in either leaves the mode
    // alone.
    if (!window_ || on == fullscreen()) return;
    // Only the way back uses restoredSize_; Borderless ignores the size passed.
    setMode(on ? WindowMode::Borderless : WindowMode::Windowed, restoredSize_);
}

WindowPosition SdlWindow::windowPosition() const {
    WindowPosition at;
    if (window_) SDL_GetWindowPosition(window_, &at.x, &at.y);
    return at;
}

WindowSize SdlWindow::windowedSize() const {
    return mode_ == WindowMode::Windowed ? windowSize() : restoredSize_;
}

WindowPosition SdlWindow::windowedPosition() const {
    return mode_ == WindowMode::Windowed ? windowPosition() : restored_;
}

WindowSize SdlWindow::windowSize() const {
    WindowSize size{0, 0};
    if (window_) SDL_GetWindowSize(window_, &size.width, &size.height);
    return size;
}

// Events come first, so a resize taken in this frame already shapes the canvas the UI uses in it.
void SdlEventPump::beginFrame() {
    window_.pumpEvents();
    setUiCanvasSize(world_, window_.canvasSize());
}

// Counted in pixels, which on a high-DPI screen can be more than windowSize gives; readPixels
// needs this one.
WindowSize SdlWindow::drawableSize() const {
    WindowSize size{0, 0};
    if (window_) SDL_GL_GetDrawableSize(window_, &size.width, &size.height);
    return size;
}

void SdlWindow::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// Scales by the share of the window and turns y over, since SDL counts down from the top and the
// canvas up from the bottom. In an 800x600 window the point (200, 150) lands at 0.25 of the canvas
// width and 0.75 of its height.
Vec2 SdlWindow::toCanvas(float windowX, float windowY) const {
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    const Vec2 canvas = canvasSize();
    return {windowX / static_cast<float>(std::max(w, 1)) * canvas.x,
            (1.0f - windowY / static_cast<float>(std::max(h, 1))) * canvas.y};
}

// Another window has the keyboard: the pointer is the player's, never held by the game.
void SdlWindow::applyMouseMode() {
    const bool wanted = Input::relativeMouseMode() && focused_;
    // SDL is called only when the wanted state changes, not every frame.
    if (wanted == relativeMouse_) return;
    relativeMouse_ = wanted;
    SDL_SetRelativeMouseMode(relativeMouse_ ? SDL_TRUE : SDL_FALSE);
}

void SdlWindow::pumpEvents() {
    // Runs even without a window, so the input frame still moves on.
    Input::beginFrame();
    if (!window_) return;
    applyMouseMode();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        handleEvent(event);
    applyMouseMode(); // a focus change in this frame's events
    // After the events, so a pad that took over in this frame is the one that gets the rumble.
    gamepad_.playRumble();
}

void SdlWindow::handleWindowEvent(const SDL_Event& e) {
    if (e.window.event != SDL_WINDOWEVENT_FOCUS_GAINED &&
        e.window.event != SDL_WINDOWEVENT_FOCUS_LOST)
        return;
    const bool focused = e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
    // Drops a repeat of the state already held, so onFocusChanged fires only on a real change.
    // focused_ starts true, so a first gain is not reported.
    if (focused == focused_) return;
    focused_ = focused;
    if (onFocusChanged) onFocusChanged(focused);
}

void SdlWindow::handleEvent(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        closeRequested_ = true;
        break;
    case SDL_WINDOWEVENT:
        handleWindowEvent(e);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const bool down = e.type == SDL_KEYDOWN;
        // Holding a key makes SDL send repeats; without this test F11 would flip the mode again
        // and again. Both F11 and F12 still reach Input below like other keys.
        if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F11)
            setFullscreen(!fullscreen());
        if (down && !e.key.repeat && e.key.keysym.scancode == SDL_SCANCODE_F12)
            screenshotRequested_ = true;
        if (!e.key.repeat) Input::setKey(keyFromScancode(e.key.keysym.scancode), down);
        break;
    }
    case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID) break; // touches arrive as touches
        Input::setPointerPosition(
            toCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        // Negated so that moving the mouse up gives a positive y, matching the canvas.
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
        // SDL gives finger positions as shares from 0 to 1, so they are turned into window
        // coordinates first, the form toCanvas expects.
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
    // The empty 0 by 0 picture makes writePng report that there is nothing to save.
    if (!window_) return shot;
    const WindowSize size = drawableSize();
    shot.width = size.width;
    shot.height = size.height;
    // Four bytes a pixel: 1280x720 takes 3,686,400 bytes.
    shot.rgba.resize(static_cast<size_t>(size.width) * size.height * 4);
    // Framebuffer 0 is the window itself, and it stays bound afterwards, so later drawing to
    // another target must bind that again. Pack alignment 1 leaves no padding between rows, which
    // flipRows relies on.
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
