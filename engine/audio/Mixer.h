#pragma once
// Mixes playing voices into interleaved float stereo. The game thread starts, changes and
// stops voices through a short mutex-guarded queue; the device thread calls mix(). Neither
// side holds the lock for more than a vector swap or push. The audio clock is the count of
// mixed frames.
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/Audio.h"

namespace rl {

using VoiceId = uint64_t; // 0: no voice

struct VoiceParams {
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    float pitch = 1.0f; // playback rate, clamped to [0, Mixer::MaxPitch]; 0 holds the sound
    bool loop = false;

    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

class Mixer {
public:
    static constexpr int Channels = 2;
    static constexpr int DefaultSampleRate = 48000;
    static constexpr size_t MaxVoices = 256;
    static constexpr float MaxPitch = 8.0f;
    // Gain changes and stops glide over this many frames so they do not click.
    static constexpr int RampFrames = 64;

    explicit Mixer(int sampleRate = DefaultSampleRate);
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    int sampleRate() const { return sampleRate_.load(std::memory_order_relaxed); }
    // Set by the device before it starts pulling.
    void setSampleRate(int rate);

    // ---- game thread ----
    // Starts `clip` at the audio-clock time `startTime` (seconds), or with the next mixed
    // frame when it is negative or already past. 0 (and a logged error) for an unplayable clip.
    VoiceId play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                 double startTime = -1.0);
    void update(VoiceId id, const VoiceParams& params);
    void setPaused(VoiceId id, bool paused);
    void stop(VoiceId id);
    void stopAll();
    void setMasterVolume(float volume);
    // Voices that ended since the last call: played out, stopped, or refused for lack of room.
    std::vector<VoiceId> takeFinished();

    // ---- any thread ----
    uint64_t framesMixed() const { return framesMixed_.load(std::memory_order_acquire); }
    double time() const; // the audio clock in seconds
    size_t voiceCount() const { return voiceCount_.load(std::memory_order_relaxed); }

    // ---- device thread ----
    // Writes `frames` interleaved stereo frames to `out`.
    void mix(float* out, size_t frames);

private:
    enum class CommandKind { Start, Update, Pause, Resume, Stop, StopAll, MasterVolume };
    struct Command {
        explicit Command(CommandKind k, VoiceId voice = 0) : kind(k), id(voice) {}
        CommandKind kind;
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        int64_t startFrame = -1;
        float value = 0.0f;
    };
    struct Gain {
        float current = 1.0f;
        float target = 1.0f;
        float step = 0.0f;
    };
    struct Voice {
        VoiceId id = 0;
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // in clip frames
        int64_t startFrame = 0; // output frame of the first sample
        bool started = false;
        Gain left, right;
        int rampLeft = 0;
        float pitch = 1.0f;
        bool loop = false;
        bool paused = false;
        bool stopping = false; // gliding to silence, then done
    };

    void send(Command command);
    void applyCommands();
    void apply(Command& command);
    void startVoice(Command& command);
    Voice* findVoice(VoiceId id);
    void setParams(Voice& voice, const VoiceParams& params);
    void beginStop(Voice& voice);
    // False once the voice has ended.
    bool render(Voice& voice, float* out, size_t frames, uint64_t bufferStart);
    void applyMaster(float* out, size_t frames);
    void retire(Voice& voice);

    std::atomic<int> sampleRate_;
    std::atomic<uint64_t> framesMixed_{0};
    std::atomic<size_t> voiceCount_{0};
    VoiceId nextId_ = 1; // game thread only

    std::mutex commandMutex_;
    std::vector<Command> commands_; // filled by the game thread
    std::mutex finishedMutex_;
    std::vector<VoiceId> finished_;
    std::vector<std::shared_ptr<const AudioClip>> retiredClips_; // freed on the game thread

    // Device thread only.
    std::vector<Command> incoming_;
    std::vector<Voice> voices_;
    Gain master_;
    int masterRampLeft_ = 0;
};

} // namespace rl
