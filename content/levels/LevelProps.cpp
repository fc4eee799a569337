/*
 * Builds the moving and triggered parts of a level out of its parsed data. Waves and helicopters
 * are created inactive and handed to the ReleaseOnPlay's held list, while drop zones, explosion
 * points and particle effects are active at once. A drop zone carries a paratrooper template,
 * which builds a rig with a sleeping soldier under it and gives the ParachuteController the parts
 * it needs to wake him. Markers come from the LevelSite, so positions follow the level's terrain
 * layout and the objects live under its root.
 */
#include "content/levels/LevelProps.h"

#include <memory>
#include <string>

#include "content/characters/Characters.h"
#include "content/levels/LevelSite.h"
#include "content/levels/ReleaseOnPlay.h"
#include "content/meshes/LevelPropMeshes.h"
#include "content/meshes/PropMeshes.h"
#include "content/scenes/SceneParts.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/DamageReceiver.h"
#include "fps/NpcWeapon.h"
#include "fps/ObjectPool.h"
#include "fps/WaveSpawner.h"
#include "mission/HeliGenObj.h"
#include "mission/ParachuteController.h"
#include "npc/AI.h"
#include "npc/WalkHandle.h"
#include "props/ParticlesEffectNearToPlayer.h"
#include "props/RandomExplosion.h"

