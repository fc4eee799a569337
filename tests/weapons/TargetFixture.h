#pragma once
// The firing fixture with soldiers to aim at: one stands straight ahead at a distance, facing
// the player, and the view turns onto one of its body parts.
#include "FiringFixture.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelData.h"
#include "fps/BodyPartReceiver.h"
#include "fps/DamageReceiver.h"

namespace rl::test {

struct TargetFixture : FiringFixture {
    TargetFixture() { buildNpcManager(world); }

    DamageReceiver* soldierAt(float distance, float hitPoints, bool counted = true, float x = 0) {
        CharacterData data;
        data.kind = CharacterKind::Soldier;
        data.place = {x, distance, 0.0f};
        data.place.heading = 180.0f;
        data.isThisAnimalToKill = counted;
        data.hitPoints = hitPoints;
        GameObject* soldier = spawnCharacter(
            world, {nullptr, {x, 0, distance}, math::euler(0, 180, 0)}, data, Environment::GREEN);
        PhysicsWorld::of(world).syncTransforms();
        return soldier->getComponent<DamageReceiver>();
    }
    static BodyPartReceiver* part(DamageReceiver& soldier, BodyPart which) {
        for (auto* p : soldier.gameObject().getComponentsInChildren<BodyPartReceiver>())
            if (p->bodyPart == which) return p;
        return nullptr;
    }
    // Turns the view to the middle of a collider and lets the weapon take one frame.
    void aimAt(const GameObject& target) {
        const auto* box = target.getComponent<BoxCollider>();
        const Vec3 centre = target.transform().transformPoint(box ? box->center() : Vec3(0.0f));
        Transform& eye = kit.camera->transform();
        eye.setRotation(math::lookRotation(centre - eye.position()));
        step();
    }
};

} // namespace rl::test
