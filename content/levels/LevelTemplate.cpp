/*
 * Turns a parsed level into a prefab that builds the whole mission, and supplies the templates and
 * camera effects that missions share. LevelBuilder works in a fixed order: it chooses the terrain
 * layout, opens the root, sets up the site that places things, then fills the LevelController and
 * adds characters, pickups and arrivals before closing the prefab. A level that failed to parse
 * becomes a prefab that reports its error and returns to the main menu. The later functions fill
 * the TemplatesContainer and SceneObjectsContainer with items, the planted bomb and particle
 * effects.
 */
#include "content/levels/LevelTemplate.h"

#include <optional>

#include "content/ContentErrors.h"
#include "content/TerrainCache.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelProps.h"
#include "content/levels/LevelSite.h"
#include "content/levels/LevelTexts.h"
#include "content/levels/ReleaseOnPlay.h"
#include "content/meshes/ItemMeshes.h"
#include "content/meshes/MeshBuilder.h"
#include "content/meshes/PropMeshes.h"
#include "content/meshes/SoldierMeshes.h"
#include "content/scenes/SceneParts.h"
#include "content/sounds/Sounds.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/GameLayers.h"
#include "fps/WaypointSet.h"
#include "mission/C4controller.h"
#include "mission/CloneTemplate.h"
#include "mission/LevelController.h"
#include "mission/MovedToPointFinished.h"
#include "mission/NextPointAfterKills.h"
#include "mission/TargetPlace.h"
#include "npc/AI.h"
#include "npc/AIGroup.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"

namespace rl {
namespace {

MeshPtr barrelMesh() {
    // Built on the first call and shared by the barrels after that, so the mesh must not be
    // changed through one of them.
    static const MeshPtr mesh = [] {
        MeshBuilder b("Barrel");
        const Vec4 red{0.55f, 0.14f, 0.1f, 1}, band{0.25f, 0.25f, 0.27f, 1};
        b.prism(10, 0.4f, 0.4f, 1.1f, red);
        // The bands are 2 cm wider in radius than the barrel, which keeps their sides from
        // flickering against its own.
        for (float y : {0.2f, 0.85f})
            b.prism(10, 0.42f, 0.42f, 0.06f, band, place({0, y, 0}));
        return std::make_shared<Mesh>(std::move(b).build());
    }();
    return mesh;
}

// Builds one level and is then thrown away. The methods share root_ and site_, which are empty
// until build() sets them, so none of the private ones that place things may run before that.
class LevelBuilder {
public:
    // The level data is kept by reference and must outlive the builder; levelTemplate's closure
    // holds it during the build.
    LevelBuilder(World& world, const LevelData& data)
        : world_(world), data_(data),
          biome_(data.environmentType), layout_{data.environmentType, data.layout} {}

