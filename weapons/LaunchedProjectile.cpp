/*
 * Carries a pooled projectile from its launch to its return to the pool. Launch starts the flight,
 * each physics step casts a ray ahead and hands a hit to strike, and update shows the look late
 * and recycles the object once its lifetime or sticking time is over. The flags flying_ and
 * struck_ tell the phases apart; with both false, update and fixedUpdate do nothing.
 */
#include "weapons/LaunchedProjectile.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "fps/ImpactEffects.h"
#include "fps/ObjectPool.h"
#include "fps/PlayerVitals.h"
#include "weapons/ShotDamage.h"

namespace rl {

void LaunchedProjectile::Launch(const Vec3& direction, float weaponForce) {
    body_ = gameObject().getComponent<Rigidbody>();
    Rigidbody* body = body_.get();
    if (!body) return;
    body->setKinematic(false);
    body->setVelocity(math::normalizeSafe(direction) * (speed > 0.0f ? speed : weaponForce));
    launchedAt_ = world().clock.time;
    flying_ = true;
    struck_ = false;
    showLook(visibleDelay <= 0.0f);
}

void LaunchedProjectile::showLook(bool on) {
    for (MeshRenderer* look : gameObject().getComponentsInChildren<MeshRenderer>(true))
        look->setEnabled(on);
}

void LaunchedProjectile::fixedUpdate() {
    Rigidbody* body = body_.get();
    if (!flying_ || !body) return;
    const Vec3 velocity = body->velocity();
    // The ray covers just the coming step: at 60 units per second and a 0.02 second step it is 1.2
    // units long.
    const float reach = glm::length(velocity) * world().clock.fixedDeltaTime;
    if (reach <= 0.0f) return;
    if (const auto hit = Physics::raycast(body->position(), velocity, reach, hitMask)) strike(*hit);
}

void LaunchedProjectile::update() {
    const double now = world().clock.time;
    if (flying_ && visibleDelay > 0.0f && now >= launchedAt_ + visibleDelay) showLook(true);
    const bool spent =
        flying_ ? now >= launchedAt_ + lifetime : struck_ && now >= struckAt_ + stickSeconds;
    if (!spent) return;
    // Both flags fall before recycling so the pooled object stays idle until the next Launch, and
    // it is unparented because strike may have hung it on the struck part.
    flying_ = struck_ = false;
    transform().setParent(nullptr, true);
    ObjectPool::recycle(gameObject());
}

void LaunchedProjectile::strike(const RaycastHit& hit) {
    flying_ = false;
    struck_ = true;
    struckAt_ = world().clock.time;
    showLook(true);
    Rigidbody& body = *body_;
    // Read before the velocity is zeroed, because the damage below needs the flight direction.
    const Vec3 direction = math::normalizeSafe(body.velocity());
    body.setVelocity(Vec3(0.0f));
    body.setKinematic(true);
    transform().setPosition(hit.point);
    // Into what it struck, so it moves with that part (an arm, not the whole body).
    if (Transform* struck = hit.collider ? &hit.collider->transform() : hit.transform)
        transform().setParent(struck, true);
    const PlayerShot shot{damage + damageAddAmt, direction, attackerPosition, attacker.get()};
    if (hit.collider && damageStruckObject(hit.collider->gameObject(), shot))
        if (PlayerVitals* v = vitals.get()) v->UpdateHitTime();
    showImpact(hit);
    // Without a sticking time it is recycled here, after the damage and the effects have used the
    // hit.
    if (stickSeconds <= 0.0f) {
        struck_ = false;
        transform().setParent(nullptr, true);
        ObjectPool::recycle(gameObject());
    }
}

void LaunchedProjectile::showImpact(const RaycastHit& hit) const {
    ImpactEffects* fx = effects.get();
    if (!fx || !hit.collider) return;
    fx->ImpactEffect(*hit.collider, hit.point, false, false, hit.normal);
    if (!hit.collider->isTrigger()) fx->BulletMarks(hit, false);
}

} // namespace rl
