#pragma once
// Game time. Scaled time stretches with the time scale and stands still at 0; unscaled time
// follows the real frame time. A frame's time is clamped to maxFrameTime.
#include <cstdint>

namespace rl {

struct Clock {
    static constexpr float NormalFixedDeltaTime = 0.02f;

    float timeScale = 1.0f;
    float fixedDeltaTime = NormalFixedDeltaTime; // of scaled time
    float maxFrameTime = 0.1f;

    float deltaTime = 0.0f; // scaled; the fixed step inside fixed updates
    float unscaledDeltaTime = 0.0f;
    double time = 0.0; // scaled seconds since start
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double sceneLoadTime = 0.0; // scaled time at the last single scene load
    uint64_t frameCount = 0;
    bool inFixedStep = false;

    float timeSinceSceneLoad() const { return static_cast<float>(time - sceneLoadTime); }
};

} // namespace rl
