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
    case 0:
        return {512, 1, 40.0f, 250.0f, 0.5f, false};
    case 1:
        return {1024, 4, 60.0f, 500.0f, 1.0f, true};
    default:
        return {2048, 9, 80.0f, 900.0f, 1.0f, true};
    }
}

} // namespace rl
