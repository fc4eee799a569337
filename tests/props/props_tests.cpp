/*
 * Runs the scenery components in a small world with fixed 0.02 second frames and checks what they
 * do and when. A shared fixture builds the world, places objects and turns seconds into frames,
 * and two further fixtures add an explosion pool that notes each blast, and a bush with a trigger,
 * a camera and a player. Time passes only when a test asks for it, so the checks stand just before
 * and just after the moment something is due. The mission flags are static and outlive a world, so
 * they are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "fps/ObjectPool.h"
#include "props/ParticlesEffectNearToPlayer.h"
#include "props/RandomExplosion.h"
#include "props/WaterMove.h"
#include "state/GlobalConstant.h"

using namespace rl;

namespace {

constexpr float Frame = 0.02f; // one physics step a frame

struct PropsTest : ::testing::Test {
    World world;
    PropsTest() { GlobalConstant::restoreStartValues(); }
    ~PropsTest() override { GlobalConstant::restoreStartValues(); }
    // Adding 0.5 rounds to the nearest frame, as the cast alone cuts off: 0.1 / 0.02 may come out
    // a hair under 5 and would then run only 4 frames.
    void seconds(float s) { world.runFrames(static_cast<int>(s / Frame + 0.5f), Frame); }
    GameObject* at(const char* name, const Vec3& position) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(position);
        return o;
    }
};

// ---- random explosions ----

struct RandomExplosionTest : PropsTest {
    std::vector<Vec3> blasts; // where the pool's battle explosion went off
    RandomExplosionTest() {
        auto* pool = world.createObject("Pool")->addComponent<ObjectPool>();
        // The pool is indexed by number, so the list must reach as far as PoolIndex for that slot
        // to exist. The slots before it stay empty.
        pool->templates.resize(RandomExplosion::PoolIndex + 1);
        // The template notes where it was asked to spawn and makes a plain object that is
        // destroyed after half a second, so old blasts do not pile up in the long runs.
        pool->templates[RandomExplosion::PoolIndex] = [this](World& w, const Spawn& spawn) {
            blasts.push_back(spawn.position);
            GameObject* blast = beginPrefab(w, spawn, "Blast");
            w.destroy(blast, 0.5f);
            return finishPrefab(blast);
        };
    }
    RandomExplosion* explosions(std::vector<Vec3> points) {
        // The holder is made inactive and switched on only when its points are filled in, so the
        // component never starts with an incomplete list.
        GameObject* holder = world.createObject("Explosions", nullptr, false);
        auto* component = holder->addComponent<RandomExplosion>();
        for (const Vec3& p : points)
            component->minPo.emplace_back(&at("Point", p)->transform());
        holder->setActive(true);
        return component;
    }
};

TEST_F(RandomExplosionTest, TwoPointsAlwaysUseTheFirstEveryThreeSecondsFromTwo) {
    // Several seeds are tried, because with a single one a truly random choice could happen to
    // land on the first point each time.
    for (uint64_t seed : {1u, 2u, 3u}) {
        Random::seed(seed);
        explosions({{5, 0, 5}, {-5, 0, -5}});
        seconds(1.9f);
        EXPECT_TRUE(blasts.empty()) << "the first comes 2 s after it is made";
        seconds(0.2f);
        ASSERT_EQ(blasts.size(), 1u);
        seconds(9.0f); // at 5, 8 and 11 s
        ASSERT_EQ(blasts.size(), 4u);
        for (const Vec3& p : blasts)
            EXPECT_EQ(p, Vec3(5, 0, 5)) << "seed " << seed;
        // The old component is destroyed and a frame is run before the list is cleared, so that
        // none of its blasts are counted for the next seed.
        world.destroy(world.find("Explosions"));
        seconds(Frame);
        blasts.clear();
    }
}

TEST_F(RandomExplosionTest, OnePointIsUsedAndNoneGoesOffOnceTheMissionIsWonOrOver) {
    explosions({{1, 0, 2}});
    seconds(2.1f);
    ASSERT_EQ(blasts.size(), 1u);
    EXPECT_EQ(blasts[0], Vec3(1, 0, 2));
    GlobalConstant::isSuccess = true;
    // Twelve seconds cover four turns of three seconds, at 5, 8, 11 and 14 s, and all of them must
    // stay silent.
    seconds(12.0f);
    EXPECT_EQ(blasts.size(), 1u) << "won";
    GlobalConstant::isSuccess = false;
    GlobalConstant::isGameOver = true;
    seconds(12.0f);
    EXPECT_EQ(blasts.size(), 1u) << "over";
    GlobalConstant::isGameOver = false;
    // The clock now goes from 26.1 to 29.1 s, and the turn at 29 s gives the one new blast. The
    // rhythm from the start was kept, not begun again when the flag was cleared.
    seconds(3.0f);
    EXPECT_EQ(blasts.size(), 2u) << "still repeating underneath";
}

// ---- particles the player sets off ----

struct ParticlesNearPlayerTest : PropsTest {
    Camera* camera = nullptr;
    ParticleSystem* particles = nullptr;
    GameObject* player = nullptr;

    // The camera at the origin looks along +z at the bush 12 units ahead. The trigger is 6 units
    // deep, so it reaches from z 9 to 15, and the player starts well outside it at z -20.
    ParticlesNearPlayerTest() {
        camera = at("Camera", {0, 1, 0})->addComponent<Camera>();
        GameObject* bush = at("Bush", {0, 0, 12});
        auto mesh = std::make_shared<Mesh>();
        mesh->positions = {{-1, 0, -1}, {1, 0, -1}, {0, 1.5f, 1}};
        mesh->indices = {0, 1, 2};
        auto* renderer = bush->addComponent<MeshRenderer>();
        renderer->mesh = mesh;
        auto* trigger = bush->addComponent<BoxCollider>();
        trigger->setSize({6, 3, 6});
        trigger->setTrigger(true);
        // Made inactive so that playOnEnable is already off when the emitter is enabled. Otherwise
        // the birds would go up before anyone came near.
        GameObject* emitter = world.createObject("Birds", &bush->transform(), false);
        particles = emitter->addComponent<ParticleSystem>();
        particles->playOnEnable = false;
        // Half a second each for the emission and for a particle's life, so that all are gone
        // within the second walkPast() waits outside.
        particles->startLifetime = 0.5f;
        particles->duration = 0.5f;
        emitter->setActive(true);
        auto* effect = bush->addComponent<ParticlesEffectNearToPlayer>();
        effect->particleSystemComponent = particles;
        effect->rendererComponent = renderer;
        player = at("Player", {0, 1, -20});
        player->tag = "Player";
        player->addComponent<BoxCollider>()->setSize({0.8f, 1.8f, 0.8f});
        // Kinematic, so gravity does not pull the player down and it stays where the test puts it.
        player->addComponent<Rigidbody>()->setKinematic(true);
        seconds(0.1f);
    }
    // Walks the player into the bush's trigger and back out; whether the birds went up.
    bool walkPast() {
        // One call takes 1.1 s of game time: 0.1 s inside, in which the entry is noticed, and 1 s
        // outside. The tests' waits are to be added to that.
        player->transform().setPosition({0, 1, 12});
        seconds(0.1f);
        const bool played = particles->isAlive();
        player->transform().setPosition({0, 1, -20});
        seconds(1.0f); // the birds are gone
        return played;
    }
};

// Counted from the first entry, the others come at 4.1, 9.2 and 11.8 s. The last one plays
// although a refused entry was only 2.6 s before it, so a refusal does not begin the wait anew.
TEST_F(ParticlesNearPlayerTest, TwoEntriesWithinTenSecondsPlayOnceAndTheNextAfterThemPlays) {
    EXPECT_TRUE(walkPast());
    seconds(3.0f);
    EXPECT_FALSE(walkPast()) << "4 s later";
    seconds(4.0f);
    EXPECT_FALSE(walkPast()) << "9 s later";
    seconds(1.5f);
    EXPECT_TRUE(walkPast()) << "over 10 s later";
}

TEST_F(ParticlesNearPlayerTest, NothingPlaysWhileTheBushIsOffScreenOrForAnotherTag) {
    camera->transform().setRotation(math::euler(0, 180, 0)); // looking away
    EXPECT_FALSE(walkPast());
    camera->transform().setRotation(math::euler(0, 0, 0));
    player->tag = "NPC";
    EXPECT_FALSE(walkPast());
    player->tag = "Player";
    EXPECT_TRUE(walkPast()) << "the refusals did not start the wait";
}

// ---- scrolling water ----

TEST_F(PropsTest, WaterScrollsItsTextureWithTheGameTimeOnEveryPhysicsStep) {
    GameObject* lake = at("Lake", Vec3(0.0f));
    auto* surface = lake->addComponent<MeshRenderer>();
    auto* water = lake->addComponent<WaterMove>();
    water->material = surface;
    water->scrollSpeed = 0.5f;
    water->scrollSpeed2 = 2.0f;
    // At half speed, two seconds of frames make one second of game time, so each offset ends up
    // equal to its speed: 0.5 and 2.
    world.clock.timeScale = 0.5f;
    seconds(2.0f); // one second of game time
    EXPECT_NEAR(water->offset, 0.5f, 1e-4f);
    EXPECT_NEAR(water->offset2, 2.0f, 1e-4f);
    // The two offsets cross over: the second drives the texture's x, and the first drives y with
    // its sign turned.
    EXPECT_NEAR(surface->material.textureOffset.x, 2.0f, 1e-4f);
    EXPECT_NEAR(surface->material.textureOffset.y, -0.5f, 1e-4f);
    world.clock.timeScale = 0.0f;
    seconds(1.0f);
    EXPECT_NEAR(water->offset, 0.5f, 1e-4f) << "paused, no physics step moves it";
}

} // namespace
