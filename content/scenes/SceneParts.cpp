#include "content/scenes/SceneParts.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "state/GameData.h"
#include "state/SoundManager.h"

namespace rl {

void addGameData(World& world) { world.createObject("GameData")->addComponent<GameData>(); }

SoundManager* addSoundManager(World& world) {
    GameObject* object = world.createObject("SoundManager");
    auto* sounds = object->addComponent<SoundManager>();
    sounds->btnSoundSource = object->addComponent<AudioSource>();
    sounds->bgSoundSource = object->addComponent<AudioSource>();
    sounds->bgSoundSource->loop = true;
    return sounds;
}

} // namespace rl
