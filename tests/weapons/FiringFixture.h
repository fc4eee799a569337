#pragma once
// The weapon fixture with what shots need around them: the player on its own layer, the impact
// effects, the object pool's templates, the mission state the aim probe writes and the game's
// answers to the weapons' questions (who hears a shot, which kill ends the level, which
// characters count).
// The player stands at the origin looking along +z; targets are boxes placed ahead of it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WeaponFixture.h"
#include "content/weapons/WeaponBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/BreakableReceiver.h"
#include "fps/ImpactEffects.h"
#include "fps/ObjectPool.h"
#include "mission/LevelKillPrediction.h"
#include "npc/SoldiersHearShots.h"
#include "npc/SoldiersToKill.h"
#include "state/GameStateHandler.h"
#include "state/SharedTypes.h"

namespace rl::test {

struct FiringFixture : WeaponFixture {
    ImpactEffects* effects = nullptr;
    WeaponBehavior* gun = nullptr;

    FiringFixture() {
        Random::seed(11);
        Log::setStderrEnabled(false);
        kit.player->layer = GameLayer::Player;
        effects = world.createObject("ImpactEffects")->addComponent<ImpactEffects>();
        for (ImpactEffects::SurfaceLook& look : effects->surfaces)
            look.particles = 4;
        effects->markMesh = std::make_shared<Mesh>();
        effects->tracerMask = GameMask::NotThePlayer;
        kit.vitals->impactEffects = effects;
        fillWeaponPool(*kit.pool);
        world.createObject("GameStateHandler")->addComponent<GameStateHandler>();
        world.services.install<ShotAlarm, SoldiersHearShots>();
        world.services.install<CountedTargets, SoldiersToKill>();
        world.services.install<KillPrediction, LevelKillPrediction>();
    }
    ~FiringFixture() override { Log::setStderrEnabled(true); }

    // Empty hands and one loaded gun in the hands; `configure` runs before the mission starts.
    template <class Configure> WeaponBehavior& armGun(Configure configure) {
        addEmptyHands();
        gun = &addWeapon("Gun");
        gun->bulletMask = GameMask::NotThePlayer;
        gun->bulletsPerClip = 30;
        gun->bulletsToReload = 30;
        gun->bulletsLeft = 30;
        gun->maxAmmo = 90;
        gun->fireSnd = namedClip("shot");
        gun->noammoSnd = namedClip("click");
        configure(*gun);
        startMission();
        settle();
        return *gun;
    }
    WeaponBehavior& armGun() {
        return armGun([](WeaponBehavior&) {});
    }

    // A solid box in the way of the shots.
    GameObject* addBox(const char* name, const Vec3& centre, const Vec3& size, int layer = 0,
                       const char* tag = "Untagged") {
        GameObject* box = world.createObject(name);
        box->layer = layer;
        box->tag = tag;
        box->transform().setPosition(centre);
        box->addComponent<BoxCollider>()->setSize(size);
        PhysicsWorld::of(world).syncTransforms();
        return box;
    }
    BreakableReceiver* addBreakable(const char* name, const Vec3& centre, const Vec3& size,
                                    float hitPoints = 1000.0f) {
        auto* prop =
            addBox(name, centre, size, GameLayer::Breakable)->addComponent<BreakableReceiver>();
        prop->hitPoints = hitPoints;
        return prop;
    }

    // Holds the fire input for `frames` frames, then lets go for one.
    void pullTrigger(int frames = 1) {
        PlayerInput::setSignal(InputSignal::Fire, true);
        step(frames);
        PlayerInput::setSignal(InputSignal::Fire, false);
        step();
    }

    int shotsFired() const { return gun->bulletsPerClip - gun->bulletsLeft; }
    // How often the dry-trigger click played.
    int clicks() const {
        int n = 0;
        for (const auto& r : gun->otherfx->requests())
            n += r.clip && r.clip->name == "click";
        return n;
    }
    std::vector<Vec3> markPositions() {
        std::vector<Vec3> at;
        for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>())
            if (r->gameObject().name == "BulletMark") at.push_back(r->transform().position());
        return at;
    }
    int particlesOn(ImpactSurface surface) { return effects->emitter(surface).particleCount(); }
};

} // namespace rl::test
