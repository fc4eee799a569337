/*
 * Lowers the world's time scale in one step and raises it again a little on each update, setting
 * the physics step along with it. TimeManagerSlowMotion forwards to the TimeManager it finds in
 * the current world.
 */
#include "mission/TimeManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "state/ReportMissing.h"

namespace rl {

void TimeManager::onCreate() {
    expose("DoSlowmotionStep", [this] { DoSlowmotionStep(); });
}

void TimeManager::DoSlowmotionStep() {
    Clock& clock = world().clock;
    clock.timeScale = slowdownFactor;
    clock.fixedDeltaTime = Clock::NormalFixedDeltaTime * clock.timeScale;
    wearingOff_ = true;
}

// A pause while the slow-down wears off holds it where it is.
void TimeManager::update() {
    Clock& clock = world().clock;
    // Without the flag, a time scale set elsewhere would be pulled back to 1.
    if (!wearingOff_ || clock.timeScale <= 0.0f) return;
    // Unscaled time keeps the recovery from being slowed by its own effect. With a length of 2, a
    // 0.02 second frame adds 0.01, so rising from 0.05 to 1 takes 1.9 seconds.
    clock.timeScale += (1.0f / slowdownLength) * clock.unscaledDeltaTime;
    clock.timeScale = std::clamp(clock.timeScale, 0.0f, 1.0f);
    clock.fixedDeltaTime = Clock::NormalFixedDeltaTime * clock.timeScale;
    wearingOff_ = clock.timeScale < 1.0f;
}

namespace {

TimeManager* levelTimeManager() {
    TimeManager* manager = World::current().findObjectOfType<TimeManager>();
    if (!manager) reportMissing("TimeManager");
    return manager;
}

} // namespace

// Without a manager the factor reads as 1, which is normal speed.
float TimeManagerSlowMotion::slowdownFactor() const {
    const TimeManager* manager = levelTimeManager();
    return manager ? manager->slowdownFactor : 1.0f;
}

void TimeManagerSlowMotion::setSlowdownFactor(float factor) {
    if (TimeManager* manager = levelTimeManager()) manager->slowdownFactor = factor;
}

void TimeManagerSlowMotion::DoSlowmotionStep() {
    if (TimeManager* manager = levelTimeManager()) manager->DoSlowmotionStep();
}

} // namespace rl
