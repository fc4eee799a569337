#pragma once
// One-shot sounds at a point in the world: a short-lived object with its own source that goes
// away when the clip has played.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

struct AudioClip;
class AudioSource;

class PositionalAudio : public Component {
public:
    struct Settings {
        float volume = 1.0f;
        float spatialBlend = 1.0f;
        float pitch = 1.0f;
        float minDistance = 1.0f;
        float maxDistance = 500.0f;
    };

    // Plays `clip` once at `position` on a new object named `objectName`; the object is
    // destroyed after the clip's length. Returns the source, null without a clip.
    static AudioSource* PlayClipAt(World& world, const std::shared_ptr<AudioClip>& clip,
                                   const Vec3& position, const Settings& settings,
                                   std::string objectName = "PositionalAudio");
};

} // namespace rl
