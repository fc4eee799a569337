#include "engine/audio/Audio.h"

#include <algorithm>
#include <iterator>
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
    if (requests_.size() >= MaxPendingRequests) {
        requests_.erase(requests_.begin());
        if (firstAfterStop_ > 0) --firstAfterStop_;
    }
    requests_.push_back({c, v, oneShot, at});
    lastPlayed_ = std::move(c);
    ++playCount_;
}

void AudioSource::play() {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    record(clip, volume, false, -1.0);
}

void AudioSource::playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
    record(std::move(oneShot), volume * volumeScale, true, -1.0);
}

void AudioSource::playScheduled(double audioTime) {
    if (!clip) return;
    playing_ = true;
    paused_ = false;
    record(clip, volume, false, audioTime);
}

void AudioSource::stop() {
    playing_ = false;
    paused_ = false;
    stopPending_ = true;
    firstAfterStop_ = requests_.size();
}

void AudioSource::pause() {
    playing_ = false;
    paused_ = true;
}

// Only the audio system knows whether the paused clip is still there to carry on; it puts
// the playing flag right on its next pass.
void AudioSource::unPause() {
    if (!paused_) return;
    paused_ = false;
    playing_ = true;
}

AudioSource::Pending AudioSource::takePending() {
    Pending pending;
    pending.stopped = std::exchange(stopPending_, false);
    const size_t skip = std::min(firstAfterStop_, requests_.size());
    const auto first = requests_.begin() + static_cast<std::ptrdiff_t>(skip);
    pending.requests.assign(std::make_move_iterator(first),
                            std::make_move_iterator(requests_.end()));
    requests_.clear();
    firstAfterStop_ = 0;
    return pending;
}

} // namespace rl