    GameObject* build(const Spawn& spawn) {
        // The terrain scene the level loads builds this layout of its ground.
        chooseTerrainLayout(world_, layout_);
        root_ = beginPrefab(world_, spawn, "Level");
        // The site needs the root, hence the optional that is filled here. Every marker() and
        // position() below goes through it.
        site_.emplace(world_, *root_, layout_);
        auto* level = root_->addComponent<LevelController>();
        level->environmentType = data_.environmentType;
        level->remainingTimeForLevel = data_.remainingTimeForLevel;
        level->animalsTokill = data_.animalsTokill;
        level->animalsToKillWithHeadShoot = data_.animalsToKillWithHeadShoot;
        level->animalsToKillWithHeartShoot = data_.animalsToKillWithHeartShoot;
        level->timeToComplete = data_.timeToComplete;
        level->navmeshAgentSpeed = data_.navmeshAgentSpeed;
        level->enemiesToKillsFirstPart = data_.enemiesToKillsFirstPart;
        // The controller receives text keys, not the texts themselves; the level number is passed
        // along with the wording to make them.
        const LevelTextKeys texts =
            addLevelTexts(world_, data_.number, data_.objectiveText, data_.objectiveDescription);
        level->objectiveText = texts.objective;
        level->objectiveDescription = texts.description;
        level->playerPosition = marker("PlayerStart", data_.playerPosition);
        level->objectiveCameraPositionToStart =
            marker("BriefingCameraStart", data_.objectiveCameraPositionToStart);
        level->objectiveCamerasTargetTransform =
            marker("BriefingTarget", data_.objectiveCamerasTargetTransform);
        // This marker is used again below: when the level has a second part it also gets the
        // arrival trigger.
        level->targetPositionToMove = marker("NextPoint", data_.targetPositionToMove);
        // Bombs are added in file order, so a bomb's position in this list equals the id given to
        // its TargetPlace.
        for (size_t i = 0; i < data_.timeBombs.size(); ++i)
            level->timeBombs.push_back(bombPoint(data_.timeBombs[i], i));
        GameObject* characters = world_.createObject("Characters", &root_->transform());
        // A character enters the controller's list when it was created and has an AI. One without
        // an AI still stands in the level but is not listed.
        for (size_t i = 0; i < data_.characters.size(); ++i)
            if (GameObject* o = character(*characters, data_.characters[i], i))
                if (AI* soldier = o->getComponent<AI>())
                    level->animalsInThisLevel.emplace_back(soldier);
        for (size_t i = 0; i < data_.spawnGroups.size(); ++i)
            spawnGroup(data_.spawnGroups[i], i);
        // The kind is cast straight to ItemType, so the two enums must keep matching values; a
        // change to one has to be made in the other.
        for (const PickupData& pickup : data_.pickups)
            instantiate(itemTemplate(static_cast<ItemType>(pickup.kind)),
                        {&root_->transform(), position(pickup.place),
                         math::euler(0, pickup.place.heading, 0)});
        // With a first-part count of zero the next part's characters are not built, even if the
        // data lists some.
        if (data_.enemiesToKillsFirstPart > 0) walkToNextPart(*level->targetPositionToMove);
        addArrivals();
        addRandomExplosions(*site_, data_.randomExplosions);
        addParticleEffects(*site_, data_.particleEffects);
        return finishPrefab(root_);
    }

private:
    // Waves and helicopters wait for the briefing to end.
    void addArrivals() {
        // Without waves or helicopters there is nothing to hold, so the root gets no release
        // component.
        if (data_.waves.empty() && data_.helicopters.empty()) return;
        auto* release = root_->addComponent<ReleaseOnPlay>();
        // Waves and helicopters share one component, so a single release lets both go.
        addWaves(*site_, data_.waves, *release);
        addHelicopters(*site_, data_.helicopters, *release);
    }

    // A soldier without a chosen look takes the one of its place in the list, so neighbours
    // differ.
    GameObject* character(GameObject& holder, const CharacterData& c, size_t index) {
        const std::string name = "Character" + std::to_string(index);
        CharacterData placed = c;
        // The remainder wraps round the looks: with four of them, character 5 would take look 1. A
        // look chosen in the file is left alone, and the change is made on a copy because the
        // level data is const.
        if (!placed.look) placed.look = static_cast<int>(index % SoldierLooks);
        CharacterLinks links;
        // The flight point and the route are made just for characters that have them; otherwise
        // the link keeps its default.
        if (c.fleeTo) links.fleeTo = marker(name + "FlightPoint", *c.fleeTo);
        if (!c.route.empty()) links.route = site_->route(name + "Route", c.route);
        const Spawn spawn{&holder.transform(), position(c.place),
                          math::euler(0, c.place.heading, 0)};
        return spawnCharacter(world_, spawn, placed, biome_, links);
    }
    // The group gets ready-made prefabs instead of characters, and they share one route. Unlike
    // character(), this gives a template without a look no look of its own.
    void spawnGroup(const SpawnGroupData& data, size_t index) {
        const std::string name = "SpawnGroup" + std::to_string(index);
        GameObject* o = marker(name, data.place);
        auto* group = o->addComponent<AIGroup>();
        group->m_GroupRadius = data.radius;
        group->m_MaxCount = data.maxCount;
        group->m_SpawnInterval = data.interval;
        group->maxObjectsToInstantiate = data.maxObjects;
        group->instantiateOnFacingPlayerFlag = data.spawnWhileWatched;
        for (const CharacterData& t : data.templates)
            group->m_Templates.push_back(characterTemplate(t, biome_));
        // An empty route makes no waypoint object and leaves the group's link unset.
        if (!data.route.empty()) group->waypointGroup = site_->route(name + "Route", data.route);
    }

