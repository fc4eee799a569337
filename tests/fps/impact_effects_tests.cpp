// What a shot leaves where it strikes, drawn and headless: when nothing draws, the particles and
// tracers (seen only) are skipped and the sound (heard) is kept.
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Drawing.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ParticleSystem.h"
#include "fps/ImpactEffects.h"

using namespace rl;

namespace {

// Sums over every particle system in the world, so the test needn't know which one an impact uses;
// a world with no system gives 0.
int particlesIn(World& world) {
    int count = 0;
    for (ParticleSystem* system : world.findObjectsOfType<ParticleSystem>())
        count += system->particleCount();
    return count;
}

TEST(ImpactEffects, WhenNothingDrawsAShotLeavesItsSoundButNoParticlesOrTracer) {
    struct Case {
        bool nothingDraws;
        bool particlesAndTracer;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.nothingDraws ? "nothing draws" : "drawn");
        World world;
        // Chosen before any object exists, so the effects component is created and stepped in the
        // mode under test.
        setNothingDraws(world, c.nothingDraws);
        GameObject* wall = world.createObject("Wall");
        wall->transform().setPosition({0, 0, 10});
        auto* collider = wall->addComponent<BoxCollider>();
        auto* effects = world.createObject("ImpactEffects")->addComponent<ImpactEffects>();
        auto clip = std::make_shared<AudioClip>();
        clip->samples.assign(4410, 0.1f);
        // Each surface gets the same clip, so the sound check holds whichever look the wall is
        // matched to.
        for (ImpactEffects::SurfaceLook& look : effects->surfaces)
            look.sound = clip;
        world.step(1.0f / 60.0f);

        // The strike point is half a unit in front of the wall's centre at z 10, and the last
        // vector points back towards the origin.
        effects->ImpactEffect(*collider, {0, 0, 9.5f}, false, false, {0, 0, -1});
        effects->BulletTracers({0, 0, 1}, {0, 0, 0}, 1.0f, 1.0f, true);
        EXPECT_NE(world.find("ImpactSound"), nullptr) << "the sound plays either way";
        EXPECT_EQ(particlesIn(world) > 0, c.particlesAndTracer);
        EXPECT_EQ(effects->tracers().size(), c.particlesAndTracer ? 1u : 0u);
    }
}

} // namespace
