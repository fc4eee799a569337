// The NPC weapon: bursts while the target holds, hits on the player and on other NPCs, bites.
#include "tests/npc/NpcScene.h"

namespace rl::test {
namespace {

struct WeaponTest : NpcScene {
    AI* gunner(const Vec3& at, float heading, int faction = 2) {
        return addSoldier({at, heading, [faction](AI& s) {
                               s.spawned = true;
                               s.factionNum = faction;
                           }});
    }
    NpcWeapon& weaponOf(AI& soldier) { return *soldier.NPCAttackComponent; }
    // These tests make no look, so the point to shoot at is written by hand along with the target.
    void aimAtPlayer(AI& soldier) {
        soldier.aimAtPlayer();
        soldier.lastVisibleTargetPosition =
            player->transform().position() + Vec3(0, 1.0f, 0); // the chest
    }
};

TEST_F(WeaponTest, OneFireStartsABurstAtTheFireRateThatHurtsThePlayer) {
    AI* soldier = gunner({0, 0, 10}, 180);
    run(0.1f);
    NpcWeapon& gun = weaponOf(*soldier);
    // Without spread each shot goes to the chest, which makes the damage exact: three shots of 10
    // take the player from 200 to 170.
    gun.spread = 0.0f;
    gun.damage = 10.0f;
    aimAtPlayer(*soldier);
    PhysicsWorld::of(world).syncTransforms();
    gun.Fire();
    EXPECT_EQ(gun.shotsFired, 1);
    gun.Fire(); // ignored while the burst runs
    EXPECT_EQ(gun.shotsFired, 1);
    // The first shot falls inside Fire itself and the others one interval apart, at 1 and 2
    // intervals. Half an interval later the count is still one; at 3.5 intervals the burst of
    // three is over.
    run(gun.fireRate * 0.5f);
    EXPECT_EQ(gun.shotsFired, 1);
    run(gun.fireRate * 3.0f);
    EXPECT_EQ(gun.shotsFired, 3);
    EXPECT_FLOAT_EQ(vitals->hitPoints, 200.0f - 30.0f);
    EXPECT_FALSE(gun.isFiring());
}

TEST_F(WeaponTest, TheBurstStopsWhenTheTargetIsLost) {
    AI* soldier = gunner({0, 0, 10}, 180);
    run(0.1f);
    NpcWeapon& gun = weaponOf(*soldier);
    aimAtPlayer(*soldier);
    gun.Fire();
    // The target goes after the first shot, so the count stays at one although the second gives
    // the rest of the burst ample time.
    soldier->target = nullptr;
    run(1.0f);
    EXPECT_EQ(gun.shotsFired, 1);

    gun.Fire();
    EXPECT_EQ(gun.shotsFired, 1) << "no target, no shot";
}

TEST_F(WeaponTest, AShotAtAnotherNpcGoesToItsReceiverUnscaledAndWithoutItsPart) {
    AI* soldier = gunner({0, 0, 10}, 90, 2);
    AI* enemy = gunner({10, 0, 10}, 270, 3);
    run(0.1f);
    NpcWeapon& gun = weaponOf(*soldier);
    gun.spread = 0.0f;
    gun.burstShots = 1;
    gun.damage = 20.0f;
    soldier->target = &enemy->transform();
    soldier->TargetAIComponent = enemy;
    // Aims at the head on purpose: the enemy loses the plain 20 of its 100 hit points, with no
    // increase for the part that was hit.
    soldier->lastVisibleTargetPosition = enemy->transform().position() + Vec3(0, 1.8f, 0); // head
    PhysicsWorld::of(world).syncTransforms();
    gun.Fire();
    EXPECT_FLOAT_EQ(receiverOf(*enemy).hitPoints, 80.0f) << "the head's multiplier is the player's";
    EXPECT_FLOAT_EQ(vitals->hitPoints, 200.0f);
}

TEST_F(WeaponTest, ABiteReachesOnlyWhatIsClose) {
    AIAnimal* wolf = addAnimal({{0, 0, 3}, 180, [](AIAnimal& a) {
                                    a.spawned = true;
                                    a.factionNum = 2;
                                }});
    run(0.1f);
    NpcWeapon& jaws = *wolf->NPCAttackComponent;
    jaws.biteRange = 2.2f;
    jaws.burstShots = 1;
    jaws.damage = 15.0f;
    wolf->eyeHeight = 0.6f;
    wolf->aimAtPlayer();
    wolf->lastVisibleTargetPosition = player->transform().position() + Vec3(0, 0.45f, 0);
    jaws.Fire();
    EXPECT_FLOAT_EQ(vitals->hitPoints, 200.0f) << "3 m away";
    // Lets the first bite's attack finish, since Fire is ignored while one is running. The wolf is
    // then moved from 3 m to 1.5 m, inside its range of 2.2, and the bite takes 15 from 200.
    run(1.0f);
    wolf->transform().setPosition({0, 0, 1.5f});
    jaws.Fire();
    EXPECT_FLOAT_EQ(vitals->hitPoints, 185.0f);
}

} // namespace
} // namespace rl::test
