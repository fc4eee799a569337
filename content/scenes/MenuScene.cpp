#include "content/scenes/MenuScene.h"

#include "content/scenes/SceneParts.h"
#include "engine/core/World.h"

namespace rl {

void buildMenuScene(World& world, Scene&) {
    addGameData(world);
    addSoundManager(world);
}

} // namespace rl
