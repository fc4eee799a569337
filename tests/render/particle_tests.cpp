/*
 * Checks how particle systems emit, move and die, without a window. Tests take a system from make,
 * set its fields, and start it with play, emit or by enabling it. Where time must pass they step
 * it by hand with simulate, except for one that lets the world's clock do it. Several counts of 10
 * rest on the component's default burst, so changing that default breaks them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

namespace rl {
namespace {

class ParticleTest : public ::testing::Test {
protected:
    // Set up while inactive, the way a prefab is, then enabled.
    ParticleSystem* make(bool playOnEnable = false,
                         const std::function<void(ParticleSystem&)>& setUp = {}) {
        // Created inactive, because on an active object the component could be enabled before
        // playOnEnable and setUp had been applied.
        GameObject* object = world.createObject("Effect", nullptr, false);
        auto* p = object->addComponent<ParticleSystem>();
        p->playOnEnable = playOnEnable;
        if (setUp) setUp(*p);
        // Enabling takes effect here: with playOnEnable set, the burst is already out when make
        // returns.
        object->setActive(true);
        return p;
    }
    World world;
};

TEST_F(ParticleTest, PlayEmitsTheBurstUpToTheCap) {
    struct Case {
        int burst, cap, want;
    } cases[] = {{10, 200, 10}, {50, 20, 20}, {0, 10, 0}};
    for (const Case& c : cases) {
        ParticleSystem* p = make();
        p->burstCount = c.burst;
        p->maxParticles = c.cap;
        p->play();
        EXPECT_EQ(p->particleCount(), c.want) << "burst " << c.burst << " cap " << c.cap;
        // Holds for the burst of 0 as well: a system that emitted nothing still counts as playing.
        EXPECT_TRUE(p->isPlaying());
    }
}

TEST_F(ParticleTest, PlaysOnEnableWhenAsked) {
    ParticleSystem* on = make(true);
    ParticleSystem* off = make(false);
    EXPECT_TRUE(on->isPlaying());
    EXPECT_EQ(on->particleCount(), on->burstCount);
    EXPECT_FALSE(off->isPlaying());
    EXPECT_EQ(off->particleCount(), 0);
}

TEST_F(ParticleTest, OneShotEndsAndItsParticlesDie) {
    ParticleSystem* p = make();
    p->duration = 0.5f;
    p->startLifetime = 1.0f;
    p->play();
    // Past the 0.5 s of emission but short of the 1 s lifetime; the next step brings the
    // particles' age to 1.1 s.
    p->simulate(0.6f);
    EXPECT_FALSE(p->isPlaying());
    EXPECT_EQ(p->particleCount(), 10) << "particles outlive the emission";
    EXPECT_TRUE(p->isAlive());
    p->simulate(0.5f);
    EXPECT_EQ(p->particleCount(), 0);
    EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, LoopingBurstsEveryCycleAndRateAddsBetween) {
    ParticleSystem* p = make();
    p->looping = true;
    p->duration = 1.0f;
    // Far longer than the run, so nothing dies and the count equals all that was emitted.
    p->startLifetime = 10.0f;
    p->burstCount = 5;
    p->emissionRate = 20.0f;
    p->play();
    // Each step is worth half a particle, 20 / 40, so the fraction must carry over from step to
    // step for the rate to yield 30.
    for (int i = 0; i < 60; ++i)
        p->simulate(1.0f / 40.0f); // 1.5 s
    // 5 at play, 5 when the second cycle starts, 20 per second for 1.5 s.
    EXPECT_EQ(p->particleCount(), 5 + 5 + 30);
    EXPECT_TRUE(p->isPlaying());
}

TEST_F(ParticleTest, GravityPullsParticlesDown) {
    ParticleSystem* p = make();
    p->startSpeed = 0.0f;
    p->gravityModifier = 1.0f;
    p->startLifetime = 5.0f;
    p->burstCount = 1;
    p->play();
    for (int i = 0; i < 100; ++i)
        p->simulate(0.01f);
    const Particle& particle = p->particles().front();
    EXPECT_NEAR(particle.velocity.y, -9.81f, 1e-3f);
    // Moving in steps of 0.01 s can miss the exact 4.905 m by about 0.05 m, hence the wider
    // tolerance.
    EXPECT_NEAR(particle.position.y, -0.5f * 9.81f, 0.1f);
}

TEST_F(ParticleTest, EmitsInsideTheConeAroundForward) {
    ParticleSystem* p = make();
    p->transform().setForward({1, 0, 0});
    p->spreadAngle = 20.0f;
    p->maxParticles = 500;
    p->emit(500);
    // The spread is measured from the axis to the side, so a value of 20 gives a cone 40 degrees
    // across.
    for (const Particle& particle : p->particles())
        EXPECT_LE(math::angle(particle.velocity, Vec3(1, 0, 0)), 20.0f + 1e-3f);
}

TEST_F(ParticleTest, WorldSpaceParticlesStayWhereTheyWereEmitted) {
    struct Case {
        SimulationSpace space;
        Vec3 want;
    } cases[] = {{SimulationSpace::World, {5, 0, 0}}, {SimulationSpace::Local, {0, 0, 0}}};
    for (const Case& c : cases) {
        ParticleSystem* p = make();
        p->simulationSpace = c.space;
        p->startSpeed = 0.0f;
        p->transform().setPosition({5, 0, 0});
        p->emit(1);
        // Moved after emission: the world-space particle stays at (5, 0, 0), while the local one
        // is stored relative to its emitter and still reads (0, 0, 0).
        p->transform().setPosition({-3, 0, 0});
        p->simulate(0.1f);
        EXPECT_LT(glm::distance(p->particles().front().position, c.want), 1e-4f);
    }
}

TEST_F(ParticleTest, RunsWithTheWorldClockWithoutAWindow) {
    ParticleSystem* p = make(true, [](ParticleSystem& s) {
        s.duration = 0.25f;
        s.startLifetime = 0.5f;
    });
    world.runFrames(15); // 0.25 s
    EXPECT_EQ(p->particleCount(), 10);
    // 45 frames make 0.75 s in all, past both the emission and the 0.5 s lifetime.
    world.runFrames(30);
    EXPECT_FALSE(p->isAlive());
}

TEST_F(ParticleTest, StopCanClearAtOnce) {
    ParticleSystem* p = make();
    p->play();
    // Without an argument, stop leaves the living particles alone.
    p->stop();
    EXPECT_EQ(p->particleCount(), 10);
    p->stop(true);
    EXPECT_EQ(p->particleCount(), 0);
}

} // namespace
} // namespace rl
