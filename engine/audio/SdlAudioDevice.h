#pragma once
// The sound card through SDL: float stereo, and SDL's audio thread pulls the mixer. Kept out
// of rl_audio so headless builds and tests never link SDL.
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace rl {

class SdlAudioDevice : public AudioDevice {
public:
    struct Options {
        int sampleRate = 48000;
        int bufferFrames = 512; // ~11 ms at 48 kHz
        std::string driver;     // empty: SDL's own choice
    };

    SdlAudioDevice() : SdlAudioDevice(Options{}) {}
    explicit SdlAudioDevice(Options options);
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    bool open(Mixer& mixer) override;
    void close() override;
    bool isOpen() const override { return device_ != 0; }

    // What the device agreed to, once open.
    int sampleRate() const { return obtainedRate_; }
    int bufferFrames() const { return obtainedFrames_; }

private:
    bool initSubsystem();

    Options options_;
    uint32_t device_ = 0;
    bool subsystemStarted_ = false;
    int obtainedRate_ = 0;
    int obtainedFrames_ = 0;
};

} // namespace rl
