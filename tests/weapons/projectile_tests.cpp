/*
 * Fires guns, throws grenades and draws a bow at targets, then checks what the projectiles and
 * blasts did to characters, props and the player. A test arms the weapon, places its targets by
 * hand, runs the world for a stated time and reads the result from the receivers or from the
 * projectile it finds in the world. Kills are counted in GlobalConstant, which tests set where the
 * count matters. Distances, fuse times and hit points are chosen together, so changing one can
 * alter what a test proves.
 */
#include <gtest/gtest.h>

#include "FiringFixture.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelData.h"
#include "engine/physics/Rigidbody.h"
#include "fps/DamageReceiver.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/FruitReceiver.h"
#include "fps/GrenadeFuse.h"
#include "fps/LookControl.h"
#include "fps/MineReceiver.h"
#include "fps/PlayerVitals.h"
#include "weapons/LaunchedProjectile.h"

using namespace rl;
using namespace rl::test;

namespace {

struct ProjectileTest : FiringFixture {
    // Builds the NPC manager before any test body spawns a character.
    void SetUp() override { buildNpcManager(world); }

    // Spawns a soldier with 100 hit points, turned half round about the vertical axis, and returns
    // its damage receiver. `counted` makes its death count towards the mission's kills.
    DamageReceiver* soldierAt(const Vec3& at, bool counted = false) {
        CharacterData data;
        // The place has its last two coordinates swapped: a position of (4, 0, 8) is stored as {4,
        // 8, 0}.
        data.place = {at.x, at.z, at.y};
        data.isThisAnimalToKill = counted;
        data.hitPoints = 100.0f;
        GameObject* soldier =
            spawnCharacter(world, {nullptr, at, math::euler(0, 180, 0)}, data, Environment::GREEN);
        // Hands the new transforms to the physics world at once, so the hit boxes are in place
        // before the next step.
        PhysicsWorld::of(world).syncTransforms();
        return soldier->getComponent<DamageReceiver>();
    }
    // Pulls for `seconds`, lets go, and waits for the release to throw.
    void pullAndRelease(float seconds) {
        PlayerInput::setSignal(InputSignal::Fire, true);
        runSeconds(seconds);
        PlayerInput::setSignal(InputSignal::Fire, false);
        // Covers the pull and the release animation times, with 0.1 s to spare for frame rounding.
        runSeconds(gun->pullTime + gun->releaseTime + 0.1f);
    }
    // Sets up a weapon that launches a pooled projectile when the trigger is let go. The force
    // grows with the hold up to 2 s, on top of a minimum of 6; the clip holds one round and the
    // reserve three.
    void armThrower(int poolIndex, float force, bool reloads) {
        armGun([&](WeaponBehavior& g) {
            g.fireOnRelease = true;
            g.useWeaponKick = false;
            g.doReload = reloads;
            g.bulletsPerClip = g.bulletsToReload = 1;
            g.bulletsLeft = 1;
            g.maxAmmo = 3;
            g.projectilePoolIndex = poolIndex;
            g.projectileForce = force;
            g.pullProjectileForce = true;
            g.minimumProjForce = 6.0f;
            g.maxHoldTime = 2.0f;
            g.fireRate = 1.0f;
            g.damage = 80;
        });
    }
};

TEST_F(ProjectileTest, AHeldThrowShortensTheGrenadesFuseAndSendsItHarder) {
    armThrower(WeaponPool::Grenade, 20.0f, false);
    gun->fuseTime = 3.0f;
    pullAndRelease(1.0f); // half the longest hold
    // With reloads off the throw comes straight out of the reserve, 3 to 2.
    EXPECT_EQ(gun->ammo, 2);
    GrenadeFuse* grenade = world.findObjectOfType<GrenadeFuse>();
    ASSERT_NE(grenade, nullptr);
    // Half the longest hold leaves half the fuse plus 0.2 s: 3.0 * 0.5 + 0.2 = 1.7 s.
    EXPECT_NEAR(grenade->fuseTime, 3.0f * 0.5f + 0.2f, 0.05f);
    // The same half hold gives 20 * 0.5 + 6 = 16; the tolerance allows for the hold being measured
    // in whole frames.
    EXPECT_NEAR(gun->projectileForceAmt, 20.0f * 0.5f + 6.0f, 0.3f);
    EXPECT_FLOAT_EQ(gun->fireHoldMult, 0.0f) << "the hold is spent by the throw";
}

// Everything is placed relative to the blast: one soldier 2 units away, one 14 away, and a barrel
// 4 away on the other side. The third soldier stands 9 from the grenade but only 5 from the
// barrel, inside the barrel's radius of 6, so harm to him shows the chain of blasts.
TEST_F(ProjectileTest, AGrenadeBlastHurtsWhoIsNearPushesBodiesAndSetsOffExplosivesInReach) {
    armGun();
    const Vec3 centre{0, 0.3f, 12};
    DamageReceiver* near = soldierAt(centre + Vec3(2, -0.3f, 0), true);
    DamageReceiver* far = soldierAt(centre + Vec3(0, -0.3f, 14));
    DamageReceiver* pastTheBarrel = soldierAt(centre + Vec3(-9, -0.3f, 0));
    GameObject* crate = addBox("Crate", centre + Vec3(0, 0, -2), {0.5f, 0.5f, 0.5f});
    auto* crateBody = crate->addComponent<Rigidbody>();
    auto* barrel = addBox("Barrel", centre + Vec3(-4, 0.2f, 0), {0.6f, 1, 0.6f})
                       ->addComponent<ExplosiveReceiver>();
    barrel->hitPoints = 10.0f;
    barrel->blast.radius = 6.0f;
    // One kill out of five keeps the mission from being completed in the middle of the test.
    GlobalConstant::totalAnimalsToKill = 5;

    GameObject* thrown = kit.pool->spawn(WeaponPool::Grenade, centre, Quat(1, 0, 0, 0));
    // Kinematic, so the grenade neither falls nor rolls and the distances above stay exact.
    thrown->getComponent<Rigidbody>()->setKinematic(true);
    thrown->getComponent<GrenadeFuse>()->fuseTime = 0.3f;
    // 0.25 s is short of the 0.3 s fuse; the further 0.2 s below takes the total past it.
    runSeconds(0.25f);
    EXPECT_FLOAT_EQ(near->hitPoints, 100.0f) << "not before the fuse has burnt";
    runSeconds(0.2f);
    EXPECT_TRUE(near->isDead());
    // Only the near soldier was spawned as counted, so the result is 1 whatever happens to the
    // others.
    EXPECT_EQ(GlobalConstant::animalsKilled, 1) << "the player's grenade counts its kills";
    EXPECT_FLOAT_EQ(far->hitPoints, 100.0f);
    EXPECT_GT(glm::length(crateBody->velocity()), 0.5f);
    EXPECT_FALSE(thrown->activeSelf()) << "back in the pool";
    EXPECT_TRUE(barrel->exploded());
    EXPECT_LT(pastTheBarrel->hitPoints, 100.0f) << "the barrel's blast reaches further on";
}

TEST_F(ProjectileTest, AnArrowFliesToItsTargetDealsItsDrawnDamageAndSticks) {
    armThrower(WeaponPool::Arrow, 50.0f, true);
    // No mission target: the aim probe asks for an ordinary shot, which for a bow is its arrow.
    BreakableReceiver* target = addBreakable("Target", {0, 1.6f, 15}, {3, 3, 0.3f}, 1000.0f);
    // Two seconds equal maxHoldTime. The target's 1000 hit points outlast the hit, so the damage
    // can be read off as a difference.
    pullAndRelease(2.0f); // a full draw
    runSeconds(0.5f);
    auto* arrow = world.findObjectOfType<LaunchedProjectile>();
    ASSERT_NE(arrow, nullptr);
    EXPECT_TRUE(arrow->struck());
    EXPECT_NEAR(target->hitPoints, 1000.0f - (80.0f + arrow->damageAdd), 1.0f);
    // The target is centred at 15 and 0.3 thick, so its front face lies at 14.85, where the arrow
    // should stop.
    EXPECT_NEAR(arrow->transform().position().z, 15.0f - 0.15f, 0.4f);
    EXPECT_EQ(gun->bulletsLeft, 0);
}

TEST_F(ProjectileTest, AnArrowInASoldierSticksInTheBodyPartItHit) {
    armThrower(WeaponPool::Arrow, 50.0f, true);
    DamageReceiver* soldier = soldierAt({0, 0, 12});
    pullAndRelease(2.0f);
    runSeconds(0.5f);
    auto* arrow = world.findObjectOfType<LaunchedProjectile>();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->struck());
    const Transform* part = arrow->transform().parent();
    ASSERT_NE(part, nullptr);
    // Being a child of the part that was hit, the arrow moves with that part; under the root it
    // would ignore the limb's own motion.
    EXPECT_NE(part, &soldier->transform()) << "in a part, not the body's root";
    EXPECT_TRUE(part->isChildOf(soldier->transform()));
    EXPECT_NE(part->gameObject().getComponent<BoxCollider>(), nullptr);
}

