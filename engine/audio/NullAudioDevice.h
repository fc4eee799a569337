#pragma once
// A device that hears nothing, for headless runs and tests. In real-time clocking each pump()
// mixes as many frames as real time has moved on, so the audio clock keeps pace with the wall
// clock; in manual clocking only advance() moves it.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Mixer.h"

namespace rl {

class NullAudioDevice : public AudioDevice {
public:
    enum class Clocking { RealTime, Manual };
    struct Options {
        Clocking clocking = Clocking::RealTime;
        int sampleRate = Mixer::DefaultSampleRate;
        std::function<double()> now; // seconds; a steady clock when empty
    };

    NullAudioDevice() : NullAudioDevice(Options{}) {}
    explicit NullAudioDevice(Options options);
    static Options manual(int sampleRate = Mixer::DefaultSampleRate) {
        return {Clocking::Manual, sampleRate, {}};
    }

    bool open(Mixer& mixer) override;
    void close() override { mixer_ = nullptr; }
    bool isOpen() const override { return mixer_ != nullptr; }
    void pump() override;

    // Mixes `frames` frames at once; they stay readable in output() until the next pull.
    void advance(size_t frames);
    const std::vector<float>& output() const { return output_; } // interleaved stereo

private:
    double secondsNow() const;

    Options options_;
    Mixer* mixer_ = nullptr;
    double openedAt_ = 0.0;
    uint64_t framesPulled_ = 0;
    std::vector<float> output_;
};

} // namespace rl
