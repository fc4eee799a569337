/*
 * Hooks the world's scene loads to put saved settings into effect.
 */
#include "menus/SavedSettings.h"

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "menus/Languages.h"
#include "state/GameData.h"

namespace rl {

void followSavedSettings(World& world) {
    world.sceneLoaded.add([&world](Scene&, LoadMode) {
        applySavedLanguage(world);
        struct VolumeApplied {
            bool done = false;
        };
        // The flag is kept with the world, so later scene loads leave the current volume alone.
        if (auto& applied = world.services.local<VolumeApplied>(); !applied.done) {
            applied.done = true;
            AudioListener::masterVolume = GameData::readFloat(GameData::SoundVolume);
        }
    });
}

} // namespace rl
