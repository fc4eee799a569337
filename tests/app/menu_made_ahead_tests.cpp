// The menu's sounds and backdrop ground made on a worker while the menu scene is built on this
// thread: the scene gets the very clips the worker made (the cache makes each once, whoever
// asks first), and its backdrop stands on the ground.
#include <gtest/gtest.h>

#include "app/MenuMadeAhead.h"
#include "content/sounds/Sounds.h"
#include "state/SoundManager.h"
#include "tests/menus/MenuFixture.h"

namespace rl::test {
namespace {

TEST_F(MenuFixture, TheMenuBuiltWhileItsSoundsAreMadeAheadPlaysTheSameClips) {
    {
        MenuMadeAhead ahead;
        launch();
    }
    const SoundManager* manager = world->findObjectOfType<SoundManager>(true);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->btnSoundClip, sounds::uiClick());
    EXPECT_EQ(manager->btnSoundClip2, sounds::goClick());
    EXPECT_EQ(manager->bgActionSoundStart, sounds::battleMusic());
    ASSERT_NE(manager->bgActionSoundStart, nullptr);
    EXPECT_FALSE(manager->bgActionSoundStart->samples.empty());
    EXPECT_NE(world->find("mainMenuEnv", true), nullptr);
}

} // namespace
} // namespace rl::test
