#include "mission/IndicatorDamage.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace rl {
namespace {
Ref<IndicatorDamage> g_globalRefrence;
}

IndicatorDamage* IndicatorDamage::instance() {
    if (!g_globalRefrence)
        g_globalRefrence = World::current().findObjectOfType<IndicatorDamage>(true);
    return g_globalRefrence.get();
}

void IndicatorDamage::onCreate() {
    if (!g_globalRefrence) g_globalRefrence = this;
}

void IndicatorDamage::onDestroy() {
    if (g_globalRefrence.get() == this) g_globalRefrence.reset();
}

void IndicatorDamage::indicatorArrow(Transform& attacker) {
    otherTransform = attacker;
    startSequence("ShowArrow", showArrow()); // an earlier one still hides the arrow at its end
}

Sequence IndicatorDamage::showArrow() {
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
    if (indicator) indicator->transform().setLocalEulerAngles({0.0f, 0.0f, -angle});
}

float IndicatorDamage::GetHitAngle(const Transform& player, const Vec3& incomingDir) {
    const Vec3 toAttacker{-incomingDir.x, 0.0f, -incomingDir.z};
    const Vec3 facing = player.forward() - glm::dot(player.forward(), math::Up) * math::Up;
    const float lengths = glm::length(facing) * glm::length(toAttacker);
    float degrees = 0.0f;
    if (lengths >= 1e-15f) {
        const float cosine = std::clamp(glm::dot(facing, toAttacker) / lengths, -1.0f, 1.0f);
        degrees = glm::degrees(std::acos(cosine));
    }
    return glm::dot(math::Up, glm::cross(facing, toAttacker)) >= 0.0f ? degrees : -degrees;
}

} // namespace rl
