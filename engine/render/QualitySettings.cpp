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
    // Each step is one a player sees: coarse, short hard-edged shadows, a short haze-capped view,
    // a thin landscape and blocky far figures at the bottom; soft shadows far out, the whole
    // valley and smooth edges at the top. Four blended shadow taps look as soft as nine on
    // these flat faces at less than half the cost.
    case 0:
        return {512, 1, 25.0f, 160.0f, 0.4f, false, 60.0f, 1.0f, 4.0f};
    case 1:
        return {1024, 4, 40.0f, 300.0f, 1.0f, true, 110.0f, 1.0f, 1.5f};
    default:
        return {2048, 4, 90.0f, 900.0f, 1.0f, true, 900.0f, 1.25f, 1.0f};
    }
}

} // namespace rl
