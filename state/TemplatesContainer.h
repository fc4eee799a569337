#pragma once
// The mission scene's templates: the levels by number, the placed bomb, the pickup sounds,
// what a kill drops and the death effects.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Prefab.h"

namespace rl {

struct TemplatesContainer {
    TemplatesContainer();

    std::string templateName;
    std::vector<Prefab> levels; // indexed by level number
    Prefab timeBomb;
    std::shared_ptr<AudioClip> timeBombAudioClip;
    std::shared_ptr<AudioClip> healthPickupAudioClip;
    std::vector<Prefab> rewardsOnKill;
    std::vector<Prefab> deathEffectsParticles;
    std::array<std::string, 10> timeBombTypingNumbersArray; // filled here, read by nobody
};

} // namespace rl