    Vec3 position(const Place& p) const { return site_->position(p); }
    GameObject* marker(const std::string& name, const Place& p) { return site_->marker(name, p); }
    // The bomb point: its marker, and the trigger that offers the plant button while the
    // player stands in the ring.
    TimeBomb bombPoint(const TimeBombData& data, size_t index) {
        TimeBomb bomb;
        bomb.timeBombObject = marker("TimeBombPoint" + std::to_string(index), data.place);
        addMeshRenderer(*bomb.timeBombObject, bombPointMarkerMesh());
        auto* ring = bomb.timeBombObject->addComponent<BoxCollider>();
        // The box is the square around the ring, so its corners reach a little beyond the drawn
        // circle. Half its height as centre puts its bottom on the ground.
        ring->setSize({BombPointRadius * 2, 2.5f, BombPointRadius * 2});
        ring->setCenter({0, 1.25f, 0});
        ring->setTrigger(true);
        auto* place = bomb.timeBombObject->addComponent<TargetPlace>();
        // The index in the controller's timeBombs list; it tells which bomb this place stands for.
        place->id = static_cast<int>(index);
        // The container or its button can be missing, in which case the place keeps no button and
        // the level is still built.
        if (SceneObjectsContainer* container = SceneObjectsContainer::Instance())
            if (container->ui.c4ReadyBtn) place->C4Button = &container->ui.c4ReadyBtn->gameObject();
        for (const BlownObjectData& blown : data.objectsToDestroy)
            bomb.objectsToDestroy.emplace_back(blownObject(blown));
        return bomb;
    }
    // Crates and walls look and collide as the terrain's own; a barrel stands 1.1 m tall.
    GameObject* blownObject(const BlownObjectData& data) {
        struct Look {
            const char* name;
            Vec3 size;
            MeshPtr mesh;
        };
        // Indexed directly by data.kind, so the rows must stay in the order of that enum and a new
        // kind needs its row at the matching position. The table is made on each call because the
        // crate and wall meshes depend on the biome.
        const Look looks[] = {
            {"Crate", propInfo(PropKind::Crate).collider.halfExtents * 2.0f,
             propMesh(PropKind::Crate, biome_)},
            {"Wall", propInfo(PropKind::Wall).collider.halfExtents * 2.0f,
             propMesh(PropKind::Wall, biome_)},
            {"Barrel", {0.8f, 1.1f, 0.8f}, barrelMesh()},
        };
        const Look& look = looks[static_cast<size_t>(data.kind)];
        GameObject* o = marker(look.name, data.place);
        o->layer = GameLayer::Breakable;
        auto* box = o->addComponent<BoxCollider>();
        box->setSize(look.size);
        // The marker stands at the object's foot, so the box is raised by half its height: 0.55 m
        // for the 1.1 m barrel.
        box->setCenter({0, look.size.y * 0.5f, 0});
        // Kinematic, so it stays where the level file puts it instead of falling or being pushed.
        o->addComponent<Rigidbody>()->setKinematic(true);
        addMeshRenderer(*o, look.mesh);
        return o;
    }

    // After the first part's kills the player is walked to the next point; arriving there
    // brings the next part's characters out.
    void walkToNextPart(GameObject& nextPoint) {
        // The kill count that starts the walk is the same one the controller received in build().
        root_->addComponent<NextPointAfterKills>()->kills = data_.enemiesToKillsFirstPart;
        // Created inactive, so the characters built under it stay out of play until the player
        // arrives. They are not added to the controller's list of characters.
        GameObject* part = world_.createObject("NextPart", &root_->transform(), false);
        // Numbering goes on after the first part: with five characters there, the first here is
        // Character5. Names stay unique and the cycle of looks continues.
        for (size_t i = 0; i < data_.nextPart.size(); ++i)
            character(*part, data_.nextPart[i], data_.characters.size() + i);
        // The trigger goes on the NextPoint marker itself and reaches 2 m to each side, from the
        // ground up to 3 m.
        auto* arrival = nextPoint.addComponent<BoxCollider>();
        arrival->setSize({4, 3, 4});
        arrival->setCenter({0, 1.5f, 0});
        arrival->setTrigger(true);
        // The list holds the parent object alone; activating it brings its children with it.
        nextPoint.addComponent<MovedToPointFinished>()->objectsToActivate = {part};
    }

