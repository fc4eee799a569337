/*
 * Keeps an arrow turned toward the last attacker. indicatorArrow() stores the attacker and starts
 * the timed showing, while update() works out the angle anew each frame, so the arrow follows when
 * either side moves.
 */
#include "mission/IndicatorDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "state/WorldInstance.h"

namespace rl {

IndicatorDamage* IndicatorDamage::instance() {
    return WorldInstance<IndicatorDamage>::getOrFirst();
}

void IndicatorDamage::onCreate() {
    WorldInstance<IndicatorDamage>::claim(*this);
}

void IndicatorDamage::onDestroy() {
    WorldInstance<IndicatorDamage>::release(*this);
}

void IndicatorDamage::indicatorArrow(Transform& attacker) {
    otherTransform = attacker;
    startSequence("ShowArrow", showArrow()); // an earlier one still hides the arrow at its end
}

Sequence IndicatorDamage::showArrow() {
    // The frame's wait lets update() turn the arrow to the new attacker before it appears.
    co_await nextFrame();
    if (indicator) indicator->setActive(true);
    co_await wait(ShowSeconds);
    if (indicator) indicator->setActive(false);
}

void IndicatorDamage::update() {
    Transform* attacker = otherTransform.get();
    if (!attacker || !player) return;
    const Vec3 direction = useDirection ? attacker->forward()
                                        : glm::normalize(player->position() - attacker->position());
    angle = GetHitAngle(*player, direction);
    // A positive turn about z runs counter-clockwise, while angle is positive to the right, hence
    // the minus.
    if (indicator) indicator->transform().setLocalEulerAngles({0.0f, 0.0f, -angle});
}

float IndicatorDamage::GetHitAngle(const Transform& player, const Vec3& incomingDir) {
    const Vec3 toAttacker{-incomingDir.x, 0.0f, -incomingDir.z};
    const Vec3 facing = player.forward() - glm::dot(player.forward(), math::Up) * math::Up;
    const float lengths = glm::length(facing) * glm::length(toAttacker);
    float degrees = 0.0f;
    if (lengths >= 1e-15f) {
        // Rounding can push the quotient just past 1, where acos gives NaN.
        const float cosine = std::clamp(glm::dot(facing, toAttacker) / lengths, -1.0f, 1.0f);
        degrees = glm::degrees(std::acos(cosine));
    }
    // acos gives no side, so the cross product decides: facing (0,0,1) with the attacker toward
    // (1,0,0) gives an upward cross product and +90.
    return glm::dot(math::Up, glm::cross(facing, toAttacker)) >= 0.0f ? degrees : -degrees;
}

} // namespace rl
