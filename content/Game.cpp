#include "content/Game.h"

#include "content/scenes/MenuScene.h"
#include "content/scenes/MissionScene.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/UiValues.h"
#include "state/StateValues.h"

namespace rl {

void registerScenes(World& world) {
    world.registerScene("FPS_Menu", buildMenuScene);
    world.registerScene("GamePlay", buildMissionScene);
}

void registerValues() {
    registerCoreValues();
    registerUiValues();
    registerStateValues();
}

} // namespace rl
