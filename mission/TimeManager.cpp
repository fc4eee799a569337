#include "mission/TimeManager.h"

#include <algorithm>

#include "engine/core/World.h"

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

void TimeManager::update() {
    Clock& clock = world().clock;
    clock.timeScale += (1.0f / slowdownLength) * clock.unscaledDeltaTime;
    clock.timeScale = std::clamp(clock.timeScale, 0.0f, 1.0f);
    if (!wearingOff_ || clock.timeScale <= 0.0f) return;
    clock.fixedDeltaTime = Clock::NormalFixedDeltaTime * clock.timeScale;
    wearingOff_ = clock.timeScale < 1.0f;
}

} // namespace rl
