// The game's slow-motion bullet (pool entry 20): every kill the aim probe promises is one, and
// the flight lasts a few real seconds at the distances the levels shoot across.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "FinalShotFixture.h"
#include "content/ContentPaths.h"
#include "content/weapons/WeaponCatalog.h"

using namespace rl;
using namespace rl::test;

namespace {

// One weapon and its damage as a test parameter; the stream operator makes a failure print them in
// readable form.
struct ArmedWith {
    std::string name;
    float damage;
    friend std::ostream& operator<<(std::ostream& out, const ArmedWith& a) {
        return out << a.name << " (damage " << a.damage << ")";
    }
};

// Gives one entry for each damage field above zero, which leaves out weapons that do none. A
// catalog that cannot be read gives an empty list, and the size check in FinalShotWeaponsTest then
// fails.
std::vector<ArmedWith> shippedDamages() {
    std::vector<ArmedWith> armed;
    const WeaponCatalogResult read = readWeaponCatalog(contentDir() / "weapons.json");
    if (!read.catalog) return armed;
    for (const WeaponEntry& weapon : read.catalog->weapons)
        for (const auto& [field, value] : weapon.fields)
            if (field == "damage" && value.asNumber() > 0)
                armed.push_back({weapon.name, static_cast<float>(value.asNumber())});
    return armed;
}

class FinalShotDamageTest : public FinalShotFixture,
                            public ::testing::WithParamInterface<ArmedWith> {};

// A target with as many hit points as the weapon's head shot takes: the most the aim probe
// still calls lethal.
TEST_P(FinalShotDamageTest, TheKillTheAimProbePromisesIsAKill) {
    armGunOf(GetParam().damage);
    // This soldier only lends its head multiplier. It is destroyed and a frame is run, so that it
    // does not stand at 20 units in front of the real target at 30.
    DamageReceiver* probe = soldierAt(20, 1);
    const float multiplier = part(*probe, BodyPart::HeadShot)->damageMultiplier;
    world.destroy(&probe->gameObject());
    step();
    DamageReceiver* target = soldierAt(30, multiplier * GetParam().damage);
    aimAt(part(*target, BodyPart::HeadShot)->gameObject());
    ASSERT_EQ(gun->projectilePoolIndex, WeaponPool::FinalShotBullet);
    pullTrigger();
    ASSERT_NE(bullet(), nullptr);
    EXPECT_TRUE(secondsUntil([&] { return target->isDead(); }))
        << "a final shot that does not kill would leave the level frozen";
    // Exactly 2, so a kill counted twice fails as well.
    EXPECT_EQ(GlobalConstant::animalsKilled, 2);
}

INSTANTIATE_TEST_SUITE_P(ShippedWeapons, FinalShotDamageTest, ::testing::ValuesIn(shippedDamages()),
                         [](const auto& info) {
                             // Test names may not hold spaces or punctuation, so only letters and
                             // digits are kept: "Gun 2" becomes "Gun2". Two weapons whose names
                             // differ only in what is dropped would clash.
                             std::string name;
                             for (char c : info.param.name)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

TEST(FinalShotWeaponsTest, TheShippedFileHasWeaponsThatShoot) {
    EXPECT_GE(shippedDamages().size(), 8u);
}

// A distance and the range of real seconds, ends included, that the flight across it may take.
struct FlightTime {
    float distance;
    float shortest, longest; // real seconds
    friend std::ostream& operator<<(std::ostream& out, const FlightTime& f) {
        return out << f.distance << " units";
    }
};

class FinalShotFlightTest : public FinalShotFixture,
                            public ::testing::WithParamInterface<FlightTime> {};

TEST_P(FinalShotFlightTest, TheFlightTakesAFewRealSeconds) {
    armGunOf(100);
    // 50 hit points against a damage of 100, so the strike is lethal and the time until death is
    // the time of flight.
    DamageReceiver* target = soldierAt(GetParam().distance, 50);
    shootAt(part(*target, BodyPart::HeadShot)->gameObject());
    ASSERT_NE(bullet(), nullptr);
    const auto flown = secondsUntil([&] { return target->isDead(); });
    ASSERT_TRUE(flown);
    EXPECT_GE(*flown, GetParam().shortest);
    EXPECT_LE(*flown, GetParam().longest);
}

// The far target is 3.75 times as far away, yet its upper limit is only twice as long, so a bullet
// of one constant speed that suits the near range would be too slow for the far one.
INSTANTIATE_TEST_SUITE_P(Distances, FinalShotFlightTest,
                         ::testing::Values(FlightTime{40, 1.5f, 2.5f}, FlightTime{150, 3.5f, 5.0f}),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param.distance)) + "Units";
                         });

} // namespace
