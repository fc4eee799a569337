#include "content/scenes/MenuScene.h"

#include "content/scenes/SceneParts.h"
#include "content/sounds/Sounds.h"
#include "engine/core/World.h"
#include "state/SoundManager.h"

namespace rl {

void buildMenuScene(World& world, Scene&) {
    addGameData(world);
    addAdServices(world);
    SoundManager* sounds = addSoundManager(world);
    sounds->bgSoundSource->clip = sounds::menuMusic();
    sounds->bgSoundSource->play();
}

} // namespace rl
