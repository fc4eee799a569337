#include "engine/audio/Audio.h"

#include <utility>

namespace rl {

float AudioListener::masterVolume = 1.0f;

// Requests pile up only until a mixer takes them; headless runs keep the last few.
static constexpr size_t MaxPendingRequests = 64;

void AudioSource::onEnable() {
    if (playOnAwake && clip) play();
}

void AudioSource::record(std::shared_ptr<AudioClip> c, float v, bool oneShot, double at) {
    if (!c) return;
    if (requests_.size() >= MaxPendingRequests) requests_.erase(requests_.begin());
    requests_.push_back({c, v, oneShot, at});
    lastPlayed_ = std::move(c);
    ++playCount_;
}

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    record(clip, volume, false, -1.0);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    record(std::move(oneShot), volume * volumeScale, true, -1.0);
}

void AudioSource::playScheduled(double audioTime) {
    if (!clip) return;
    playing_ = true;
    record(clip, volume, false, audioTime);
}

void AudioSource::stop() { playing_ = false; }
void AudioSource::pause() { playing_ = false; }

} // namespace rl
