/*
 * Turns touches, and for sticks and buttons the free mouse too, into the player's movement, look
 * and held signals. At the start of a frame TouchControlSystem polls the enabled controls; each
 * asks its own HeldPointer where the pointer it follows is, and passes the result to PlayerInput.
 * PointerCapture switches the mouse to relative mode during play, and HeldPointer ignores the
 * mouse while that mode is on, so one click does not both look and press.
 */
#include "fps/TouchControls.h"

#include <optional>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayConditions.h"

namespace rl {
namespace {

bool inside(const UiRect::Box& box, Vec2 p) {
    return p.x >= box.min.x && p.x <= box.max.x && p.y >= box.min.y && p.y <= box.max.y;
}

// A time scale of zero counts as not playing, even with no briefing or pause shown.
bool playing(const World& world) {
    const PlayConditions& conditions = PlayConditions::of(world);
    return !conditions.briefingShown() && !conditions.paused() && world.clock.timeScale > 0.0f;
}

} // namespace

// A null `self` matches only where the hit test finds nothing, so sticks and look zones take
// presses on the bare view alone. With no UI system there is nothing to be covered by, and the
// press is accepted.
bool HeldPointer::onTop(const UiRect& rect, const Selectable* self, Vec2 point) const {
    const auto* ui = rect.world().system<UiEventSystem>();
    return !ui || ui->hit(point) == self;
}

std::optional<Vec2> HeldPointer::track(const UiRect& rect, const Selectable* self,
                                       bool takesMouse) {
    if (id_ && *id_ == Mouse) {
        if (Input::mouseHeld(MouseButton::Left) && !Input::relativeMouseMode())
            return Input::pointerPosition();
        // Released or captured, the mouse is let go, and control falls through so that a new press
        // can be taken in this same frame.
        id_.reset();
    } else if (id_) {
        // A touch that is no longer listed counts as released, just like one that ended or was
        // cancelled.
        const Touch* t = Input::touch(*id_);
        if (t && t->phase != TouchPhase::Ended && t->phase != TouchPhase::Canceled)
            return t->position;
        id_.reset();
    }
    // Laid out only when something was pressed: most frames nothing is.
    std::optional<UiRect::Box> box;
    const auto within = [&](Vec2 p) {
        if (!box) box = rect.canvasBox();
        return inside(*box, p);
    };
    // Touches are tried before the mouse, and only in the frame they begin, so a finger that
    // slides into the box from outside is not picked up.
    for (const Touch& t : Input::touches())
        if (t.phase == TouchPhase::Began && within(t.position) && onTop(rect, self, t.position)) {
            id_ = t.id;
            return t.position;
        }
    // The place of the press is tested, not the pointer's present position, which may have moved
    // on within the frame.
    const Vec2 pressedAt = Input::mousePressPosition(MouseButton::Left);
    if (takesMouse && Input::mousePressed(MouseButton::Left) && !Input::relativeMouseMode() &&
        within(pressedAt) && onTop(rect, self, pressedAt)) {
        // For a click already released, `id_` stays empty: this call still returns a position, but
        // held() is false and the next call starts afresh.
        if (Input::mouseHeld(MouseButton::Left)) id_ = Mouse;
        return pressedAt;
    }
    return std::nullopt;
}

TouchControlSystem& TouchControlSystem::of(World& world) {
    if (auto* system = world.system<TouchControlSystem>()) return *system;
    return *world.addSystem(std::make_unique<TouchControlSystem>(world));
}

void TouchControlSystem::beginFrame() {
    for (TouchStick* stick : world_.findObjectsOfType<TouchStick>())
        if (stick->isActiveAndEnabled()) stick->poll();
    for (TouchButton* button : world_.findObjectsOfType<TouchButton>())
        if (button->isActiveAndEnabled()) button->poll();
    for (TouchLookZone* zone : world_.findObjectsOfType<TouchLookZone>())
        if (zone->isActiveAndEnabled()) zone->poll();
}

void TouchStick::poll() {
    const UiRect* rect = gameObject().getComponent<UiRect>();
    if (!rect) return;
    // Starting from zero makes a released stick report no movement and recentres its knob.
    axes_ = Vec2(0.0f);
    if (auto point = pointer_.track(*rect, nullptr)) {
        const UiRect::Box box = rect->canvasBox();
        const Vec2 centre = (box.min + box.max) * 0.5f;
        const Vec2 radius = (box.max - box.min) * 0.5f;
        // Scales the offset by half the box: in a box 200 wide, 50 right of centre gives 0.5, and
        // 150 right is clamped to 1. The lower limit of 1 on the radius prevents division by zero
        // in an empty box.
        const Vec2 offset =
            glm::clamp((*point - centre) / glm::max(radius, Vec2(1.0f)), Vec2(-1.0f), Vec2(1.0f));
        if (glm::length(offset) > deadZone) axes_ = offset;
    }
    if (UiRect* k = knob.get()) {
        const UiRect::Box box = rect->canvasBox();
        // At full deflection the knob moves 0.35 of the box's size, so 70 in a box 200 wide.
        k->anchoredPosition = axes_ * (box.max - box.min) * 0.35f;
    }
    PlayerInput::setTouchMove(axes_);
}

// A disabled stick is not polled, so the zero has to be sent from here.
void TouchStick::onDisable() {
    axes_ = Vec2(0.0f);
    PlayerInput::setTouchMove(axes_);
}

void TouchButton::poll() {
    const UiRect* rect = gameObject().getComponent<UiRect>();
    const auto* self = gameObject().getComponent<Selectable>();
    PlayerInput::setTouchSignal(signal, rect && pointer_.track(*rect, self).has_value());
}

void TouchLookZone::poll() {
    const UiRect* rect = gameObject().getComponent<UiRect>();
    // Touches only: the mouse looks once the pointer is captured.
    const std::optional<Vec2> point =
        rect ? pointer_.track(*rect, nullptr, false) : std::optional<Vec2>{};
    Vec2 drag{0.0f};
    // A drag needs a previous position: the first frame after no touch gives zero, then moving
    // from x 100 to 112 gives 12.
    if (point && last_ && pointer_.held()) drag = *point - *last_;
    last_ = pointer_.held() ? point : std::nullopt;
    PlayerInput::setTouchLook(drag);
}

void TouchButton::onDisable() {
    PlayerInput::setTouchSignal(signal, false);
}

void ButtonKey::onEnable() {
    enabledFrame_ = world().clock.frameCount;
}

void ButtonKey::update() {
    const bool pressed = action != Action::Count
                             ? PlayerControls::of(world()).bindings.pressed(action)
                             : Input::keyPressed(key);
    if (!pressed || world().clock.frameCount == enabledFrame_) return;
    if (auto* button = gameObject().getComponent<Button>()) button->press();
}

void PointerCapture::update() {
    // Only a frame that follows one of play counts: the click or key that started play or
    // resumed it (the briefing's start button, RESUME) neither captures nor pauses again.
    const bool wasPlaying = playingLastFrame_;
    playingLastFrame_ = playing(world());
    if (PlayerControls::of(world()).bindings.pressed(Action::Pause) && playingLastFrame_ &&
        wasPlaying) {
        Input::setRelativeMouseMode(false);
        if (GameObject* game = world().find("GameController"))
            game->sendMessage("BtnClick", "btnPasue");
        // Makes the next frame count as the first of play, even if the pause has not taken effect
        // by then.
        playingLastFrame_ = false;
        return;
    }
    if (!playingLastFrame_) {
        if (Input::relativeMouseMode()) Input::setRelativeMouseMode(false);
        return;
    }
    if (!wasPlaying || Input::relativeMouseMode() || !Input::mousePressed(MouseButton::Left))
        return;
    // Only a press that hits no widget captures; without a UI system any press does.
    const auto* ui = world().system<UiEventSystem>();
    if (!ui || !ui->hit(Input::mousePressPosition(MouseButton::Left)))
        Input::setRelativeMouseMode(true);
}

void PointerCapture::onDisable() {
    Input::setRelativeMouseMode(false);
}

} // namespace rl
