#pragma once
// Plays what the world's AudioSources ask for. Each frame, after late update, it hands new
// play requests, stops, pauses and the current volume, pitch, loop and position of every
// source to the mixer, and sets each source's isPlaying() from whether its voices still sound.
//
// A source counts as playing while its clip plays (not paused) or any of its one-shots does.
// Sources that are disabled, inactive or destroyed fall silent; requests made while disabled
// are dropped. The listener is the first enabled AudioListener; without one, positional
// sounds are heard from the world origin facing +z.
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Spatial.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace rl {

class AudioSystem : public WorldSystem {
public:
    // Opens `device`; when it cannot be opened (or is null) a real-time NullAudioDevice takes
    // its place, so the audio clock still runs.
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    void render() override;

    // The audio clock (seconds of mixed sound), for playScheduled().
    double audioTime() const { return mixer_.time(); }
    int sampleRate() const { return mixer_.sampleRate(); }
    Mixer& mixer() { return mixer_; }
    AudioDevice& device() { return *device_; }

private:
    struct VoiceState {
        VoiceId id = 0;
        float volume = 1.0f; // one-shots keep the volume they were asked with
        VoiceParams sent;
    };
    struct SourceState {
        Ref<AudioSource> source;
        VoiceState clip;
        bool clipPaused = false;
        std::vector<VoiceState> oneShots;
    };

    void collectFinished();
    void forgetGoneSources();
    ListenerPose listenerPose() const;
    void sync(AudioSource& source, const ListenerPose& listener);
    void start(SourceState& state, AudioSource::Request& request, const VoiceParams& params);
    void silence(SourceState& state);
    void send(VoiceState& voice, const VoiceParams& params);
    VoiceParams paramsFor(const AudioSource& source, const ListenerPose& listener) const;

    World& world_;
    Mixer mixer_;
    std::unique_ptr<AudioDevice> device_;
    std::unordered_map<const AudioSource*, SourceState> sources_;
    float masterSent_ = 1.0f; // the mixer starts at full volume
};

} // namespace rl
