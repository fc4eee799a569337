#pragma once
// Building blocks for sounds made in code: seeded noise, oscillators, filters, envelopes and
// the step that turns a sample buffer into a clip. Everything is deterministic.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace rl::synth {

constexpr int EffectRate = 48000;
constexpr float TwoPi = 6.28318530717958647692f;

// Frequency of a MIDI note (69 = A4 = 440 Hz).
float noteHz(float midiNote);

// White noise in [-1, 1] from a small xorshift generator.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    float next();
    float uniform(float lo, float hi); // for random choices while building a sound

private:
    uint32_t state_;
};

// One-pole smoothing filter; highpass() is what the low pass leaves out.
class OnePole {
public:
    OnePole(float cutoffHz, int rate) { setCutoff(cutoffHz, rate); }
    void setCutoff(float cutoffHz, int rate);
    float lowpass(float x) { return state_ += coefficient_ * (x - state_); }
    float highpass(float x) { return x - lowpass(x); }

private:
    float coefficient_ = 1.0f;
    float state_ = 0.0f;
};

// Second-order filter (the usual cookbook designs).
class Biquad {
public:
    static Biquad bandPass(float centreHz, float q, int rate); // 0 dB at the centre
    static Biquad lowPass(float cutoffHz, float q, int rate);
    float process(float x);

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

enum class Wave { Sine, Triangle, Saw, Square };
// One cycle of a wave; phase in [0, 1). The waves without sin() are cheap enough for music.
inline float waveAt(Wave wave, float phase) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(TwoPi * phase);
    case Wave::Triangle:
        return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
    case Wave::Saw:
        return 2.0f * phase - 1.0f;
    case Wave::Square:
        return phase < 0.5f ? 1.0f : -1.0f;
    }
    return 0.0f;
}

// Phase-accumulating oscillator.
class Oscillator {
public:
    explicit Oscillator(float startPhase = 0.0f) : phase_(startPhase) {}
    float next(Wave wave, float hz, int rate) { return waveAt(wave, advance(hz, rate)); }
    // The phase before the step, in [0, 1).
    float advance(float hz, int rate) {
        const float before = phase_;
        phase_ += hz / static_cast<float>(rate);
        if (phase_ >= 1.0f) phase_ -= std::floor(phase_);
        return before;
    }

private:
    float phase_;
};

// Linear attack, then an exponential fall with the given time constant.
class Envelope {
public:
    Envelope(float attackSeconds, float decaySeconds, int rate);
    float next();
    static constexpr float Silence = 3e-4f; // -70 dB: nothing more to hear

    bool done() const { return position_ >= attack_ && level_ < Silence; }
    // How long until done(), in samples.
    size_t audibleSamples() const;

private:
    size_t attack_;
    size_t position_ = 0;
    float decayFactor_;
    float decaySeconds_;
    int rate_;
    float level_ = 1.0f;
};

// A mono buffer being built. Writes past the end are dropped, or wrap round for loops.
struct Buffer {
    Buffer(float seconds, int rate = EffectRate, bool wraps = false);
    size_t frames() const { return samples.size(); }
    size_t at(float seconds) const; // sample index of a time
    void add(size_t index, float value) {
        if (index < samples.size())
            samples[index] += value;
        else if (wraps && !samples.empty())
            samples[index % samples.size()] += value;
    }

    int rate;
    bool wraps;
    std::vector<float> samples;
};

// Scales the buffer to `peak`, fades its last few milliseconds (unless it loops) and clamps.
std::shared_ptr<AudioClip> toClip(std::string name, Buffer buffer, float peak = 0.9f);

} // namespace rl::synth
