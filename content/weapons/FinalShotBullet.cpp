/*
 * Nothing is made until the function returned by bulletTemplate runs; each run builds a bullet
 * with its own components and children. ArrowObject is the hub: it receives the flight values from
 * the header and pointers to the other parts. Those parts hang under the root, so they move with
 * the bullet, while the blood and dust are separate prefabs that ArrowObject holds.
 */
#include "content/weapons/FinalShotBullet.h"

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "fps/GameLayers.h"
#include "weapons/ArrowObject.h"
#include "weapons/Bullet.h"

namespace rl::finalShotBullet {
namespace {

constexpr Vec4 Copper = rgb(0.78f, 0.42f, 0.2f);
constexpr Vec4 Brass = rgb(0.85f, 0.68f, 0.3f);
constexpr float Calibre = 0.016f;
// The length matches the jacket mesh, which runs from z -0.03 to 0.045, so 0.075. Change both
// together.
const Vec3 BodySize{Calibre, Calibre, 0.075f};
// Behind the bullet and a little to its side, so the camera sees it against what it flies at:
// far at first, close once it is released.
const Vec3 CameraStart{0.4f, 0.15f, -1.2f};
const Vec3 CameraFollow{0.2f, 0.1f, -0.55f};

// A pointed copper jacket along +z.
MeshPtr bodyMesh() {
    return cachedMesh("FinalShotBulletBody", [] {
        MeshBuilder b;
        // The straight part and the nose meet at z 0.015. The nose narrows to 15% of the calibre,
        // about 0.0024, and is slightly brighter.
        b.beam({0, 0, -0.03f}, {0, 0, 0.015f}, Calibre, Calibre, Copper, 8);
        b.beam({0, 0, 0.015f}, {0, 0, 0.045f}, Calibre, Calibre * 0.15f, shade(Copper, 1.15f), 8);
        return std::move(b).build();
    });
}

// The brass base that falls away at the release.
MeshPtr backMesh() {
    return cachedMesh("FinalShotBulletBack", [] {
        MeshBuilder b;
        // Ends at z -0.03, exactly where the jacket begins, so no gap shows while the two are
        // together. It is a little wider than the jacket at the joint and wider still at the rear.
        b.beam({0, 0, -0.062f}, {0, 0, -0.03f}, Calibre * 1.15f, Calibre * 1.05f, Brass, 8);
        return std::move(b).build();
    });
}

GameObject* child(World& world, GameObject& parent, const char* name, const Vec3& at,
                  bool active = true) {
    GameObject* object = world.createObject(name, &parent.transform(), active);
    object->transform().setLocalPosition(at);
    return object;
}

GameObject* trail(World& world, GameObject& bullet, const char* name, float seconds, float width,
                  Colour colour, bool active) {
    // Starts at the rear end of the jacket, so the ribbon does not run through the body. Its
    // length is time multiplied by speed: 0.06 s at 125 units per second leaves 7.5 units.
    GameObject* object = child(world, bullet, name, {0, 0, -0.03f}, active);
    auto* ribbon = object->addComponent<TrailRenderer>();
    ribbon->time = seconds;
    ribbon->width = width;
    ribbon->colour = colour;
    ribbon->minVertexDistance = 0.05f;
    return object;
}

Prefab burst(const char* name, int count, float speed, float size, float lifetime, Colour colour,
             float gravity) {
    // The values are copied because the prefab outlives this call. For the name only the pointer
    // is copied, so pass a string literal or other text that lives as long as the prefab.
    return [=](World& world, const Spawn& spawn) {
        GameObject* effect = beginPrefab(world, spawn, name);
        auto* particles = effect->addComponent<ParticleSystem>();
        particles->burstCount = count;
        particles->startSpeed = speed;
        particles->startSize = size;
        particles->startLifetime = lifetime;
        particles->startColour = colour;
        particles->gravityModifier = gravity;
        particles->spreadAngle = 90.0f;
        return finishPrefab(effect);
    };
}

} // namespace

// The trails live on game time, so in slow motion they stretch out behind the bullet.
Prefab bulletTemplate() {
    return [](World& world, const Spawn& spawn) {
        GameObject* root = beginPrefab(world, spawn, "FinalShotBullet");
        auto* look = root->addComponent<MeshRenderer>();
        look->mesh = bodyMesh();
        look->castShadows = false;
        auto* box = root->addComponent<BoxCollider>();
        box->setSize(BodySize);
        box->setTrigger(true); // nothing may bend its path; it finds what it strikes itself
        auto* body = root->addComponent<Rigidbody>();
        body->setMass(0.01f);
        body->setUseGravity(false);
        root->addComponent<Bullet>();

        // Sits at the bullet's origin because the base mesh already carries its offset. Being an
        // object of its own, it can leave without touching the jacket.
        GameObject* back = child(world, *root, "BulletBack", Vec3(0.0f));
        auto* backLook = back->addComponent<MeshRenderer>();
        backLook->mesh = backMesh();
        backLook->castShadows = false;

        auto* bullet = root->addComponent<ArrowObject>();
        bullet->myRigidbody = body;
        bullet->myMeshRenderer = look;
        bullet->myBoxCol = box;
        bullet->force = Speed;
        bullet->damage = Damage;
        bullet->damageAdd = DrawnExtra;
        bullet->rayMask = GameMask::NotThePlayer;
        bullet->bulletBack = back;
        // The slow trail starts active and the fast one inactive, so a new bullet shows only the
        // first until they are switched.
        bullet->trail1 = trail(world, *root, "SlowTrail", 0.06f, 0.01f, {1, 1, 1, 0.5f}, true);
        bullet->trail2 =
            trail(world, *root, "FastTrail", 0.03f, 0.008f, {1.0f, 0.85f, 0.55f, 0.6f}, false);
        bullet->cameStartPos = child(world, *root, "CameraStart", CameraStart);
        bullet->cameFollowPos = child(world, *root, "CameraFollow", CameraFollow);
        bullet->bloodFx = burst("BloodSpray", 60, 3.0f, 0.12f, 0.9f, {0.6f, 0.03f, 0.02f, 1}, 0.6f);
        bullet->bulletparticle =
            burst("BulletDust", 12, 1.5f, 0.05f, 0.5f, {0.75f, 0.7f, 0.6f, 0.8f}, 0.2f);
        return finishPrefab(root);
    };
}

} // namespace rl::finalShotBullet
