#pragma once
// Clips and sound sources as data components. The mixer (window mode) or the null device
// (headless) plays what the sources ask for.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rl {

struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples; // interleaved, -1..1
    float length() const {
        return samples.empty() ? 0.0f
                               : static_cast<float>(samples.size()) /
                                     static_cast<float>(sampleRate * channels);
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
    void stop();
    void pause();
    bool isPlaying() const { return playing_; }

    // What was asked of the source, for the mixer and for tests.
    struct Request {
        std::shared_ptr<AudioClip> clip;
        float volume;
        bool oneShot;
        double scheduledAt; // < 0: at once
    };
    const std::vector<Request>& requests() const { return requests_; }
    std::vector<Request> takeRequests() { return std::exchange(requests_, {}); }
    const std::shared_ptr<AudioClip>& lastPlayedClip() const { return lastPlayed_; }
    int playCount() const { return playCount_; }

private:
    void record(std::shared_ptr<AudioClip> c, float v, bool oneShot, double at);
    bool playing_ = false;
    std::vector<Request> requests_;
    std::shared_ptr<AudioClip> lastPlayed_;
    int playCount_ = 0;
};

class AudioListener : public Component {
public:
    static float masterVolume; // 0..1
};

} // namespace rl
