#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace rl {

namespace {
int currentLevel = 1;
}

int QualitySettings::level() {
    return currentLevel;
}

void QualitySettings::setLevel(int level) {
    currentLevel = std::clamp(level, Lowest, Highest);
}

QualityPreset QualitySettings::preset(int level) {
    switch (std::clamp(level, Lowest, Highest)) {
    // Each step is one a player sees: coarse, short shadows, a short haze-capped view and a thin
    // landscape at the bottom; crisp shadows, the whole valley and smooth edges at the top.
    case 0:
        return {512, 1, 25.0f, 160.0f, 0.4f, false, 60.0f, 1.0f, 3.0f};
    case 1:
        return {1024, 4, 40.0f, 300.0f, 1.0f, true, 110.0f, 1.0f, 1.5f};
    default:
        return {2048, 9, 90.0f, 900.0f, 1.0f, true, 900.0f, 1.5f, 1.0f};
    }
}

} // namespace rl
