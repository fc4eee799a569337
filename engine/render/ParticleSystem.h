#pragma once
// Short-lived sprites: muzzle flashes, dust, blood, smoke. A burst is emitted on play, more at
// a steady rate while playing; each particle flies from the object's forward inside a cone and
// falls with gravity. The simulation is plain data, so it runs the same without a window.
#include <cstdint>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

enum class SimulationSpace { Local, World };

struct Particle {
    Vec3 position{0.0f}; // in the simulation space
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
    float size = 0.1f;
};

class ParticleSystem : public Component {
public:
    float duration = 1.0f; // one emission cycle, seconds
    bool looping = false;
    bool playOnEnable = true;
    int burstCount = 10;       // emitted at the start of each cycle
    float emissionRate = 0.0f; // per second while a cycle runs
    float startLifetime = 1.0f;
    float startSpeed = 5.0f;
    float startSize = 0.1f;
    Colour startColour;
    float gravityModifier = 0.0f; // times 9.81 m/s^2 downwards
    float spreadAngle = 25.0f;    // half-angle of the emission cone, degrees
    int maxParticles = 200;
    SimulationSpace simulationSpace = SimulationSpace::World;

    void play();
    void stop(bool clearParticles = false); // no more emission; live particles finish
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; } // into the current cycle
    const std::vector<Particle>& particles() const { return particles_; }

    // Advances emission and every particle by dt seconds (update() does this with game time).
    void simulate(float dt);

    void onEnable() override;
    void update() override;

private:
    void emitOne();
    void advanceParticles(float dt);
    float random01();

    std::vector<Particle> particles_;
    bool playing_ = false;
    float time_ = 0.0f;
    float emissionDebt_ = 0.0f;
    // Effects draw their own numbers so they never shift the game's seeded sequence.
    uint32_t randomState_ = 0;
};

} // namespace rl
