/*
 * Plays button clicks as one-shots on one source and battle music as the clip of another; creation
 * exposes all three operations by name. A missing source logs a warning and plays nothing.
 */
#include "state/SoundManager.h"

#include "engine/core/Log.h"

namespace rl {

void SoundManager::onCreate() {
    expose("btnClickSound", [this] { btnClickSound(); });
    expose("btnGOSound", [this] { btnGOSound(); });
    expose("ActionSound", [this] { ActionSound(); });
}

void SoundManager::btnClickSound() {
    if (!btnSoundSource) return Log::warning("SoundManager: no button sound source");
    btnSoundSource->playOneShot(btnSoundClip, 1.0f);
}

void SoundManager::btnGOSound() {
    if (!btnSoundSource) return Log::warning("SoundManager: no button sound source");
    btnSoundSource->playOneShot(btnSoundClip2, 1.0f);
}

void SoundManager::ActionSound() {
    if (!bgSoundSource) return Log::warning("SoundManager: no background music source");
    // The clip is set before play(), which starts the source's current clip.
    bgSoundSource->clip = bgActionSoundStart;
    bgSoundSource->play();
}

} // namespace rl
