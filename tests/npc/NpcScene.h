/*
 * Provides the fixture that character tests derive from. Its constructor resets global state,
 * bakes the ground and then builds the player, so a test body begins with a complete world and
 * only adds characters. Characters are put together in two halves, beginCharacter and
 * finishCharacter, with the animator added in between, and the test's own settings are applied
 * just before the prefab is finished. After that a test moves the player or fires, calls run to
 * advance the world, and reads the results through the raw pointers.
 */
#pragma once
// A small world for the character tests: flat ground with a baked nav mesh, the "NPC Manager",
// a player with the kit's walker, vitals and camera rig and a current weapon, and soldiers and
// animals built from a few box parts (body, head, heart) that the tests configure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterControllers.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavWorld.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "fps/BodyPartReceiver.h"
#include "fps/CameraRig.h"
#include "fps/DamageReceiver.h"
#include "fps/HealthBarWidget.h"
#include "fps/NpcWeapon.h"
#include "fps/PlayerBody.h"
#include "fps/PlayerVitals.h"
#include "fps/PlayerWalker.h"
#include "fps/TargetRegistry.h"
#include "fps/WaypointSet.h"
#include "npc/AI.h"
#include "npc/AIAnimal.h"
#include "npc/EnemyDead.h"
#include "npc/LocationDamageAnimal.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/MissionKitHooks.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

