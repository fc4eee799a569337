// Each terrain's own background: wind over the desert, birds and insects in the forest, a
// colder, whistling wind over the snow. Loops of a few seconds whose gusts and calls repeat
// seamlessly (every slow change runs a whole number of cycles per loop).
#include <cmath>

#include "content/sounds/ClipCache.h"
#include "content/sounds/Sounds.h"
#include "content/sounds/Synth.h"

namespace rl::sounds {

using namespace synth;

namespace {

constexpr int AmbienceRate = 22050;
constexpr float LoopSeconds = 8.0f;

// A gust that swells and dies `cycles` times a loop, between `floor` and 1.
float gust(float t, int cycles, float phase, float floor) {
    const float s = 0.5f + 0.5f * std::sin(TwoPi * (cycles * t / LoopSeconds + phase));
    return floor + (1.0f - floor) * s * s;
}

struct WindShape {
    float centreHz, sweepHz, q;
    float whistleHz, whistleGain; // a thin tone riding the gusts (snow)
    uint32_t seed;
};

void addWind(Buffer& b, const WindShape& w) {
    Noise noise(w.seed);
    Biquad band = Biquad::bandPass(w.centreHz, w.q, b.rate);
    OnePole rumble(120.0f, b.rate);
    Oscillator whistle;
    for (size_t i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(b.rate);
        const float g = gust(t, 2, 0.0f, 0.25f) * gust(t, 3, 0.37f, 0.6f);
        // The band wanders with the gusts, as wind does round rocks and trees.
        if (i % 64 == 0) band = Biquad::bandPass(w.centreHz + w.sweepHz * (g - 0.5f), w.q, b.rate);
        const float n = noise.next();
        float v = band.process(n) * g + rumble.lowpass(n) * 0.6f * g;
        if (w.whistleGain > 0.0f)
            v += whistle.next(Wave::Sine, w.whistleHz * (1.0f + 0.04f * g), b.rate) *
                 w.whistleGain * g * g;
        b.samples[i] += v;
    }
}

// A bird's call: a few quick falling chirps.
void addChirps(Buffer& b, float at, float hz, int count, float gain) {
    for (int c = 0; c < count; ++c) {
        const float start = at + 0.11f * static_cast<float>(c);
        Oscillator tone;
        const size_t from = b.at(start), length = b.at(0.07f);
        for (size_t k = 0; k < length; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(length);
            const float f = hz * (1.25f - 0.35f * u);
            b.add(from + k, tone.next(Wave::Sine, f, b.rate) * std::sin(3.14159f * u) * gain);
        }
    }
}

// Crickets: a high tone pulsing in trills.
void addCrickets(Buffer& b, float hz, float gain) {
    Oscillator tone, pulse;
    for (size_t i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(b.rate);
        const float trill = std::fmod(t, 1.0f) < 0.55f ? 1.0f : 0.0f;
        const float chirp = pulse.next(Wave::Square, 30.0f, b.rate) > 0.0f ? 1.0f : 0.0f;
        b.samples[i] += tone.next(Wave::Sine, hz, b.rate) * trill * chirp * gain;
    }
}

Clip desertWind() {
    Buffer b(LoopSeconds, AmbienceRate, true);
    addWind(b, {700.0f, 500.0f, 0.7f, 0.0f, 0.0f, 4401});
    return toClip("ambience_desert", std::move(b), 0.8f);
}

Clip forestLife() {
    Buffer b(LoopSeconds, AmbienceRate, true);
    addWind(b, {450.0f, 200.0f, 0.5f, 0.0f, 0.0f, 4402});
    for (size_t i = 0; i < b.frames(); ++i)
        b.samples[i] *= 0.35f; // a breeze in the leaves, under the birds
    addCrickets(b, 4300.0f, 0.05f);
    const struct {
        float at, hz;
        int count;
    } calls[] = {{0.4f, 3200.0f, 3}, {1.9f, 2600.0f, 2}, {3.1f, 3600.0f, 4},
                 {4.6f, 2900.0f, 2}, {5.8f, 3300.0f, 3}, {7.0f, 2500.0f, 2}};
    for (const auto& call : calls)
        addChirps(b, call.at, call.hz, call.count, 0.3f);
    return toClip("ambience_forest", std::move(b), 0.8f);
}

Clip snowWind() {
    Buffer b(LoopSeconds, AmbienceRate, true);
    addWind(b, {1300.0f, 700.0f, 1.2f, 880.0f, 0.12f, 4403});
    return toClip("ambience_snow", std::move(b), 0.8f);
}

} // namespace

Clip ambience(Ambience kind) {
    switch (kind) {
    case Ambience::ForestLife:
        return cached("ambience_forest", forestLife);
    case Ambience::SnowWind:
        return cached("ambience_snow", snowWind);
    case Ambience::DesertWind:
        break;
    }
    return cached("ambience_desert", desertWind);
}

} // namespace rl::sounds
