#include "content/scenes/MenuScene.h"

#include "content/scenes/LevelSelectScreen.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/StoreScreen.h"
#include "content/scenes/UiBuilder.h"
#include "content/sounds/Sounds.h"
#include "state/SoundManager.h"
#include "engine/core/World.h"

namespace rl {

void buildMenuScene(World& world, Scene&) {
    addGameData(world);
    addAdServices(world);
    SoundManager* sounds = addSoundManager(world);
    sounds->bgSoundSource->clip = sounds::menuMusic();
    sounds->bgSoundSource->play();
    Transform& canvas = UiBuilder(world).canvas("MenuCanvas", 0)->transform();
    const StoreScreen store = addStoreScreen(world, canvas, shippedStoreItems());
    addLevelSelectScreen(world, canvas, shippedLevelSummaries(), store);
    store.weaponMenu->setActive(true); // no main menu yet: the menu opens on the store
}

} // namespace rl