namespace rl::test {

// The folder is made on the first call and the same path is returned from then on. The process id
// in its name keeps test programs that run at the same time out of each other's cache.
inline std::filesystem::path navCacheFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() /
                    ("ridgeline-npc-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

// Where a test character stands and how it is set up before it is enabled.
template <class Brain> struct Placement {
    Vec3 position{0, 0, 10};
    float heading = 180; // facing the player at the origin
    // The default does nothing, so finishCharacter can call it without checking for an empty
    // function.
    std::function<void(Brain&)> configure = [](Brain&) {};
};

struct NpcScene : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    static constexpr float GroundHalfSize = 40.0f;

    // The world owns the objects and components that the pointers below refer to, so they are
    // valid only as long as it is.
    World world;
    CapturingSink log;
    GameObject* player = nullptr;
    GameObject* eye = nullptr;
    PlayerWalker* walker = nullptr;
    PlayerVitals* vitals = nullptr;
    WeaponBehavior* weapon = nullptr;
    TargetRegistry* registry = nullptr;

    NpcScene() {
        // These values are global and outlive a test: playerFires, for one, sets isFirstShootFire.
        // They are reset before anything is built.
        GlobalConstant::restoreStartValues();
        installMissionKitHooks(world);
        // A fixed seed makes random choices repeat from run to run.
        Random::seed(7);
        Log::setStderrEnabled(false);
        buildGround();
        registry = world.createObject("NPC Manager")->addComponent<TargetRegistry>();
        buildPlayer({0, 0, 0});
    }
    // The switch is global as well, so it is turned back on for tests that don't use this fixture.
    ~NpcScene() override { Log::setStderrEnabled(true); }

    // ---- the world ----

    void buildGround() {
        // ASSERT needs a function that returns void, so it can't stand in the constructor itself.
        // A fatal failure ends only this method and the constructor carries on, but GoogleTest
        // then skips the test body.
        GameObject* ground = world.createObject("Ground");
        ground->transform().setPosition({0, -0.5f, 0});
        // The box is 1 m thick and centred at y = -0.5, so its top is at y = 0, the height where
        // characters and player are placed.
        ground->addComponent<BoxCollider>()->setSize({2 * GroundHalfSize, 1, 2 * GroundHalfSize});
        // Geometry is collected now, before the player or any character exists, so the mesh is
        // baked from the bare ground.
        ASSERT_TRUE(NavWorld::of(world).build(NavWorld::collectStaticGeometry(*world.activeScene()),
                                              navCacheFolder()));
    }

    void buildPlayer(const Vec3& at) {
        const PlayerBody body = buildPlayerBody(world, at);
        player = body.player;
        eye = body.eye;
        walker = player->addComponent<PlayerWalker>();
        // The capsule comes from buildPlayerBody and has to be handed to the walker here.
        walker->capsule = body.capsule;
        vitals = player->addComponent<PlayerVitals>();
        auto* rig = eye->addComponent<CameraRig>();
        // An inactive holder: the weapon's fields are all the characters read.
        GameObject* holder = world.createObject("Weapons", &eye->transform(), false);
        auto* weapons = holder->addComponent<PlayerWeapons>();
        weapon = world.createObject("Rifle", &holder->transform())->addComponent<WeaponBehavior>();
        weapons->CurrentWeaponBehaviorComponent = weapon;
        rig->playerObj = player;
        rig->weaponObj = holder;
    }

    void movePlayer(const Vec3& to) {
        player->transform().setPosition(to);
        // Passes the move on to physics at once, so a query made before the next frame finds the
        // player in the new place.
        PhysicsWorld::of(world).syncTransforms();
    }
    // The player's view, turned to a heading in degrees.
    void turnPlayer(float heading) { player->transform().setEulerAngles({0, heading, 0}); }

    void run(float seconds) {
        // Rounded to whole frames: 0.5 s gives 30. A cast alone could drop a frame when the
        // division lands just below.
        world.runFrames(static_cast<int>(std::lround(seconds / Frame)), Frame);
    }
    float now() const { return static_cast<float>(world.clock.time); }

    // The player fires: the weapon records the shot and every soldier hears of it; the first
    // shot is registered later, as the weapon does 2 s after it.
    void playerFires(bool registerFirstShot = true) {
        // The time is stored before the alert goes out, so anything that reads the weapon during
        // the alert sees this shot.
        weapon->shootStartTime = now();
        AI::alertToPlayerShot(world);
        if (registerFirstShot) GlobalConstant::isFirstShootFire = true;
    }

    // ---- characters ----

    GameObject* beginCharacter(const Vec3& position, float heading, const char* name) {
        // Opens a prefab that finishCharacter has to close with finishPrefab; components are added
        // in between.
        GameObject* root =
            beginPrefab(world, {nullptr, position, math::euler(0, heading, 0)}, name);
        root->layer = GameLayer::Characters;
        root->addComponent<NavAgent>();
        return root;
    }

    // A body, a head and a heart plate in front of the chest.
    template <class Zone> void addParts(GameObject& root, NpcBehaviour& brain) {
        struct Part {
            const char* name;
            Vec3 centre, size;
            BodyPart part;
            float multiplier;
        };
        // The heart is 0.37 m deep and the body 0.35 m around the same centre, so it sticks out 1
        // cm in front and behind, and a ray from either side meets it first. The body ends at 1 +
        // 0.65 = 1.65 m, just where the head begins.
        const Part parts[] = {
            {"Body", {0, 1.0f, 0}, {0.5f, 1.3f, 0.35f}, BodyPart::BodyShoot, 1},
            {"Head", {0, 1.8f, 0}, {0.3f, 0.3f, 0.3f}, BodyPart::HeadShot, 4},
            {"Heart", {-0.06f, 1.3f, 0}, {0.14f, 0.14f, 0.37f}, BodyPart::HeartShot, 3}};
        for (const Part& p : parts) {
            GameObject* object = world.createObject(p.name, &root.transform());
            object->layer = GameLayer::Characters;
            // Copied once, before configure runs, so a tag that configure gives the root does not
            // reach the parts.
            object->tag = root.tag;
            object->transform().setLocalPosition(p.centre);
            object->addComponent<BoxCollider>()->setSize(p.size);
            auto* zone = object->addComponent<Zone>();
            zone->damageMultiplier = p.multiplier;
            // Decided at compile time, so other zone types need only damageMultiplier and not
            // these two fields.
            if constexpr (std::is_same_v<Zone, BodyPartReceiver>) {
                zone->AIComponent = &brain;
                zone->bodyPart = p.part;
            }
        }
    }

    template <class Brain, class Zone>
    Brain* finishCharacter(GameObject* root, const Placement<Brain>& placement) {
        // The brain comes first, as the parts keep a pointer to it.
        auto* brain = root->addComponent<Brain>();
        brain->eyeHeight = 1.6f;
        root->addComponent<NpcWeapon>();
        root->addComponent<DamageReceiver>();
        root->addComponent<HealthBarWidget>();
        root->addComponent<EnemyDead>();
        addParts<Zone>(*root, *brain);
        // Runs after the defaults and parts are in place, so a test can override any of them, the
        // eye height for instance, and before finishPrefab completes the character.
        placement.configure(*brain);
        finishPrefab(root);
        return brain;
    }

    AI* addSoldier(const Placement<AI>& placement = {}) {
        GameObject* root = beginCharacter(placement.position, placement.heading, "Soldier");
        root->addComponent<Animator>(soldierAnimatorController(AnimDrive::StateInteger));
        return finishCharacter<AI, BodyPartReceiver>(root, placement);
    }

    AIAnimal* addAnimal(const Placement<AIAnimal>& placement = {}) {
        GameObject* root = beginCharacter(placement.position, placement.heading, "Wolf");
        root->addComponent<Animator>(animalAnimatorController(AnimDrive::StateInteger));
        return finishCharacter<AIAnimal, LocationDamageAnimal>(root, placement);
    }

    // The soldier above as a template, for spawners.
    Prefab soldierTemplate(std::function<void(AI&)> configure = [](AI&) {}) {
        // The returned function holds a pointer to this scene and builds in the scene's own world,
        // ignoring the one passed in, so it must not outlive the fixture. Of the spawn's rotation
        // only the heading is used.
        return [this, configure](World&, const Spawn& spawn) -> GameObject* {
            const float heading = math::eulerAngles(spawn.rotation).y;
            return &addSoldier({spawn.position, heading, configure})->gameObject();
        };
    }

    WaypointSet* addRoute(const std::vector<Vec3>& points) {
        auto* route = world.createObject("Route")->addComponent<WaypointSet>();
        route->addPoints(points);
        return route;
    }

    GameObject* marker(const char* name, const Vec3& at) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(at);
        return o;
    }

    static DamageReceiver& receiverOf(const Component& c) {
        // The component's object has to carry a DamageReceiver, as those from finishCharacter do,
        // because the result is dereferenced unchecked.
        return *c.gameObject().getComponent<DamageReceiver>();
    }
    static BodyPartReceiver& part(const Component& c, const char* name) {
        // For soldiers, whose parts get a BodyPartReceiver. The name has to be one from addParts:
        // Body, Head or Heart.
        return *c.transform().find(name)->gameObject().getComponent<BodyPartReceiver>();
    }
    static float horizontalDistance(const Vec3& a, const Vec3& b) {
        return std::hypot(a.x - b.x, a.z - b.z);
    }
};

} // namespace rl::test