    World& world_;
    // A reference, not a copy; see the constructor.
    const LevelData& data_;
    Environment biome_;
    TerrainLayout layout_;
    GameObject* root_ = nullptr;
    std::optional<LevelSite> site_;
};

} // namespace

// A parse error is not raised here but when the level is played, so one bad file does not keep the
// others from being offered. The prefab then returns null, which whoever instantiates it must
// expect.
Prefab levelTemplate(const LevelParseResult& parsed) {
    if (!parsed.level) {
        return [error = parsed.error](World& world, const Spawn&) -> GameObject* {
            reportContentError(error);
            world.loadScene(GlobalConstant::mainMenuSceneName);
            return nullptr;
        };
    }
    // The data is copied into the closure, so the parse result may go away. Each use makes a new
    // builder, so the same level can be built again from the start.
    return [data = *parsed.level](World& world, const Spawn& spawn) {
        return LevelBuilder(world, data).build(spawn);
    };
}

// ---- the mission's props ----

namespace {
constexpr Colour CoinGold{1.0f, 0.82f, 0.25f, 1};
constexpr Colour HealthGreen{0.35f, 1.0f, 0.4f, 1};
constexpr Colour Blood{0.45f, 0.03f, 0.02f, 1};

struct ItemLook {
    const char* name;
    // A function instead of a mesh, so that looking up a name does not build anything;
    // itemTemplate calls it when an item is made.
    MeshPtr (*mesh)();
};

ItemLook lookOf(ItemType type) {
    switch (type) {
    case ItemType::Health:
        return {"HealthKit", healthKitMesh};
    case ItemType::MoneyBriefcase:
        return {"MoneyBriefcase", briefcaseMesh};
    case ItemType::MoneyPack:
        return {"MoneyPack", moneyPackMesh};
    case ItemType::ShowRewardedVideo:
        return {"VideoBriefcase", briefcaseMesh};
    }
    // Reached for a value outside the enum: the item still gets a name and a mesh.
    return {"Item", healthKitMesh};
}

// A burst of particles; played by the game, not when it appears.
ParticleSystem* burst(GameObject& object, Colour colour, int count, float speed, float gravity) {
    // The emitter sits on the object itself and is returned so that callers can change single
    // settings, such as starting by itself or a narrower spread.
    auto* particles = object.addComponent<ParticleSystem>();
    particles->playOnEnable = false;
    particles->burstCount = count;
    particles->startColour = colour;
    particles->startSpeed = speed;
    particles->gravityModifier = gravity;
    particles->startLifetime = 0.8f;
    particles->startSize = 0.05f;
    particles->spreadAngle = 40.0f;
    return particles;
}

// Coins that rise in front of the eyes; a copy of it is made for every money pack.
Prefab risingCoins() {
    return [](World& world, const Spawn& spawn) {
        GameObject* coins = beginPrefab(world, spawn, "RisingCoins");
        ParticleSystem* particles = burst(*coins, CoinGold, 14, 1.5f, -0.2f);
        particles->playOnEnable = true;
        particles->spreadAngle = 15.0f;
        // This call does not recurse without end: risingCoins() only returns a new closure, and
        // the next level is made when that closure is run.
        coins->addComponent<CloneTemplate>()->source = risingCoins();
        return finishPrefab(coins);
    };
}

// The bomb planted at the player's feet: it beeps, beeps faster over its last seconds and,
// when the countdown ends, shakes the camera. Its blast is its explosive's.
Prefab plantedBomb() {
    return [](World& world, const Spawn& spawn) {
        GameObject* bomb = beginPrefab(world, spawn, "PlantedBomb");
        addMeshRenderer(*bomb, bombMesh());
        // A reference into the component, so the lines below change the receiver's own blast and
        // not a copy.
        Blast& blast = bomb->addComponent<ExplosiveReceiver>()->blast;
        blast.radius = 10.0f;
        blast.damage = 300.0f;
        blast.hurtsPlayer = true; // fifteen seconds are enough to get clear
        blast.sound = sounds::explosion();
        auto* beeps = bomb->addComponent<AudioSource>();
        beeps->clip = sounds::bombBeep();
        // The regular beep repeats until something stops it; the faster ending is a separate clip
        // handed to the controller, which also gets this source to play it on.
        beeps->loop = true;
        beeps->playOnAwake = true;
        beeps->spatialBlend = 1.0f;
        beeps->maxDistance = 60.0f;
        auto* controller = bomb->addComponent<C4controller>();
        controller->source = beeps;
        controller->clip2 = sounds::bombFinalBeep();
        controller->shakeDuration = 0.6f;
        controller->shakeAmount = 0.12f;
        return finishPrefab(bomb);
    };
}

Prefab deathEffect() {
    return [](World& world, const Spawn& spawn) {
        GameObject* effect = beginPrefab(world, spawn, "DeathEffect");
        // Raised 1 m from the spawn point, so that the blood comes from body height and not from
        // the ground.
        effect->transform().setLocalPosition(effect->transform().localPosition() +
                                             Vec3(0, 1.0f, 0));
        // burst() leaves the emitter silent, so it is told here to start as soon as the effect
        // appears.
        burst(*effect, Blood, 24, 2.5f, 1.0f)->playOnEnable = true;
        return finishPrefab(effect);
    };
}

// Created inactive under the given transform. The offset is in that transform's own axes, so for
// the camera a z of 1 keeps the effect one metre ahead wherever the player looks.
GameObject* effectObject(World& world, Transform& under, const char* name, const Vec3& at,
                         Colour colour) {
    GameObject* object = world.createObject(name, &under, false);
    object->transform().setLocalPosition(at);
    burst(*object, colour, 30, 1.2f, 0.3f);
    return object;
}

void addEffects(World& world, SceneObjectsContainer& container, Transform& eye) {
    container.particleRewardOnHealthPickUp =
        effectObject(world, eye, "HealthPickupEffect", {0, -0.3f, 1}, HealthGreen);
    container.particleRewardOnMoneyPackPickUp =
        effectObject(world, eye, "MoneyPackEffect", {0, -0.3f, 1}, CoinGold);
    container.particleRewardOnMoneyBriefcasePickUp =
        effectObject(world, eye, "BriefcaseEffect", {0, -0.3f, 1}, CoinGold);
    container.particleMoneyOnKill =
        effectObject(world, eye, "KillCoinsEffect", {0.3f, -0.2f, 1}, CoinGold);
    // A spawn takes a world position, unlike the local offsets above, so the point in front of the
    // eye is converted first.
    GameObject* coins =
        instantiate(risingCoins(), {&eye, eye.transformPoint({0, -0.4f, 1.2f}), eye.rotation()});
    // The coins are made once here and put away. If the prefab gave nothing, the container's entry
    // is null.
    if (coins) coins->setActive(false);
    container.particleMoneyUpwords = coins;
}

// The typing clicks come from the held bomb when there is one, else from the player.
void addBombSounds(SceneObjectsContainer& container, GameObject& player) {
    PlayerWeapons* weapons = container.playerWeapons.get();
    // Falls back to the player when there is no weapons component or it has no C4, so the sound
    // source and the animator exist in either case.
    GameObject& heldBomb = weapons && weapons->C4 ? *weapons->C4 : player;
    container.timeBombAudioSource = heldBomb.addComponent<AudioSource>();
    // One state and no transitions: the IsDrop parameter can be set on this animator, but it does
    // not change the pose.
    AnimatorController drop;
    drop.name = "HeldBomb";
    drop.parameters.push_back(AnimParameter::boolean("IsDrop"));
    drop.states.push_back({"Held"});
    container.timeBombAnimator = heldBomb.addComponent<Animator>(drop);
}

} // namespace

// The look is chosen when the prefab runs, not here. The same template serves the pickups placed
// in a level and the rewards for a kill.
Prefab itemTemplate(ItemType type) {
    return [type](World& world, const Spawn& spawn) {
        const ItemLook look = lookOf(type);
        GameObject* item = beginPrefab(world, spawn, look.name);
        addMeshRenderer(*item, look.mesh());
        auto* trigger = item->addComponent<BoxCollider>();
        trigger->setSize({1.4f, 1.6f, 1.4f});
        // Half the height, so the trigger rests on the floor under the item.
        trigger->setCenter({0, 0.8f, 0});
        trigger->setTrigger(true);
        item->addComponent<Items>()->itemType = type;
        return finishPrefab(item);
    };
}

void addMissionTemplates(TemplatesContainer& templates) {
    // These are recipes and sounds; no object enters the world until one of the prefabs is run.
    templates.timeBomb = plantedBomb();
    templates.timeBombAudioClip = sounds::bombKeyClick();
    templates.healthPickupAudioClip = sounds::healthPickup();
    // The last template of each list is never picked: it only closes the list.
    templates.rewardsOnKill = {itemTemplate(ItemType::MoneyPack), itemTemplate(ItemType::Health),
                               itemTemplate(ItemType::MoneyPack)};
    // The same effect twice: with the last entry left out of the pick, a single one would leave
    // nothing to choose.
    templates.deathEffectsParticles = {deathEffect(), deathEffect()};
}

void addMissionEffects(World& world, SceneObjectsContainer& container) {
    GameObject* player = container.player.get();
    // Checked before anything is filled in, so without a player or camera the container is left as
    // it was and the error is logged.
    Transform* eye = player ? player->transform().find("MainCamera") : nullptr;
    if (!eye) {
        Log::error("Mission effects: the player needs a \"MainCamera\" child");
        return;
    }
    addEffects(world, container, *eye);
    auto* pickups = player->addComponent<AudioSource>();
    // Zero blend plays the sound evenly in both ears, whatever the distance to the item picked up.
    pickups->spatialBlend = 0.0f;
    container.pickUpAudioSource = pickups;
    // When there is no held bomb this adds a second AudioSource to the player, so typing clicks
    // and pickup sounds keep separate sources.
    addBombSounds(container, *player);
}

} // namespace rl