namespace rl {
namespace {

// With linear drag the sinking speed settles at gravity / drag: 9.81 / 2.5 is about 3.9 m/s.
// Raising the drag slows the descent.
constexpr float TrooperSinkDrag = 2.5f;  // a canopy's drag: the trooper sinks at about 4 m/s
constexpr float TrooperAboveRig = 0.35f; // the trooper hangs clear of the rig's landing box
// The helicopter's box reaches 1.3 m below its origin, so a helicopter passing at the drop place's
// height has 1.7 m between that box and the rig's origin.
constexpr float DropBelowHelicopter = 3.0f;

BoxCollider* addBox(GameObject& object, const Vec3& size, const Vec3& centre, bool trigger) {
    auto* box = object.addComponent<BoxCollider>();
    box->setSize(size);
    box->setCenter(centre);
    box->setTrigger(trigger);
    return box;
}

std::vector<Prefab> templatesOf(const std::vector<CharacterData>& characters, Environment biome) {
    std::vector<Prefab> prefabs;
    for (const CharacterData& c : characters)
        prefabs.push_back(characterTemplate(c, biome));
    return prefabs;
}

// The emitter is a child object so that it can be offset and aimed without turning the holder's
// mesh. It is silent until told to play; a caller that wants it to start by itself sets
// playOnEnable again.
ParticleSystem* addBurst(GameObject& holder, const char* name, const Vec3& at,
                         const Vec3& direction) {
    GameObject* emitter = holder.world().createObject(name, &holder.transform());
    emitter->transform().setLocalPosition(at);
    // The up hint is Z because the bursts here point straight up or down; a Y hint would be
    // parallel to them and leave the rotation undefined.
    emitter->transform().setRotation(math::lookRotation(direction, {0, 0, 1}));
    auto* particles = emitter->addComponent<ParticleSystem>();
    particles->playOnEnable = false;
    return particles;
}

// ---- paratroopers ----

GameObject* buildParatrooper(World& world, const Spawn& spawn, const CharacterData& trooper,
                             Environment biome) {
    GameObject* rig = beginPrefab(world, spawn, "ParatrooperRig");
    // The box stands on the rig's origin and is 0.3 m high, so the trooper, hung at 0.35 m, starts
    // 0.05 m above its top.
    BoxCollider* landing = addBox(*rig, {0.6f, 0.3f, 0.6f}, {0, 0.15f, 0}, false);
    auto* body = rig->addComponent<Rigidbody>();
    body->setMass(90.0f);
    body->setDrag(TrooperSinkDrag);
    // Without this a touch on the landing box could tip the rig over, and the canopy and soldier
    // with it.
    body->setFreezeRotation(true);
    GameObject* canopy = world.createObject("Parachute", &rig->transform());
    addMeshRenderer(*canopy, parachuteMesh());
    GameObject* soldier = spawnCharacter(
        world, {&rig->transform(), spawn.position + Vec3(0, TrooperAboveRig, 0), spawn.rotation},
        trooper, biome);
    // The controller is given the very components that are switched off below, so it can reach
    // them at landing without searching the soldier.
    auto* controller = rig->addComponent<ParachuteController>();
    controller->rigidBody = body;
    controller->collider = landing;
    controller->parachute = canopy;
    // spawnCharacter may give no soldier; the canopy then comes down alone and the soldier links
    // stay unset.
    if (soldier) {
        controller->Enemy = soldier;
        controller->agent = soldier->getComponent<NavAgent>();
        controller->ai = soldier->getComponent<AI>();
        controller->characterDamage = soldier->getComponent<DamageReceiver>();
        controller->npcAttack = soldier->getComponent<NpcWeapon>();
        // Asleep under the canopy until it lands.
        for (Component* part : {static_cast<Component*>(controller->agent.get()),
                                static_cast<Component*>(controller->ai.get()),
                                static_cast<Component*>(controller->characterDamage.get()),
                                static_cast<Component*>(controller->npcAttack.get())})
            if (part) part->setEnabled(false);
    }
    return finishPrefab(rig);
}

// ---- helicopters ----

GameObject* buildHelicopter(const LevelSite& site, const HelicopterData& data, size_t index) {
    // The index keeps the names of helicopters and their route points apart. The route needs at
    // least one point, since the helicopter is created at the first.
    const std::string name = "Helicopter" + std::to_string(index);
    GameObject* heli = site.marker(name, data.route.front());
    // Switched off before its components are added; addHelicopters puts it in the release's held
    // list.
    heli->setActive(false);
    heli->tag = "heli";
    addMeshRenderer(*heli, helicopterMesh());
    // The box is 10 m long and centred 2.5 m back, so it spans z from -7.5 to 2.5; the tail rotor
    // at -7.9 lies just outside it.
    addBox(*heli, {2.2f, 2.6f, 10.0f}, {0, 0, -2.5f}, false);
    // Kinematic: the body has a place in the physics world, but gravity and collisions do not move
    // it off its route.
    heli->addComponent<Rigidbody>()->setKinematic(true);
    GameObject* mainRotor = site.world.createObject("MainRotor", &heli->transform());
    mainRotor->transform().setLocalPosition({0, HelicopterRotorHeight, 0});
    addMeshRenderer(*mainRotor, mainRotorMesh());
    GameObject* tailRotor = site.world.createObject("TailRotor", &heli->transform());
    tailRotor->transform().setLocalPosition({0.25f, 1.3f, -7.9f});
    addMeshRenderer(*tailRotor, tailRotorMesh());
    auto* walker = heli->addComponent<WalkHandle>();
    walker->patrolWalkSpeed = data.speed;
    walker->uperFan = &mainRotor->transform();
    walker->backFan = &tailRotor->transform();
    // The points are made under the level's root, not under the helicopter; as its children they
    // would move along with it and it could not reach them.
    for (size_t k = 0; k < data.route.size(); ++k)
        walker->patrolPoints.push_back(
            &site.marker(name + "Point" + std::to_string(k), data.route[k])->transform());
    return heli;
}

// A drop is two markers: a trigger zone at the drop place, reaching 7 m to each side and 5 m up
// and down, and a release point beneath it where the troopers appear.
void addDrop(const LevelSite& site, const DropData& drop, const std::string& name) {
    GameObject* zone = site.marker(name, drop.place);
    addBox(*zone, {14, 10, 14}, Vec3(0.0f), true);
    // A copy is lowered, so the zone itself stays at the height given in the level file.
    Place below = drop.place;
    below.aboveGround -= DropBelowHelicopter;
    GameObject* at = site.marker(name + "Release", below);
    zone->addComponent<HeliGenObj>()->ObjectActive.push_back(
        {paratrooperTemplate(drop.templates, site.biome()), at, drop.count});
}

// ---- player-set-off effects ----

struct EffectLook {
    MeshPtr mesh;
    // Relative to the effect's object, as is the sense of the burst's offset in addBurst.
    Vec3 emitterAt;
    Vec3 direction;
    Colour colour;
    int count;
    // Positive gravity pulls the particles down and negative gravity lifts them: snow falls at
    // 0.25 while dust drifts up at -0.03.
    float speed, spread, gravity, lifetime, size;
};

// Birds leave the switch and use the last return, which also serves as the answer for a value
// outside the enum. There is no default case, so a compiler that checks switches can point out a
// new kind.
EffectLook effectLook(ParticleEffectKind kind, Environment biome) {
    switch (kind) {
    case ParticleEffectKind::SnowFall:
        return {propMesh(PropKind::Pine, biome),
                {0, 4.5f, 0},
                {0, -1, 0},
                {0.96f, 0.97f, 1, 0.9f},
                70,
                1.0f,
                70.0f,
                0.25f,
                2.2f,
                0.08f};
    case ParticleEffectKind::Dust:
        return {propMesh(PropKind::Rock, biome),
                {0, 0.3f, 0},
                {0, 1, 0},
                {0.8f, 0.7f, 0.52f, 0.7f},
                40,
                1.6f,
                85.0f,
                -0.03f,
                2.5f,
                0.35f};
    case ParticleEffectKind::Birds:
        break;
    }
    return {bushMesh(biome), {0, 1.0f, 0}, {0, 1, 0}, {0.12f, 0.1f, 0.1f, 1}, 14, 6.0f, 50.0f,
            -0.15f,          2.5f,         0.14f};
}

void addParticleEffect(const LevelSite& site, const ParticleEffectData& data, size_t index) {
    const EffectLook look = effectLook(data.kind, site.biome());
    GameObject* effect = site.marker("ParticleEffect" + std::to_string(index), data.place);
    MeshRenderer* renderer = addMeshRenderer(*effect, look.mesh);
    // The pine gets a solid trunk, a capsule from the ground to 5 m. The rock and the bush get
    // just the trigger box below, so they do not block the way.
    if (data.kind == ParticleEffectKind::SnowFall) {
        auto* trunk = effect->addComponent<CapsuleCollider>();
        trunk->setRadius(0.3f);
        trunk->setHeight(5.0f);
        trunk->setCenter({0, 2.5f, 0});
    }
    // The trigger is a square around the radius: a radius of 4 makes a box 8 m wide, whose corners
    // are about 5.7 m from the centre.
    addBox(*effect, {data.radius * 2, 3, data.radius * 2}, {0, 1.5f, 0}, true);
    ParticleSystem* particles = addBurst(*effect, "Particles", look.emitterAt, look.direction);
    particles->startColour = look.colour;
    particles->burstCount = look.count;
    particles->startSpeed = look.speed;
    particles->spreadAngle = look.spread;
    particles->gravityModifier = look.gravity;
    particles->startLifetime = look.lifetime;
    particles->startSize = look.size;
    auto* trigger = effect->addComponent<ParticlesEffectNearToPlayer>();
    trigger->particleSystemComponent = particles;
    trigger->rendererComponent = renderer;
}

} // namespace

Prefab paratrooperTemplate(std::vector<CharacterData> templates, Environment biome) {
    // The counter is held by pointer so that copies of the returned prefab go on with the same
    // turn, and so that the lambda can advance it without being mutable. Each call of this
    // function starts a new count.
    auto turn = std::make_shared<size_t>(0);
    return [templates = std::move(templates), biome, turn](World& world, const Spawn& spawn) {
        // With two templates the drops use 0, 1, 0, 1 and so on. The list must not be empty,
        // because its size is the divisor.
        const CharacterData& trooper = templates[(*turn)++ % templates.size()];
        return buildParatrooper(world, spawn, trooper, biome);
    };
}

Prefab battleExplosionTemplate() {
    return [](World& world, const Spawn& spawn) {
        GameObject* blast = beginPrefab(world, spawn, "BattleExplosion");
        ParticleSystem* fire = addBurst(*blast, "Fire", Vec3(0.0f), math::Up);
        // addBurst leaves emitters silent; the explosion has to go off as soon as it appears, so
        // both of its emitters are switched back on.
        fire->playOnEnable = true;
        fire->burstCount = 80;
        fire->startSpeed = 11.0f;
        fire->startSize = 0.7f;
        fire->startLifetime = 0.8f;
        fire->spreadAngle = 70.0f;
        fire->gravityModifier = 0.4f;
        fire->startColour = {1.0f, 0.5f, 0.12f, 1.0f};
        ParticleSystem* smoke = addBurst(*blast, "Smoke", {0, 0.5f, 0}, math::Up);
        smoke->playOnEnable = true;
        smoke->burstCount = 40;
        smoke->startSpeed = 3.0f;
        smoke->startSize = 1.4f;
        smoke->startLifetime = 2.5f;
        smoke->spreadAngle = 35.0f;
        smoke->gravityModifier = -0.05f;
        smoke->startColour = {0.25f, 0.23f, 0.22f, 0.8f};
        auto* bang = blast->addComponent<AudioSource>();
        bang->clip = sounds::explosion();
        bang->playOnAwake = true;
        bang->spatialBlend = 1.0f;
        bang->minDistance = 10.0f;
        bang->maxDistance = 400.0f;
        // The smoke lives longest, 2.5 s, so three seconds let it fade before the object goes. A
        // longer smoke lifetime needs a longer delay here.
        world.destroy(blast, 3.0f); // burnt out; the pool makes the next one afresh
        return finishPrefab(blast);
    };
}

// Each wave becomes an inactive holder with a spawner. A wave needs at least one point: the first
// places the holder and is also used as a spawn point.
void addWaves(const LevelSite& site, const std::vector<WaveData>& waves, ReleaseOnPlay& release) {
    for (size_t i = 0; i < waves.size(); ++i) {
        const WaveData& data = waves[i];
        const std::string name = "Wave" + std::to_string(i);
        GameObject* holder = site.marker(name, data.points.front());
        // Off before the spawner is added, so that spawning waits for the release.
        holder->setActive(false);
        auto* spawner = holder->addComponent<WaveSpawner>();
        spawner->npcTemplates = templatesOf(data.templates, site.biome());
        for (size_t k = 0; k < data.points.size(); ++k)
            spawner->spawnPoints.emplace_back(
                site.marker(name + "Point" + std::to_string(k), data.points[k]));
        spawner->npcsPerWave = data.perWave;
        spawner->waveInterval = data.interval;
        spawner->maxWaves = data.waves;
        spawner->huntPlayer = data.huntPlayer;
        release.held.emplace_back(holder);
        // Set inside the loop, so a level with helicopters but no waves leaves the warning as it
        // was.
        release.warnOfWave = true;
    }
}

// Only the helicopters are held back; their drop zones are active from the start. A zone is named
// after both indices, as in Helicopter1Drop0.
void addHelicopters(const LevelSite& site, const std::vector<HelicopterData>& helicopters,
                    ReleaseOnPlay& release) {
    for (size_t i = 0; i < helicopters.size(); ++i) {
        release.held.emplace_back(buildHelicopter(site, helicopters[i], i));
        for (size_t d = 0; d < helicopters[i].drops.size(); ++d)
            addDrop(site, helicopters[i].drops[d],
                    "Helicopter" + std::to_string(i) + "Drop" + std::to_string(d));
    }
}

void addRandomExplosions(const LevelSite& site, const std::vector<Place>& points) {
    if (points.empty()) return;
    // The points below are made even when the world has no pool; the template is then simply not
    // registered.
    if (ObjectPool* pool = site.world.findObjectOfType<ObjectPool>()) {
        auto& slots = pool->templates;
        // Index N needs N + 1 slots. Growing the list leaves any slots in between empty and keeps
        // the templates already there.
        if (slots.size() <= RandomExplosion::PoolIndex)
            slots.resize(RandomExplosion::PoolIndex + 1);
        // A template already in the slot is kept, so calling this again does not replace it.
        if (!slots[RandomExplosion::PoolIndex])
            slots[RandomExplosion::PoolIndex] = battleExplosionTemplate();
    }
    GameObject* holder = site.world.createObject("RandomExplosions", &site.root.transform());
    auto* explosions = holder->addComponent<RandomExplosion>();
    for (size_t k = 0; k < points.size(); ++k)
        explosions->minPo.emplace_back(
            &site.marker("ExplosionPoint" + std::to_string(k), points[k], holder)->transform());
}

void addParticleEffects(const LevelSite& site, const std::vector<ParticleEffectData>& effects) {
    for (size_t i = 0; i < effects.size(); ++i)
        addParticleEffect(site, effects[i], i);
}

} // namespace rl
