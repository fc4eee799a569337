/*
 * Plays a shipped level with a lake from mission start to shore and back, to tie the walker's
 * swimming and breath flags to which weapons may fire. The fixture assembles the real game in a
 * World over a throwaway data folder and picks the level. The test then moves the player by hand,
 * feeds trigger signals and reads rounds left and hit points as evidence. Level and gun have to be
 * chosen before the scene is loaded. A second test reads the weapon catalog alone and checks the
 * flag that the first one sees at work.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/Game.h"
#include "content/TerrainCache.h"
#include "content/levels/LevelFiles.h"
#include "content/weapons/WeaponCatalog.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "fps/BreakableReceiver.h"
#include "fps/GameLayers.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerWalker.h"
#include "mission/StartMissionObjective.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

using namespace rl;

namespace {

// The first GREEN level laid out on a ground with a lake, played with its own weapon.
struct LakeTest : ::testing::Test {
    // The process id in the name keeps test processes running side by side out of each other's
    // folder.
    std::filesystem::path dataDir =
        std::filesystem::temp_directory_path() / ("ridgeline-lake-" + std::to_string(::getpid()));
    World world;
    // Stays -1 when no level qualifies, which the play test asserts on before it uses the index.
    int levelIndex = -1;
    WeaponCatalog catalog = *readWeaponCatalog(contentDir() / "weapons.json").catalog;

    // Process-wide state (data folder, settings store, start values) is replaced before
    // assembleGame, so the game is put together on test data and not on a player's own.
    LakeTest() {
        std::filesystem::remove_all(dataDir);
        DataFolder::setCurrent(DataFolder::resolve(dataDir.string()));
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        Log::setStderrEnabled(false);
        assembleGame(world);
        const auto levels = readLevelFiles(contentDir() / "levels");
        // The second condition ends the search at the first match, so a later lake level cannot
        // replace the index or the gun.
        for (size_t i = 0; i < levels.size() && levelIndex < 0; ++i) {
            const LevelData& level = *levels[i].level;
            if (level.environmentType == Environment::GREEN &&
                !terrainFor(TerrainLayout{level.environmentType, level.layout}).water.empty()) {
                levelIndex = static_cast<int>(i);
                // Stores the level's own weapon as a catalog index, the same numbering weaponAt
                // takes later.
                GameData::writeInt(GameData::CurrentGun, catalog.indexOf(level.weapon));
            }
        }
    }
    // Input overrides, the stderr switch and the settings store outlive the fixture, so they are
    // put back here for the tests that follow in the same process.
    ~LakeTest() override {
        PlayerInput::clearOverrides();
        Log::setStderrEnabled(true);
        Settings::use(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    // Converts seconds to whole frames at 60 per second, dropping any fraction: 0.1 gives 6 frames
    // and 1.5 gives 90.
    void run(float seconds) { world.runFrames(static_cast<int>(seconds * 60), 1 / 60.f); }
    GameObject& player() { return *world.findWithTag("Player"); }
    PlayerWalker& walker() { return *player().getComponent<PlayerWalker>(); }
    PlayerWeapons& weapons() { return *world.findObjectOfType<PlayerWeapons>(); }
    // Looks up the current weapon at each call, so the result changes after a switch; a reference
    // kept from before still names the old gun.
    WeaponBehavior& inHands() { return *weapons().CurrentWeaponBehaviorComponent; }
    // Holds the trigger for 6 frames and releases it for 72, so a shot or swing has run its course
    // before the caller reads the result. Callers count on one round at most being spent per pull.
    void pullTrigger() {
        PlayerInput::setSignal(InputSignal::Fire, true);
        run(0.1f);
        PlayerInput::setSignal(InputSignal::Fire, false);
        run(1.2f);
    }
};

TEST_F(LakeTest, TheWalkerSwimsInTheLakeAndUnderWaterOnlyAWeaponMadeForItFires) {
    ASSERT_GE(levelIndex, 0) << "a GREEN level on a ground with water";
    GlobalConstant::selectedlevel = levelIndex;
    world.loadScene("GamePlay");
    run(3.0f);
    ASSERT_EQ(world.activeScene()->name(), "GREEN");
    world.findObjectOfType<StartMissionObjective>()->StartMission();
    run(1.0f);
    ASSERT_FALSE(walker().swimming) << "the level starts on dry land";
    // Kept as a reference so the same gun is compared on land and under water.
    WeaponBehavior& gun = inHands();
    const int beforeDryShot = gun.bulletsLeft;
    pullTrigger();
    // Without this shot on land, a gun that never fires at all would pass the underwater check
    // below.
    ASSERT_EQ(gun.bulletsLeft, beforeDryShot - 1) << "on dry land the gun fires";

    const TerrainDescription& ground = terrainFor(chosenTerrainLayout(world, Environment::GREEN));
    const WaterBody& lake = ground.water.front();
    const Vec2 middle = lake.path.front();
    // Puts the player over the first point of the lake's path at a depth below the surface, but
    // never beneath the ground. Asking for 10 in a shallower lake gives the floor height, and a
    // negative depth gives a point above the surface. The physics world is synced before the 12
    // frames run, so they start from the new place.
    const auto set = [&](float depthBelowSurface) {
        const float floor = ground.heights.height(middle.x, middle.y);
        const float y = std::max(floor, lake.surface - depthBelowSurface);
        player().transform().setPosition({middle.x, y, middle.y});
        PhysicsWorld::of(world).syncTransforms();
        run(0.2f);
    };
    set(1.1f); // wading chest deep
    // Swimming and holding breath are separate states: at this depth the first is already on and
    // the second still off.
    EXPECT_TRUE(walker().swimming);
    EXPECT_FALSE(walker().holdingBreath);
    set(10.0f); // on the bottom
    // These are assertions that stop the test, since the shots below prove nothing unless the
    // walker is really submerged.
    ASSERT_TRUE(walker().swimming);
    ASSERT_TRUE(walker().holdingBreath);

    // A post before the eyes: what a shot or a swing would hit.
    const Transform& eye = *player().transform().find("MainCamera");
    GameObject* post = world.createObject("Post");
    post->layer = GameLayer::Breakable;
    // The centre is 1.2 ahead of the eye and the box reaches 0.3 to each side, so its near face is
    // roughly 0.9 away.
    post->transform().setPosition(eye.position() + eye.forward() * 1.2f);
    post->addComponent<BoxCollider>()->setSize({0.6f, 3.0f, 0.6f});
    auto* target = post->addComponent<BreakableReceiver>();
    // A large pool, so that a hit shows as a drop in the number while the post stays standing to
    // be read afterwards.
    target->hitPoints = 10000.0f;
    PhysicsWorld::of(world).syncTransforms();

    EXPECT_FALSE(gun.fireableUnderwater) << gun.gameObject().name;
    const int loaded = gun.bulletsLeft;
    pullTrigger();
    // Both signs of a shot are checked: no round spent and no damage done.
    EXPECT_EQ(gun.bulletsLeft, loaded) << "the gun does not fire under water";
    EXPECT_FLOAT_EQ(target->hitPoints, 10000.0f);

    const int knife = catalog.indexOf("Knife");
    ASSERT_GE(knife, 0);
    ASSERT_TRUE(weapons().weaponAt(knife)->fireableUnderwater);
    weapons().startSelectWeapon(knife);
    // Gives the switch 90 frames to finish; the next assertion confirms that the knife is in hand
    // before it swings.
    run(1.5f);
    ASSERT_EQ(&inHands(), weapons().weaponAt(knife));
    pullTrigger();
    EXPECT_LT(target->hitPoints, 10000.0f) << "the knife is made for it";

    set(-1.0f); // out on the shore above the water again
    // A depth of -1 means one unit above the surface, and the flag must have cleared within the 12
    // frames that set runs.
    EXPECT_FALSE(walker().swimming);
}

// Every gun, the bow and the grenade refuse under water; the knife does not.
TEST_F(LakeTest, TheWeaponFileMarksWhatFiresUnderWater) {
    for (const WeaponEntry& weapon : catalog.weapons) {
        // A weapon without the field counts as not refusing, so a gun whose entry lacks it fails
        // the check below.
        bool refuses = false;
        for (const auto& [field, value] : weapon.fields)
            if (field == "fireableUnderwater") refuses = !value.asBool();
        const bool melee = weapon.name == "Knife" || weapon.name == "Empty hands";
        // The two melee names must not refuse and all others must: a gun gives true against true,
        // the knife false against false.
        EXPECT_EQ(refuses, !melee) << weapon.name;
    }
}

} // namespace
