#pragma once
// Clips and sound sources as data components. Sources record what game code asks of them;
// the AudioSystem (engine/audio/AudioSystem.h) turns that into mixer voices and reports back
// whether they still play. Without an AudioSystem the requests just pile up for tests.
#include <cstddef>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace rl {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, -1..1
    float length() const {
        return samples.empty()
                   ? 0.0f
                   : static_cast<float>(samples.size()) / static_cast<float>(sampleRate * channels);
    }
};

class AudioSource : public Component {
public:
    std::shared_ptr<AudioClip> clip;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float spatialBlend = 0.0f; // 0: 2-D, 1: fully positional
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    float dopplerLevel = 1.0f;
    bool bypassEffects = false;

    void onEnable() override;
    void play();
    void playOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale = 1.0f);
    void playScheduled(double audioTime);
    void stop();  // the clip and every one-shot of this source
    void pause(); // the clip only; play() starts it over, unPause() carries on
    void unPause();
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }

    // What was asked of the source, for the mixer and for tests.
    struct Request {
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool oneShot;
        double scheduledAt; // < 0: at once
    };
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> takeRequests() {
        firstAfterStop_ = 0;
        return std::exchange(requests_, {});
    }
    const std::shared_ptr<AudioClip>& lastPlayedClip() const { return lastPlayed_; }
    int playCount() const { return playCount_; }

private:
    friend class AudioSystem;
    // What the audio system has not seen yet: whether stop() was called, and the requests
    // made after the last stop (earlier ones were stopped before they could be heard).
    struct Pending {
        bool stopped = false;
        std::vector<Request> requests;
    };
    Pending takePending();
    void setPlaying(bool playing) { playing_ = playing; }

    void record(std::shared_ptr<AudioClip> c, float v, bool oneShot, double at);
    bool playing_ = false;
    bool paused_ = false;
    bool stopPending_ = false;
    size_t firstAfterStop_ = 0; // index into requests_
    std::vector<Request> requests_;
    std::shared_ptr<AudioClip> lastPlayed_;
    int playCount_ = 0;
};

class AudioListener : public Component {
public:
    static float masterVolume; // 0..1
};

} // namespace rl