// The level needs two kills and has one, so aiming at a counted soldier must switch the gun to the
// final-shot bullet. Damage of 200 against 100 hit points makes that one hit enough.
TEST_F(ProjectileTest, TheFinalShotsBulletCarriesTheKillThatFinishesTheLevel) {
    armGun([](WeaponBehavior& g) { g.damage = 200; });
    // Stops the look controller from overwriting the camera rotation set by hand below.
    kit.look->setEnabled(false);
    DamageReceiver* last = soldierAt({0, 0, 20}, true);
    GlobalConstant::totalAnimalsToKill = 2;
    GlobalConstant::animalsKilled = 1;
    Transform& eye = kit.camera->transform();
    eye.setRotation(
        math::lookRotation(last->transform().position() + Vec3(0, 1.2f, 0) - eye.position()));
    // The gun picks its projectile while the world steps, so one step has to pass between aiming
    // and pulling the trigger.
    step();
    ASSERT_EQ(gun->projectilePoolIndex, WeaponPool::FinalShotBullet);
    pullTrigger();
    runSeconds(0.3f);
    EXPECT_TRUE(last->isDead());
    EXPECT_EQ(GlobalConstant::animalsKilled, 2);
}

// ---- props ----

TEST_F(ProjectileTest, ShotsReachThePropsTheirLayerAllows) {
    armGun([](WeaponBehavior& g) {
        g.damage = 30;
        g.useWeaponKick = false; // every shot goes where the first did
    });
    // Counts the calls that build broken pieces. The lambdas share it by reference, which lets the
    // first case demand exactly one set of pieces.
    int piecesLeft = 0;
    struct Case {
        const char* what;
        int layer;
        std::function<void(GameObject&)> make;
        std::function<bool(GameObject&)> tookTheShot;
        // The expected outcome; false means the shot must leave the prop alone.
        bool reached;
    };
    // The layer decides the outcome as much as the receiver does: in the last case an explosive
    // with a single hit point survives a shot of 30 because it sits on the Breakable layer.
    const Case cases[] = {
        {"a breakable prop breaks", GameLayer::Breakable,
         [&](GameObject& o) {
             auto* b = o.addComponent<BreakableReceiver>();
             b->hitPoints = 20.0f;
             b->brokenPieces = [&](World& w, const Spawn& s) {
                 ++piecesLeft;
                 return finishPrefab(beginPrefab(w, s, "Pieces"));
             };
         },
         [&](GameObject& o) { return !o.activeSelf() && piecesLeft == 1; }, true},
        {"a fruit falls", GameLayer::Default,
         [](GameObject& o) {
             o.addComponent<Rigidbody>();
             o.addComponent<FruitReceiver>();
         },
         [](GameObject& o) { return !o.getComponent<Rigidbody>()->isKinematic(); }, true},
        {"a mine goes off", GameLayer::Default,
         [](GameObject& o) { o.addComponent<MineReceiver>(); },
         [](GameObject& o) { return o.getComponent<MineReceiver>()->exploded(); }, true},
        {"an explosive on the breakables' layer is left alone", GameLayer::Breakable,
         [](GameObject& o) { o.addComponent<ExplosiveReceiver>()->hitPoints = 1.0f; },
         [](GameObject& o) { return o.getComponent<ExplosiveReceiver>()->exploded(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* prop = addBox("Prop", {0, 1.6f, 12}, {1, 1, 1}, c.layer);
        // Inactive while its components are added and given their values, so the prop enters play
        // fully configured.
        prop->setActive(false);
        c.make(*prop);
        prop->setActive(true);
        runSeconds(1.0f);
        pullTrigger();
        step();
        EXPECT_EQ(c.tookTheShot(*prop), c.reached);
        world.destroy(prop);
        // One step after the removal, so the next prop does not share the spot with the old one.
        step();
    }
}

TEST_F(ProjectileTest, SteppingOnAMineSetsItOffAndHurtsThePlayer) {
    armGun();
    GameObject* mine = addBox("Mine", {0, 0.1f, 2.5f}, {1.5f, 0.4f, 1.5f});
    // A trigger reports the overlap without blocking, so the player can walk onto the mine.
    mine->getComponent<BoxCollider>()->setTrigger(true);
    mine->addComponent<MineReceiver>()->blast.playerDamage = 50.0f;
    const float before = kit.vitals->hitPoints;
    PlayerInput::setMoveOverride(Vec2(0.0f, 1.0f));
    runSeconds(1.0f);
    PlayerInput::setMoveOverride(std::nullopt);
    EXPECT_FALSE(mine->activeSelf());
    EXPECT_LT(kit.vitals->hitPoints, before);
}

// A character's body moves its hit boxes as one kinematic body, which triggers notice.
TEST_F(ProjectileTest, ASoldierWalkingOntoAMineSetsItOff) {
    armGun();
    GameObject* mine = addBox("Mine", {0, 0.1f, 8}, {1.0f, 0.4f, 1.0f});
    mine->getComponent<BoxCollider>()->setTrigger(true);
    mine->addComponent<MineReceiver>();
    DamageReceiver* soldier = soldierAt({4, 0, 8});
    step();
    ASSERT_TRUE(mine->activeSelf()) << "the soldier is not on it yet";
    // Moves 0.2 units a step from x = 4 down to 0. The mine's edge is at 0.5, which the soldier's
    // centre passes between i = 17 (0.6) and i = 18 (0.4). The loop ends as soon as the mine is
    // gone.
    for (int i = 0; i <= 20 && mine->activeSelf(); ++i) {
        soldier->transform().setPosition({4.0f - 0.2f * float(i), 0, 8});
        step();
    }
    EXPECT_FALSE(mine->activeSelf());
}

} // namespace
