/*
 * Builds a throwaway object with an audio source, starts the clip and schedules the object's
 * destruction in the same call, so callers must not keep the returned source beyond that time.
 */
#include "fps/PositionalAudio.h"

#include <algorithm>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"

namespace rl {

AudioSource* PositionalAudio::PlayClipAt(World& world, const std::shared_ptr<AudioClip>& clip,
                                         const Vec3& position, const Settings& settings,
                                         std::string objectName) {
    if (!clip) return nullptr;
    GameObject* holder = world.createObject(std::move(objectName));
    holder->transform().setPosition(position);
    holder->addComponent<PositionalAudio>();
    auto* source = holder->addComponent<AudioSource>();
    source->clip = clip;
    source->volume = settings.volume;
    source->spatialBlend = settings.spatialBlend;
    source->pitch = settings.pitch;
    source->minDistance = settings.minDistance;
    source->maxDistance = settings.maxDistance;
    source->play();
    // Pitch changes the playing time: a 3 second clip at pitch 2 lasts 1.5. The floor of 0.01
    // prevents division by zero or a negative delay.
    world.destroy(holder, clip->length() / std::max(settings.pitch, 0.01f));
    return source;
}

} // namespace rl
