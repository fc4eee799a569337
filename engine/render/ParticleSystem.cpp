/*
 * Emits particles and moves them on by time steps. Each update passes the game clock's step to
 * simulate(), which first ages and moves the live particles and then, while playing, emits what is
 * due and ends or restarts the cycle. Bursts and steady emission both go through emit(), which
 * drops what would exceed maxParticles.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace rl {

namespace {
constexpr float Gravity = 9.81f;
uint32_t nextSeed = 0x9e3779b9u;
} // namespace

void ParticleSystem::onEnable() {
    if (playOnEnable) play();
}

void ParticleSystem::update() {
    simulate(world().clock.deltaTime);
}

void ParticleSystem::play() {
    playing_ = true;
    time_ = 0.0f;
    emissionDebt_ = 0.0f;
    emit(burstCount);
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    if (clearParticles) clear();
}

void ParticleSystem::clear() {
    particles_.clear();
}

void ParticleSystem::emit(int count) {
    for (int i = 0; i < count && particleCount() < maxParticles; ++i)
        emitOne();
}

void ParticleSystem::simulate(float dt) {
    if (dt <= 0.0f) return;
    // Before emission, so new particles start at age zero where they were emitted.
    advanceParticles(dt);
    if (!playing_) return;
    time_ += dt;
    emissionDebt_ += emissionRate * dt;
    // The fraction carries over: at 30 a second and steps of 0.02 s, the debt is 0.6, then 1.2,
    // which emits one and keeps 0.2.
    const int due = static_cast<int>(emissionDebt_);
    emissionDebt_ -= static_cast<float>(due);
    emit(due);
    if (time_ < duration) return;
    if (looping) {
        // Keeps the overshoot so cycles don't drift; the lower limit avoids fmod by zero.
        time_ = std::fmod(time_, std::max(duration, 1e-3f));
        emit(burstCount);
    } else {
        playing_ = false;
    }
}

void ParticleSystem::advanceParticles(float dt) {
    const Vec3 fall(0.0f, -Gravity * gravityModifier * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
}

void ParticleSystem::emitOne() {
    // A direction inside the cone around +z: uniform in angle, uniform around the axis.
    const float tilt = spreadAngle * math::Deg2Rad * random01();
    const float around = 2.0f * math::Pi * random01();
    Vec3 direction(std::sin(tilt) * std::cos(around), std::sin(tilt) * std::sin(around),
                   std::cos(tilt));
    Particle p;
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.size = startSize;
    if (simulationSpace == SimulationSpace::World) {
        const Transform& t = transform();
        p.position = t.position();
        direction = t.rotation() * direction;
    }
    p.velocity = direction * startSpeed;
    particles_.push_back(p);
}

float ParticleSystem::random01() {
    // Seeded on first use. Xorshift never leaves zero, so the seed's lowest bit is set.
    if (randomState_ == 0) randomState_ = (nextSeed += 0x6d2b79f5u) | 1u;
    // xorshift32
    randomState_ ^= randomState_ << 13;
    randomState_ ^= randomState_ >> 17;
    randomState_ ^= randomState_ << 5;
    // The top 24 bits fit a float exactly, so the result stays below 1.
    return static_cast<float>(randomState_ >> 8) / static_cast<float>(1u << 24);
}

} // namespace rl
