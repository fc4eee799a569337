/*
 * Asks the world for its audio system on each call and falls back to its clock.
 */
#include "weapons/ShotClock.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace rl {

double audioClockNow(const World& world) {
    if (const AudioSystem* audio = world.system<AudioSystem>()) return audio->audioTime();
    return world.clock.time;
}

} // namespace rl
