/*
 * Checks the weapon list from its JSON text to the gun in the player's hands. The shipped file is
 * compared with the store items derived from it, broken texts must give exact error messages, and
 * a player rig built like the mission's must start with the saved gun. Parsing returns a result
 * that holds either a catalog or an error, and the tests look at both sides. Settings,
 * GlobalConstant and PlayerInput are shared by the whole program, so the rig fixture resets them
 * before it builds anything.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/ContentPaths.h"
#include "content/scenes/PlayerRig.h"
#include "content/weapons/WeaponCatalog.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/Camera.h"
#include "fps/CamAndWeapAnims.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/SightsControl.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

using namespace rl;

namespace {

// The file is read once, on the first call, and both statics live until the program ends, so the
// returned reference stays valid. If reading fails, each caller gets a test failure and an empty
// catalog instead of a dereferenced empty result. ADD_FAILURE is used because the fatal FAIL needs
// a function that returns void.
const WeaponCatalog& shippedCatalog() {
    static const WeaponCatalogResult result = readWeaponCatalog(contentDir() / "weapons.json");
    if (!result.catalog) ADD_FAILURE() << result.error;
    static const WeaponCatalog empty;
    return result.catalog ? *result.catalog : empty;
}

TEST(WeaponCatalogTest, TheShippedListMatchesTheStoreAndTheSavedDefaults) {
    const WeaponCatalog& c = shippedCatalog();
    // The sizes are asserted because the lines below index into both lists. Index 0 is the empty
    // hands, so the eight store items stand for weapons 1 to 8, while the grenade at 9 and the
    // knife at 10 are not sold.
    ASSERT_EQ(c.weapons.size(), 11u);
    const std::vector<StoreItem> store = storeItems(c);
    ASSERT_EQ(store.size(), 8u);
    EXPECT_EQ(store[0].name, c.weapons[1].name) << "store item g is weapon g + 1";
    EXPECT_EQ(store[0].price, 0) << "the default \"currentGun\" 1 is owned from the start";
    EXPECT_EQ(store[1].name, "Hunting rifle") << "the store's first-start grant";
    // Starts at 1 so that each price has one before it. With item 0 free, strictly rising prices
    // also mean that all the others cost something.
    for (size_t g = 1; g < store.size(); ++g)
        EXPECT_GT(store[g].price, store[g - 1].price) << store[g].name;
    EXPECT_EQ(c.backupWeapon, 1);
    EXPECT_EQ(c.indexOf("Frag grenade"), 9);
    EXPECT_EQ(c.indexOf("Knife"), 10);
    ASSERT_EQ(c.grenadeOrder, std::vector<std::string>{"Frag grenade"});
}

// One broken catalog text and the complete message it must produce. The whole string is compared,
// so rewording a message in the parser means changing it here too.
struct BadFile {
    const char* text;
    const char* error;
};
class WeaponCatalogErrorTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(WeaponCatalogErrorTest, NamesTheFileThePositionAndWhatWasExpected) {
    // The text is passed in directly; "w.json" is the name that has to come back at the front of
    // the message.
    const WeaponCatalogResult result = parseWeaponCatalog(GetParam().text, "w.json");
    EXPECT_FALSE(result.catalog);
    EXPECT_EQ(result.error, GetParam().error);
}

// The hands take index 0, which is why the errors about weapon X point at /weapons/1. The length
// matters as well: in the 1e400 case 34 characters, these 69 and 25 more come before the number,
// which puts it at column 129. Fields are passed to ONE_WEAPON as raw strings, so the commas
// inside them do not split the macro argument.
#define HANDS R"({"name": "Hands", "viewModel": "none", "handling": {"unarmed": true}})"
// The hands and one weapon "X" that has the given fields.
#define ONE_WEAPON(fields)                                                                         \
    R"({"storeItemCount": 0, "weapons": [)" HANDS                                                  \
    R"(, {"name": "X", "viewModel": "none", )" fields R"(}]})"
INSTANTIATE_TEST_SUITE_P(
    Files, WeaponCatalogErrorTest,
    ::testing::Values(
        BadFile{ONE_WEAPON(R"("magazine": {"bulletsPerClip": "six"})"),
                "w.json: at /weapons/1/magazine/bulletsPerClip: expected a number, true or false, "
                "or [x, y, z]"},
        BadFile{ONE_WEAPON(R"("damage": {"damag": 5})"),
                "w.json: at /weapons/1/damage/damag: unknown weapon field \"damag\""},
        BadFile{ONE_WEAPON(R"("range": {"range": [1, 2, 3]})"),
                "w.json: at /weapons/1/range/range: a value of the wrong kind for range"},
        BadFile{R"({"storeItemCount": 0, "weapons": [{"name": "Gun", "viewModel": "none"}]})",
                "w.json: at /weapons/0: expected the empty hands (\"unarmed\": true) first"},
        BadFile{R"({"storeItemCount": 3, "weapons": [)" HANDS R"(]})",
                "w.json: at /storeItemCount: expected at most 0"},
        BadFile{R"({"storeItemCount": 0, "grenadeOrder": ["Nade"], "weapons": [)" HANDS
                R"(, {"name": "Gun", "viewModel": "pistol"}]})",
                "w.json: at /grenadeOrder/0: expected the name of a weapon in the list"},
        BadFile{
            ONE_WEAPON(R"("sounds": {"fireSnd": "boom"})"),
            "w.json: at /weapons/1/sounds/fireSnd: expected one of boltAction, bowTwang, "
            "emptyClick, "
            "explosion, magazineIn, magazineOut, pistolShot, pumpAction, rifleShot, shellInsert, "
            "shotgunShot, silencedShot, smgShot, sniperShot"},
        BadFile{"{\"weapons\": [\n  }",
                "w.json: parse error at line 2, column 3: syntax error while parsing value - "
                "unexpected '}'; expected '[', '{', or a literal"},
        // Numbers no weapon can use, and lists that do not fit together.
        BadFile{ONE_WEAPON(R"("magazine": {"bulletsPerClip": 2147483647})"),
                "w.json: at /weapons/1/magazine/bulletsPerClip: expected a number from 0 to 10000"},
        BadFile{ONE_WEAPON(R"("ammunition": {"ammo": -30})"),
                "w.json: at /weapons/1/ammunition/ammo: expected a number from 0 to 100000"},
        BadFile{ONE_WEAPON(R"("magazine": {"reloadTime": -1.5})"),
                "w.json: at /weapons/1/magazine/reloadTime: expected a number from 0 to 60"},
        BadFile{ONE_WEAPON(R"("rateOfFire": {"fireRate": 0})"),
                "w.json: at /weapons/1/rateOfFire/fireRate: expected a number from 0.01 to 60"},
        BadFile{ONE_WEAPON(R"("handling": {"zoomFOV": -50})"),
                "w.json: at /weapons/1/handling/zoomFOV: expected a number from 1 to 179"},
        BadFile{ONE_WEAPON(R"("recoil": {"kickUp": 1e300})"),
                "w.json: at /weapons/1/recoil/kickUp: expected a number from -1000000 to 1000000"},
        BadFile{
            ONE_WEAPON(R"("magazine": {"bulletsPerClip": 5, "bulletsToReload": 6})"),
            "w.json: at /weapons/1/magazine/bulletsToReload: expected at most bulletsPerClip (5)"},
        BadFile{R"({"storeItemCount": 0, "grenadeOrder": ["Rifle"], "weapons": [)" HANDS
                R"(, {"name": "Rifle", "viewModel": "huntingRifle"}]})",
                "w.json: at /grenadeOrder/0: expected a grenade (a weapon whose viewModel is "
                "\"grenade\")"},
        BadFile{R"({"storeItemCount": 0, "weapons": [)" HANDS
                R"(, {"name": "X", "price": 1e400}]})",
                "w.json: parse error at line 1, column 129: number overflow parsing '1e400'"},
        BadFile{"{\"storeItemCount\": 0, \"weapons\": [{\"name\": \"\xc3\x28\"}]}",
                "w.json: parse error at line 1, column 46: syntax error while parsing value - "
                "invalid string: ill-formed UTF-8 byte; last read: '\"\\xC3('"}));
#undef ONE_WEAPON
#undef HANDS

// The mission's player, built as the mission scene builds it.
struct MissionRigTest : ::testing::Test {
    World world;
    SceneObjectsContainer* container = nullptr;

    MissionRigTest() {
        // The memory store has to be in use before GameData is created, so that a test starts from
        // settings of its own and not from what is saved on the machine.
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        world.createObject("GameData")->addComponent<GameData>(); // as the mission scene does
    }
    ~MissionRigTest() override { Settings::use(nullptr); }

    // Kept out of the constructor so that a test can save a gun first; the rig takes its starting
    // weapon from the settings.
    void buildMission() {
        // The registry stays inactive until the player is set and buildPlayerRig has filled in the
        // rest. The frame at the end lets the new components start, and the tests read their state
        // after that.
        GameObject* registry = world.createObject("SceneObjectsContainer", nullptr, false);
        container = registry->addComponent<SceneObjectsContainer>();
        GameObject* player = world.createObject("Player");
        GameObject* eye = world.createObject("MainCamera", &player->transform());
        eye->addComponent<Camera>();
        container->player = player;
        buildPlayerRig(world, *container);
        registry->setActive(true);
        world.runFrames(1, 1.0f / 60.0f);
    }
    // Usable after buildMission() only, as the container is null until then.
    PlayerWeapons& weapons() { return *container->playerWeapons; }
};

TEST_F(MissionRigTest, AFreshInstallStartsWithThePistol) {
    buildMission();
    // Nothing has been saved, so the default gun index 1 applies, the same weapon the store gives
    // away at price 0.
    EXPECT_EQ(weapons().currentWeapon, 1);
    EXPECT_EQ(weapons().CurrentWeaponBehaviorComponent->gameObject().name, "P9 pistol");
    EXPECT_EQ(container->inputControl.get(), container->player->getComponent<PlayerInput>());
}

TEST_F(MissionRigTest, TheMissionStartsWithTheSavedGunReadableAsValues) {
    // Must come before buildMission(), because the gun is chosen while the mission starts.
    GameData::Instance()->SetCurrentGunIndex(3);
    buildMission();
    ASSERT_EQ(weapons().currentWeapon, 3);
    const WeaponBehavior& shotgun = *weapons().CurrentWeaponBehaviorComponent;
    EXPECT_EQ(shotgun.gameObject().name, "Pump shotgun");
    EXPECT_EQ(shotgun.projectileCount, 8);
    // The shotgun loads 1 shell at a time into a magazine of 6, so a reload step is not a whole
    // magazine.
    EXPECT_FALSE(shotgun.reloadsWholeMagazine());
    // Worked out at start-up: a weapon with more than one pellet gets 2.0, whatever its fire mode.
    EXPECT_FLOAT_EQ(shotgun.muzzleFlashReduction, 2.0f);
    EXPECT_NE(shotgun.reloadLastSnd, nullptr);
    ASSERT_NE(shotgun.IronsightsComponent, nullptr);
    EXPECT_NE(shotgun.IronsightsComponent->gameObject().getComponent<CamAndWeapAnims>(), nullptr);
    EXPECT_EQ(shotgun.CamAndWeapAnimsComponent,
              shotgun.IronsightsComponent->gameObject().getComponent<CamAndWeapAnims>());
    EXPECT_EQ(weapons().grenadeWeapon, 9);

    registerPlayerRigValues();
    // Turns an unknown name into an empty Value. That alone cannot tell a missing name from a
    // value that is none, so the last line asks find() itself.
    auto read = [](const char* name) {
        auto access = values().find(name);
        return access ? access->get() : Value{};
    };
    EXPECT_EQ(read("PlayerWeapons.currentWeapon").asInt(), 3);
    EXPECT_EQ(read("WeaponBehavior.bulletsPerClip").asInt(), 6);
    EXPECT_EQ(read("WeaponBehavior.bulletsToReload").asInt(), 1);
    EXPECT_TRUE(read("WeaponBehavior.noSuchField").isNone());
    EXPECT_FALSE(values().find("WeaponBehavior.noSuchField"));
}

} // namespace
