#pragma once
// The layers sounds are built from. Each add() mixes one layer into a buffer; times are in
// seconds from the start of the buffer.
#include <cstdint>
#include <initializer_list>

#include "content/sounds/Synth.h"

namespace rl::synth {

// Band-limited noise under an envelope; the low-pass cutoff may glide down over the decay.
struct NoiseBurst {
    float at = 0.0f;
    float attack = 0.001f;
    float decay = 0.05f;
    float lowpassHz = 20000.0f;
    float lowpassEndHz = 0.0f; // 0: no glide
    float highpassHz = 0.0f;   // 0: none
    float gain = 1.0f;
    uint32_t seed = 1;
};
void add(Buffer& buffer, const NoiseBurst& layer);

// A tone whose pitch glides exponentially from startHz to endHz; sines may be frequency
// modulated for bells and growls.
struct Tone {
    float at = 0.0f;
    float attack = 0.002f;
    float decay = 0.1f;
    float startHz = 440.0f;
    float endHz = 0.0f; // 0: no glide
    float glideSeconds = 0.1f;
    float gain = 1.0f;
    Wave wave = Wave::Sine;
    float fmRatio = 0.0f;
    float fmIndex = 0.0f;
};
void add(Buffer& buffer, const Tone& layer);

// A struck object: decaying sines at inharmonic ratios of a base pitch.
struct Mode {
    float ratio;
    float decay;
    float gain;
};
void addModes(Buffer& buffer, float at, float baseHz, std::initializer_list<Mode> modes,
              float gain = 1.0f);

// A short mechanical click: a tick of noise rung through a band-pass.
struct Click {
    float at = 0.0f;
    float hz = 2000.0f;
    float q = 4.0f;
    float decay = 0.004f;
    float gain = 1.0f;
    uint32_t seed = 7;
};
void add(Buffer& buffer, const Click& layer);

// Many tiny clicks scattered over a stretch of time: grit, snow crunch, debris.
struct Crackle {
    float at = 0.0f;
    float duration = 0.1f;
    int count = 10;
    float lowHz = 1000.0f;
    float highHz = 4000.0f;
    float gain = 1.0f;
    uint32_t seed = 11;
};
void add(Buffer& buffer, const Crackle& layer);

// A plucked string: a burst of noise circulating in a delay line one period long.
struct Pluck {
    float at = 0.0f;
    float hz = 110.0f;
    float decay = 0.3f;
    float brightness = 0.5f; // 0: dull, 1: bright
    float gain = 1.0f;
    uint32_t seed = 13;
};
void add(Buffer& buffer, const Pluck& layer);

} // namespace rl::synth
