/*
 * Turns hits and shots into particles, sounds, marks and tracer streaks, all drawn from objects
 * that are reused. ImpactEffect() picks a surface by tag, and that surface's index then selects
 * the look, the emitter and the last sound frame. BulletMarks() fills a ring of marks and
 * afterwards takes over the oldest. BulletTracers() measures a streak's whole flight once, at the
 * shot; update() then advances, retires and redraws the streaks. An inactive line object is what
 * marks a tracer line as free.
 */
#include "fps/ImpactEffects.h"

#include <algorithm>
#include <string>

#include "engine/core/Drawing.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/BodyPartReceiver.h"
#include "fps/DamageReceiver.h"
#include "fps/PositionalAudio.h"

namespace rl {
namespace {

// The order must follow ImpactSurface, since slot() indexes this table with the enum's value.
constexpr const char* SurfaceNames[ImpactSurfaceCount] = {"Flesh", "Dirt", "Metal", "Wood",
                                                          "Water"};
// Marks sit just off the surface so they do not flicker into it.
constexpr float MarkLift = 0.005f;

size_t slot(ImpactSurface surface) {
    return static_cast<size_t>(surface);
}

} // namespace

ImpactSurface ImpactEffects::surfaceOf(const GameObject& object) {
    if (object.compareTag("Flesh") || object.compareTag("AnimalHit")) return ImpactSurface::Flesh;
    if (object.compareTag("Water")) return ImpactSurface::Water;
    if (object.compareTag("Metal")) return ImpactSurface::Metal;
    if (object.compareTag("Wood")) return ImpactSurface::Wood;
    return ImpactSurface::Dirt;
}

ParticleSystem& ImpactEffects::emitter(ImpactSurface surface) {
    Ref<ParticleSystem>& made = emitters_[slot(surface)];
    // The look is copied into the emitter only when it is made, so later changes to colour, speed,
    // size, lifetime or gravity do not reach an existing one. The particle count is read afresh at
    // each burst.
    if (ParticleSystem* there = made.get()) return *there;
    const SurfaceLook& look = surfaces[slot(surface)];
    // Made inactive, so its first enabling does not throw the default burst.
    GameObject* object = world().createObject(std::string("Impact") + SurfaceNames[slot(surface)],
                                              &transform(), false);
    auto* particles = object->addComponent<ParticleSystem>();
    particles->playOnEnable = false;
    // The emitter jumps from impact to impact; in world space the particles already in flight stay
    // behind where they were thrown.
    particles->simulationSpace = SimulationSpace::World;
    particles->startColour = look.colour;
    particles->startSpeed = look.speed;
    particles->startSize = look.size;
    particles->startLifetime = look.lifetime;
    particles->gravityModifier = look.gravity;
    particles->spreadAngle = 45.0f;
    // Leaves room for twelve full bursts at once, and never under 64: a look with 10 particles
    // gets 120, one with 4 gets 64.
    particles->maxParticles = std::max(64, look.particles * 12);
    object->setActive(true);
    made = particles;
    return *particles;
}

void ImpactEffects::ImpactEffect(Collider& hitCollider, const Vec3& point, bool /*npcAttack*/,
                                 bool melee, const Vec3& normal) {
    const ImpactSurface surface = surfaceOf(hitCollider.gameObject());
    if (!nothingDraws(world())) burst(surface, point, melee, normal); // only ever seen
    playSound(surface, point);
}

void ImpactEffects::burst(ImpactSurface surface, const Vec3& point, bool melee,
                          const Vec3& normal) {
    const SurfaceLook& look = surfaces[slot(surface)];
    ParticleSystem& particles = emitter(surface);
    Transform& at = particles.transform();
    at.setPosition(point);
    // A zero normal gives no direction, so the emitter keeps the one it had.
    if (glm::length(normal) > math::Epsilon) at.setForward(normal);
    // Halving is in whole numbers: 10 becomes 5, and a single particle would become 0 without the
    // floor of 1.
    particles.emit(melee ? std::max(1, look.particles / 2) : look.particles);
}

// Eight pellets striking the same ground in one frame make one sound, not eight.
void ImpactEffects::playSound(ImpactSurface surface, const Vec3& point) {
    const SurfaceLook& look = surfaces[slot(surface)];
    // Counted from one, because lastSoundFrame_ starts at zero and frame 0 would otherwise look as
    // if its sound had already played.
    const std::uint64_t frame = world().clock.frameCount + 1;
    if (!look.sound || lastSoundFrame_[slot(surface)] == frame) return;
    lastSoundFrame_[slot(surface)] = frame;
    PositionalAudio::PlayClipAt(world(), look.sound, point,
                                {look.volume, 1.0f, Random::range(0.92f, 1.08f), 1.0f, 150.0f},
                                "ImpactSound");
}

void ImpactEffects::BulletMarks(const RaycastHit& hit, bool melee) {
    if (melee || !markMesh || !hit.collider) return;
    GameObject& struck = hit.collider->gameObject();
    if (surfaceOf(struck) == ImpactSurface::Flesh) return;
    // Characters move their parts every frame and fall when they die: a mark on one would be
    // left hanging where the part was.
    if (struck.getComponentInParent<DamageReceiver>() || struck.getComponent<BodyPartReceiver>())
        return;
    GameObject& mark = nextMark();
    Transform& t = mark.transform();
    // A recycled mark may still hang on the part it struck last time, so it is detached before
    // being placed in world space.
    t.setParent(nullptr, false);
    const Vec3 normal = glm::length(hit.normal) > math::Epsilon ? hit.normal : -math::Forward;
    t.setPositionAndRotation(hit.point + normal * MarkLift, math::lookRotation(-normal));
    // A random roll about the facing axis keeps neighbouring marks from looking alike.
    t.rotate(math::Forward, Random::range(0.0f, 360.0f));
    // A mark on something that moves goes with the very part it struck.
    if (hit.rigidbody) t.setParent(&hit.collider->transform(), true);
    mark.setActive(true);
}

GameObject* ImpactEffects::makeMark() {
    GameObject* mark = world().createObject("BulletMark", nullptr, false);
    auto* renderer = mark->addComponent<MeshRenderer>();
    renderer->mesh = markMesh;
    renderer->material.colour = markColour;
    renderer->castShadows = false;
    return mark;
}

// Adds marks until maxMarks is reached (at least one), then walks the ring. With 64 marks the 65th
// shot reuses index 0, and the cursor wraps after index 63.
GameObject& ImpactEffects::nextMark() {
    if (marks_.size() < static_cast<size_t>(std::max(maxMarks, 1))) {
        GameObject* mark = makeMark();
        marks_.emplace_back(mark);
        return *mark;
    }
    nextMark_ %= marks_.size();
    Ref<GameObject>& oldest = marks_[nextMark_++];
    // A mark that went with a destroyed object is made again.
    if (!oldest) oldest = makeMark();
    return *oldest;
}

int ImpactEffects::markCount() const {
    return static_cast<int>(std::count_if(marks_.begin(), marks_.end(), [](const auto& mark) {
        return mark && mark->activeInHierarchy();
    }));
}

void ImpactEffects::BulletTracers(const Vec3& direction, const Vec3& start, float tracerDist,
                                  float swimTracerDist, bool /*isPlayer*/) {
    const Vec3 along = math::normalizeSafe(direction);
    if (along == Vec3(0.0f) || nothingDraws(world())) return; // a streak is only ever seen
    Ref<LineRenderer> line = freeTracerLine();
    if (!line) return;
    Tracer tracer;
    tracer.line = line;
    tracer.start = start;
    tracer.direction = along;
    tracer.visibleFrom = underWater ? swimTracerDist : tracerDist;
    const auto blocked = Physics::raycast(start, along, tracerRange, tracerMask);
    tracer.stopsAt = blocked ? blocked->distance : tracerRange;
    // Something nearer than the distance where the streak begins to show leaves nothing to draw: a
    // wall at 3 with visibleFrom at 5, say. The line was activated when it was taken, so it is
    // switched off again to free it.
    if (tracer.stopsAt <= tracer.visibleFrom) {
        line->gameObject().setActive(false);
        return;
    }
    tracers_.push_back(tracer);
    drawTracer(tracers_.back());
}

Ref<LineRenderer> ImpactEffects::freeTracerLine() {
    for (const Ref<LineRenderer>& line : tracerLines_)
        if (line && !line->gameObject().activeSelf()) {
            line->gameObject().setActive(true);
            return line;
        }
    // With the limit reached and no line idle, the shot simply goes without a streak.
    if (static_cast<int>(tracerLines_.size()) >= maxTracers) return nullptr;
    GameObject* object = world().createObject("Tracer", &transform());
    auto* line = object->addComponent<LineRenderer>();
    line->width = tracerWidth;
    line->colour = tracerColour;
    tracerLines_.emplace_back(line);
    return line;
}

void ImpactEffects::drawTracer(const Tracer& tracer) const {
    LineRenderer* line = tracer.line.get();
    if (!line) return;
    // The streak trails tracerLength behind its head and is cut at both ends. With visibleFrom 2,
    // length 6 and stopsAt 20, a travel of 10 draws 4 to 10, and 23 draws 17 to 20. Before the
    // head passes visibleFrom both points coincide.
    const float head = std::min(tracer.travelled, tracer.stopsAt);
    const float tail = std::max(tracer.visibleFrom, tracer.travelled - tracerLength);
    line->points = {tracer.start + tracer.direction * tail,
                    tracer.start + tracer.direction * std::max(head, tail)};
}

void ImpactEffects::update() {
    const float dt = world().clock.deltaTime;
    for (Tracer& tracer : tracers_)
        tracer.travelled += tracerSpeed * dt;
    std::erase_if(tracers_, [this](const Tracer& tracer) {
        // A streak is finished when its tail, not its head, reaches the obstacle, so it shrinks
        // into the surface. One whose line was destroyed is dropped too.
        const bool done = !tracer.line || tracer.travelled - tracerLength >= tracer.stopsAt;
        if (done && tracer.line) tracer.line->gameObject().setActive(false);
        return done;
    });
    for (const Tracer& tracer : tracers_)
        drawTracer(tracer);
}

} // namespace rl
