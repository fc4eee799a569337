#include "content/scenes/MissionScene.h"

#include "content/scenes/SceneParts.h"
#include "engine/core/World.h"
#include "state/GameStateHandler.h"
#include "state/SceneObjectsContainer.h"

namespace rl {

void buildMissionScene(World& world, Scene&) {
    addGameData(world);
    SoundManager* sounds = addSoundManager(world);
    world.createObject("GameStateHandler")->addComponent<GameStateHandler>();
    GameObject* registry = world.createObject("SceneObjectsContainer", nullptr, false);
    auto* container = registry->addComponent<SceneObjectsContainer>();
    container->soundManager = sounds;
    container->templatesContainer = std::make_shared<TemplatesContainer>();
    registry->setActive(true);
}

} // namespace rl
