/*
 * Turns the bot's wishes into player input: movement and signals go into PlayerInput as overrides,
 * the view turns through the player's look control, and screen buttons are found by name and
 * pressed. A held signal stays until it is set otherwise, while a tapped one is remembered in
 * tapped_ and released by the next beginFrame(), which therefore has to run before the new frame's
 * taps.
 */
#include "bot/BotHands.h"

#include <algorithm>
#include <cmath>

#include "bot/BotSenses.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "fps/LookControl.h"

namespace rl {

float angleOff(const PlayerParts& player, const Vec3& point) {
    // A missing eye gives the largest angle, so it cannot pass for being on target.
    if (!player.eye) return 180.0f;
    const Vec3 to = point - player.eye->position();
    if (glm::length(to) < 1e-4f) return 0.0f;
    const float cosine = glm::dot(player.eye->forward(), glm::normalize(to));
    return std::acos(std::clamp(cosine, -1.0f, 1.0f)) * math::Rad2Deg;
}

float BotHands::turnToward(const PlayerParts& player, const Vec3& point, float maxDegrees) const {
    if (!player.eye || !player.look) return 180.0f;
    const Vec3 from = player.eye->position();
    const Vec3 to = point - from;
    if (glm::length(to) < 1e-3f) return 0.0f;
    const Vec3 want = glm::normalize(to);
    const Vec3 now = player.eye->forward();
    const float off = angleOff(player, point);
    Vec3 next = want;
    if (off > maxDegrees) {
        Vec3 axis = glm::cross(now, want);
        // A point exactly behind gives no cross product; turning about the up axis still brings
        // the view round.
        if (glm::length(axis) < 1e-5f) axis = math::Up;
        next = math::angleAxis(maxDegrees, glm::normalize(axis)) * now;
    }
    // Only the direction matters here. From 90 degrees off at 6 a call, 84 remain.
    player.look->lookAt(from + next * 10.0f);
    return angleOff(player, point);
}

void BotHands::walkToward(const PlayerParts& player, const Vec3& point) {
    if (!player.player) return;
    const Transform& body = player.player->transform();
    Vec3 to = point - body.position();
    to.y = 0.0f;
    if (glm::length(to) < 1e-3f) return stand();
    to = glm::normalize(to);
    const Vec3 forward = math::projectOnPlane(body.forward(), math::Up);
    const Vec3 right = math::projectOnPlane(body.right(), math::Up);
    // x is the share to the body's right and y the share forward, so a point straight to the right
    // gives (1, 0).
    Vec2 axes{glm::dot(to, glm::normalize(right)), glm::dot(to, glm::normalize(forward))};
    if (glm::length(axes) > 1e-3f) axes = glm::normalize(axes);
    PlayerInput::setMoveOverride(axes);
}

void BotHands::stand() {
    PlayerInput::setMoveOverride(Vec2(0.0f));
}

void BotHands::hold(InputSignal signal, bool held) {
    PlayerInput::setSignal(signal, held);
}

void BotHands::tap(InputSignal signal) {
    PlayerInput::setSignal(signal, true);
    tapped_.push_back(signal);
}

bool BotHands::press(std::string_view button) const {
    Button* found = findPressableButton(world_, button);
    // Callers rely on false to try again in a later frame.
    if (!found) return false;
    found->press();
    return true;
}

bool BotHands::showing(std::string_view button) const {
    return findPressableButton(world_, button) != nullptr;
}

void BotHands::beginFrame() {
    for (InputSignal signal : tapped_)
        PlayerInput::setSignal(signal, false);
    tapped_.clear();
}

void BotHands::releaseAll() {
    PlayerInput::clearOverrides();
    // Forgotten too, so the next beginFrame() does not write to signals that were just cleared.
    tapped_.clear();
}

} // namespace rl
