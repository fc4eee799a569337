#pragma once
// The button sounds and background music of a scene.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class SoundManager : public Component {
public:
    Ref<AudioSource> btnSoundSource;
    std::shared_ptr<AudioClip> btnSoundClip;  // the ordinary click
    std::shared_ptr<AudioClip> btnSoundClip2; // the "go" click
    Ref<AudioSource> bgSoundSource;
    std::shared_ptr<AudioClip> bgActionSoundStart; // battle music

    void onCreate() override;
    void btnClickSound();
    void btnGOSound();
    void ActionSound();
};

} // namespace rl
