/*
 * Keeps the player's hit points, the step from alive to dead, and bullet time. A hit runs through
 * ApplyDamage in a fixed order: points drop, an observer may hear of near death, damaged is
 * raised, and below DeathBelow die sets dead_ and raises died. Once dead_ is set, healing and
 * damage do nothing.
 */
#include "fps/PlayerVitals.h"

#include <algorithm>

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "fps/PlayConditions.h"
#include "fps/PlayerInput.h"
#include "fps/SightsControl.h"
#include "fps/VitalsObserver.h"

namespace rl {

void PlayerVitals::start() {
    if (VitalsObserver* observer = world().services.find<VitalsObserver>())
        observer->vitalsStarted();
}

void PlayerVitals::HealPlayer(float amount) {
    if (dead_ || amount <= 0.0f) return;
    hitPoints = std::min(maximumHitPoints, hitPoints + amount);
}

void PlayerVitals::ApplyDamage(float damage, Transform* attacker) {
    if (dead_ || damage <= 0.0f) return;
    hitPoints -= damage;
    // Tested on every hit, not just on crossing the limit: a hit from 35 to 30 reports, and so
    // does the next one.
    if (hitPoints <= nearToDieHitPoints)
        if (VitalsObserver* observer = world().services.find<VitalsObserver>())
            observer->nearToDie();
    // Raised before the death check, so during a fatal hit listeners still see isDead() as false.
    damaged.raise(damage, attacker);
    if (hitPoints < DeathBelow) die();
}

void PlayerVitals::die() {
    // Set before the event, so damage or healing from a died handler returns early.
    dead_ = true;
    died.raise();
}

void PlayerVitals::UpdateHitTime() {
    lastHitTime = static_cast<float>(world().clock.time);
}

void PlayerVitals::StartBulletTime(float seconds) {
    startSequence("BulletTime", bulletTime(seconds));
}

Sequence PlayerVitals::bulletTime(float seconds) {
    world().clock.timeScale = bulletTimeScale;
    // Waits in real time, since a wait on the slowed clock would stretch: at 0.35, two seconds
    // would last about 5.7.
    co_await waitRealtime(seconds);
    // A pause meanwhile owns the time scale.
    if (world().clock.timeScale > 0.0f) world().clock.timeScale = 1.0f;
}

void PlayerVitals::registerValues() {
    FieldTable<PlayerVitals>()
        .field("hitPoints", &PlayerVitals::hitPoints)
        .field("maximumHitPoints", &PlayerVitals::maximumHitPoints)
        .field("zoomed", &PlayerVitals::zoomed)
        .field("showAmmo", &PlayerVitals::showAmmo)
        .computed("dead", [](PlayerVitals& v) { return v.isDead(); })
        .registerAs("PlayerVitals");
}

void PlayerVitals::update() {
    // While the player is held, zoomed keeps its last value.
    if (PlayConditions::of(world()).playerHeld()) return;
    zoomed = input && input->zoomHold && !(sights && sights->reloading);
}

} // namespace rl
