/*
 * Keeps one shared input state that the setters write and the queries read. beginFrame() has to
 * run before a frame's events are fed in: it wipes the pressed and released edges, the movement
 * sums and the finished touches, while held buttons, axes and the pointer carry over. Queries made
 * after the events then see what changed in this frame. Nothing here locks, so setters and queries
 * must not run at the same time on different threads.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <utility>

namespace rl {

namespace {

// Held state plus this frame's edges for a fixed set of buttons.
template <class Id, size_t N = static_cast<size_t>(Id::Count)> struct ButtonSet {
    // A button that goes down and up within one frame has both edges set and held false, so a
    // quick tap is still seen.
    std::array<bool, N> held{}, pressed{}, released{};

    // Clamped so that an id past the end cannot index outside the arrays.
    static size_t index(Id id) { return std::min(static_cast<size_t>(id), N - 1); }
    void set(Id id, bool down) {
        const size_t i = index(id);
        // Repeated reports of the same state, such as key repeat, make no new edge.
        if (held[i] == down) return;
        held[i] = down;
        (down ? pressed : released)[i] = true;
    }
    void clearEdges() {
        pressed.fill(false);
        released.fill(false);
    }
    // Raises no released edges: the buttons just stop being held.
    void clearAll() {
        held.fill(false);
        clearEdges();
    }
};

struct State {
    ButtonSet<Key> keys;
    ButtonSet<MouseButton> mouse;
    ButtonSet<GamepadButton> pad;
    std::array<float, static_cast<size_t>(GamepadAxis::Count)> axes{};
    Vec2 mouseDelta{0.0f};
    float scroll = 0.0f;
    Vec2 pointer{0.0f};
    // Where the pointer was when each mouse button last went down and up: a click happens
    // there, even if later events of the same frame move the pointer.
    std::array<Vec2, static_cast<size_t>(MouseButton::Count)> pressedAt{}, releasedAt{};
    // Whether relative mouse mode was on when each button last went down.
    std::array<bool, static_cast<size_t>(MouseButton::Count)> pressedCaptured{};
    std::vector<Touch> touches;
    bool gamepad = false;
    bool relativeMouse = false;
    std::optional<Input::Rumble> rumble;
};

// Created on the first call, so it can be used during static initialisation too.
State& state() {
    static State s;
    return s;
}

bool isFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

bool Input::keyHeld(Key key) {
    return state().keys.held[ButtonSet<Key>::index(key)];
}
bool Input::keyPressed(Key key) {
    return state().keys.pressed[ButtonSet<Key>::index(key)];
}
bool Input::keyReleased(Key key) {
    return state().keys.released[ButtonSet<Key>::index(key)];
}
bool Input::anyKeyPressed() {
    const auto& p = state().keys.pressed;
    return std::find(p.begin(), p.end(), true) != p.end();
}

bool Input::mouseHeld(MouseButton b) {
    return state().mouse.held[ButtonSet<MouseButton>::index(b)];
}
bool Input::mousePressed(MouseButton b) {
    return state().mouse.pressed[ButtonSet<MouseButton>::index(b)];
}
bool Input::mouseReleased(MouseButton b) {
    return state().mouse.released[ButtonSet<MouseButton>::index(b)];
}
Vec2 Input::mouseDelta() {
    return state().mouseDelta;
}
float Input::scrollDelta() {
    return state().scroll;
}
Vec2 Input::pointerPosition() {
    return state().pointer;
}

const std::vector<Touch>& Input::touches() {
    return state().touches;
}
// The pointer refers into the live list; a setTouch() that adds a touch, beginFrame() or reset()
// can invalidate it.
const Touch* Input::touch(int id) {
    for (const Touch& t : state().touches)
        if (t.id == id) return &t;
    return nullptr;
}

bool Input::gamepadConnected() {
    return state().gamepad;
}
float Input::gamepadAxis(GamepadAxis axis) {
    const size_t i = static_cast<size_t>(axis);
    // An axis out of range reads as 0.
    return i < state().axes.size() ? state().axes[i] : 0.0f;
}
bool Input::gamepadHeld(GamepadButton b) {
    return state().pad.held[ButtonSet<GamepadButton>::index(b)];
}
bool Input::gamepadPressed(GamepadButton b) {
    return state().pad.pressed[ButtonSet<GamepadButton>::index(b)];
}

bool Input::relativeMouseMode() {
    return state().relativeMouse;
}
void Input::setRelativeMouseMode(bool on) {
    state().relativeMouse = on;
}

// Requests made before the next takeRumble() merge by taking the larger of each value: low 0.2,
// high 0.8, 0.1 s with low 0.5, high 0.3, 0.4 s gives 0.5, 0.8 and 0.4 s.
void Input::requestRumble(const Rumble& rumble) {
    std::optional<Rumble>& pending = state().rumble;
    if (!pending) {
        pending = rumble;
        return;
    }
    pending->low = std::max(pending->low, rumble.low);
    pending->high = std::max(pending->high, rumble.high);
    pending->seconds = std::max(pending->seconds, rumble.seconds);
}

// Empties the slot, so a request is handed out once. beginFrame() does not clear it, so it waits
// until taken.
std::optional<Input::Rumble> Input::takeRumble() {
    return std::exchange(state().rumble, std::nullopt);
}

void Input::beginFrame() {
    State& s = state();
    s.keys.clearEdges();
    s.mouse.clearEdges();
    s.pad.clearEdges();
    s.mouseDelta = Vec2(0.0f);
    s.scroll = 0.0f;
    // Finished touches stay listed until here, which lets the game see their last phase for a
    // frame.
    std::erase_if(s.touches, [](const Touch& t) { return isFinished(t.phase); });
    for (Touch& t : s.touches) {
        // Assumed at rest until setTouch() reports otherwise.
        t.phase = TouchPhase::Stationary;
        t.delta = Vec2(0.0f);
    }
}

void Input::reset() {
    const bool relative = state().relativeMouse;
    // Held buttons vanish without a released edge.
    state() = State{};
    state().relativeMouse = relative; // a mode the game chose, not a pressed input
}

void Input::setKey(Key key, bool down) {
    if (key != Key::Unknown) state().keys.set(key, down);
}
void Input::setMouseButton(MouseButton b, bool down) {
    State& s = state();
    s.mouse.set(b, down);
    // Count is no real button and would index past the position arrays.
    if (b == MouseButton::Count) return;
    (down ? s.pressedAt : s.releasedAt)[static_cast<size_t>(b)] = s.pointer;
    // Recorded at the press only, so changing the mode while the button is down does not alter the
    // answer.
    if (down) s.pressedCaptured[static_cast<size_t>(b)] = s.relativeMouse;
}

bool Input::mousePressWasCaptured(MouseButton b) {
    return b != MouseButton::Count && state().pressedCaptured[static_cast<size_t>(b)];
}

Vec2 Input::mousePressPosition(MouseButton b) {
    return b == MouseButton::Count ? Vec2(0.0f) : state().pressedAt[static_cast<size_t>(b)];
}

Vec2 Input::mouseReleasePosition(MouseButton b) {
    return b == MouseButton::Count ? Vec2(0.0f) : state().releasedAt[static_cast<size_t>(b)];
}
void Input::addMouseDelta(Vec2 delta) {
    state().mouseDelta += delta;
}
void Input::addScroll(float notches) {
    state().scroll += notches;
}
// Must be called before the button event it belongs to, because setMouseButton() stores the
// current pointer.
void Input::setPointerPosition(Vec2 position) {
    state().pointer = position;
}

void Input::setTouch(int id, Vec2 position, TouchPhase phase) {
    auto& touches = state().touches;
    auto it =
        std::find_if(touches.begin(), touches.end(), [&](const Touch& t) { return t.id == id; });
    if (it == touches.end()) {
        // An end for an unknown id has nothing to finish. Any other phase starts the touch as
        // Began.
        if (isFinished(phase)) return;
        touches.push_back({id, position, Vec2(0.0f), TouchPhase::Began});
        return;
    }
    // Sums the moves of a frame: going from 10 to 14 and then to 20 leaves a delta of 10.
    it->delta += position - it->position;
    it->position = position;
    // A touch that began this frame stays Began until the next frame sees it move.
    if (it->phase != TouchPhase::Began || isFinished(phase)) it->phase = phase;
}

void Input::setGamepadConnected(bool connected) {
    State& s = state();
    s.gamepad = connected;
    if (!connected) {
        // No further events would release these buttons or centre the axes, so they would
        // otherwise stay stuck.
        s.pad.clearAll();
        s.axes.fill(0.0f);
    }
}
void Input::setGamepadAxis(GamepadAxis axis, float value) {
    const size_t i = static_cast<size_t>(axis);
    if (i < state().axes.size()) state().axes[i] = value;
}
void Input::setGamepadButton(GamepadButton b, bool down) {
    state().pad.set(b, down);
}

} // namespace rl
