#pragma once
// The level's slow motion, which the final shot's bullet steps into while it flies. The mission
// owns the clock's slow-down and installs it on the world (content/Game.cpp); with none
// installed the bullet flies at normal speed.
namespace rl {

class SlowMotion {
public:
    virtual ~SlowMotion() = default;
    // The factor the next step slows the game to.
    virtual float slowdownFactor() const = 0;
    virtual void setSlowdownFactor(float factor) = 0;
    // Slows the game to the factor, the physics step with it.
    virtual void DoSlowmotionStep() = 0;
};

} // namespace rl
