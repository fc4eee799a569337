#pragma once
// Slow motion that wears off: a step down to slowdownFactor, then back to normal speed over
// slowdownLength real seconds. The physics step shrinks and grows with the time scale, so the
// physics keeps its pace in real time and is back to its normal step with normal speed. Only
// its own slow-down wears off: a pause, or a time scale others chose, is left alone.
#include "engine/core/Component.h"
#include "weapons/SlowMotion.h"

namespace rl {

class TimeManager : public Component {
public:
    float slowdownFactor = 0.05f;
    float slowdownLength = 2.0f;

    void onCreate() override;
    void update() override;
    void DoSlowmotionStep();

private:
    bool wearingOff_ = false;
};

// The final shot's slow motion: the world's TimeManager.
class TimeManagerSlowMotion final : public SlowMotion {
public:
    float slowdownFactor() const override;
    void setSlowdownFactor(float factor) override;
    void DoSlowmotionStep() override;
};

} // namespace rl
