// Footsteps, bullet impacts and the animals.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "content/sounds/ClipCache.h"
#include "content/sounds/Layers.h"
#include "content/sounds/Sounds.h"

namespace rl::sounds {

using namespace synth;

namespace {

// ---- footsteps: a heel thud, the ground's own hiss and grit, then the toe ----

struct GroundSound {
    // Part of the clip name and of the cache key, so it must differ between grounds.
    const char* name;
    // Upper limit of the heel's noise; footfall() shifts it by up to 15 percent either way.
    float thudHz;
    float thudGain;
    // The hiss is noise kept between these two frequencies.
    float hissLowHz;
    float hissHighHz;
    float hissAttack;
    // Also sets how long the grains are scattered: twice this time.
    float hissDecay;
    float hissGain;
    // Grains per footfall, not per second.
    int grains;
    float grainLowHz;
    float grainHighHz;
    float grainGain;
};

const GroundSound& groundSound(Ground ground) {
    // Indexed by the value of Ground, so the rows must stay in the order of that enum, and a new
    // ground needs a row in the matching place.
    static const GroundSound sounds[] = {
        {"dirt", 500.0f, 1.0f, 800.0f, 3000.0f, 0.002f, 0.03f, 0.3f, 6, 1500.0f, 4000.0f, 0.3f},
        {"sand", 350.0f, 0.5f, 1500.0f, 7000.0f, 0.01f, 0.06f, 0.6f, 15, 3000.0f, 8000.0f, 0.12f},
        {"snow", 300.0f, 0.5f, 1000.0f, 4000.0f, 0.004f, 0.04f, 0.25f, 40, 1000.0f, 5000.0f, 0.5f},
        {"grass", 400.0f, 0.5f, 2500.0f, 9000.0f, 0.015f, 0.07f, 0.5f, 10, 3000.0f, 7000.0f, 0.1f},
    };
    return sounds[static_cast<int>(ground)];
}

void footfall(Buffer& b, float at, const GroundSound& g, float gain, Noise& jitter, uint32_t seed) {
    // The thud, hiss and grit all start together and take seeds seed to seed + 2. Each call draws
    // one value from the shared jitter, so the toe's thud is not tuned like the heel's.
    add(b, NoiseBurst{.at = at,
                      .attack = 0.002f,
                      .decay = 0.025f,
                      .lowpassHz = g.thudHz * jitter.uniform(0.85f, 1.15f),
                      .gain = g.thudGain * gain,
                      .seed = seed});
    add(b, NoiseBurst{.at = at,
                      .attack = g.hissAttack,
                      .decay = g.hissDecay,
                      .lowpassHz = g.hissHighHz,
                      .highpassHz = g.hissLowHz,
                      .gain = g.hissGain * gain,
                      .seed = seed + 1});
    add(b, Crackle{.at = at,
                   .duration = g.hissDecay * 2.0f,
                   .count = g.grains,
                   .lowHz = g.grainLowHz,
                   .highHz = g.grainHighHz,
                   .gain = g.grainGain * gain,
                   .seed = seed + 2});
}

Clip makeFootstep(Ground ground, int take) {
    const GroundSound& g = groundSound(ground);
    // Takes lie 10 apart and grounds 100 apart, so no two share a seed while there are at most ten
    // takes. Snow, take 2, gives 1 + 200 + 20 = 221; its heel uses 221 to 223 and its toe 226 to
    // 228.
    const auto seed = static_cast<uint32_t>(1 + static_cast<int>(ground) * 100 + take * 10);
    Noise jitter(seed);
    Buffer b(0.3f);
    footfall(b, 0.0f, g, 1.0f, jitter, seed);
    // The toe lands 35 to 60 ms after the heel, at 45 to 70 percent of its strength. The offset of
    // 5 keeps its noise clear of the heel's three seeds.
    footfall(b, jitter.uniform(0.035f, 0.06f), g, jitter.uniform(0.45f, 0.7f), jitter, seed + 5);
    return toClip(std::string("footstep_") + g.name + "_" + std::to_string(take), std::move(b),
                  0.7f);
}

// ---- animals: a buzzing source (a vocal cord) through two formants ----

struct VocalShape {
    // The animals name the fields they set, and C++ wants those names in the order declared here.
    // Fields left out keep their defaults.
    float seconds;
    // Asked once per sample with the time in seconds.
    std::function<float(float)> pitchHz;  // by time
    std::function<float(float)> loudness; // by time, 0..1
    // Only a scale: the smoothed noise in makeVocal() is usually far smaller than 1, so the pitch
    // strays by less than this fraction for most of the time.
    float jitter = 0.0f;                  // random pitch wobble, as a fraction
    float rumbleHz = 0.0f;                // amplitude flutter that makes a growl rough
    float rumbleDepth = 0.0f;
    float formantHz[2] = {800.0f, 2000.0f};
    float breath = 0.1f; // noise mixed into the source
    uint32_t seed = 1;
};

// Runs one loop over the clip: a sawtooth at the wanted pitch plus breath noise goes through both
// formant filters, then flutter and loudness shape the level. The oscillators and filters carry
// state from sample to sample, so samples must be made in order.
Clip makeVocal(const char* name, const VocalShape& shape) {
    Buffer b(shape.seconds);
    Oscillator cord;
    Oscillator flutter;
    Noise noise(shape.seed);
    // At 8 Hz the filter leaves only about 2 percent of the noise's strength, which is why the
    // drift below is multiplied by 8.
    OnePole wobble(8.0f, b.rate); // slow random pitch drift
    Biquad low = Biquad::bandPass(shape.formantHz[0], 3.0f, b.rate);
    Biquad high = Biquad::bandPass(shape.formantHz[1], 4.0f, b.rate);
    for (size_t i = 0; i < b.frames(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(b.rate);
        const float drift = 1.0f + shape.jitter * 8.0f * wobble.lowpass(noise.next());
        // A sawtooth has many overtones, which gives the formants something to pick out. Breath
        // draws from the same generator as the drift, so adding or removing a draw changes the
        // whole sound.
        const float source =
            cord.next(Wave::Saw, shape.pitchHz(t) * drift, b.rate) + shape.breath * noise.next();
        // Swings between 1 - rumbleDepth and 1. The bear's depth of 0.8 gives 0.2 to 1, and a
        // depth of 0 gives a steady 1.
        const float rough =
            1.0f -
            shape.rumbleDepth * (0.5f + 0.5f * flutter.next(Wave::Sine, shape.rumbleHz, b.rate));
        const float voiced = low.process(source) + 0.5f * high.process(source);
        b.add(i, voiced * rough * shape.loudness(t));
    }
    return toClip(name, std::move(b));
}

// Rises over `attack`, holds, and falls over `release` to the end.
std::function<float(float)> swell(float seconds, float attack, float release) {
    // The smaller of the two ramps wins. For the wolf's growl (1.4, 0.3, 0.3) the level is 0.5 at
    // 0.15 s, 1 from 0.3 to 1.1 s and 0.5 again at 1.25 s. Both ramps must be longer than zero, as
    // they are divisors. Values are captured by copy because the function outlives this call.
    return [=](float t) {
        return std::clamp(std::min(t / attack, (seconds - t) / release), 0.0f, 1.0f);
    };
}

} // namespace

Clip footstep(Ground ground, int take) {
    // The remainder keeps its sign in C++, so a plain % would leave negative takes negative. Here
    // -1 becomes 3 and 5 becomes 1. Wrapping before the key is built limits each ground to
    // FootstepTakes clips.
    const int wrapped = ((take % FootstepTakes) + FootstepTakes) % FootstepTakes;
    // Spells the same name as makeFootstep() gives the clip; change both together.
    return cached(std::string("footstep_") + groundSound(ground).name + "_" +
                      std::to_string(wrapped),
                  [=] { return makeFootstep(ground, wrapped); });
}

Clip impact(Material material) {
    switch (material) {
    case Material::Flesh:
        return cached("impact_flesh", [] {
            Buffer b(0.25f);
            add(b, Tone{.decay = 0.04f, .startHz = 110.0f, .endHz = 60.0f, .glideSeconds = 0.04f});
            add(b, NoiseBurst{.decay = 0.03f, .lowpassHz = 900.0f, .gain = 0.7f, .seed = 2001});
            add(b, Click{.hz = 400.0f, .q = 1.5f, .decay = 0.01f, .gain = 0.5f}); // the slap
            return toClip("impact_flesh", std::move(b));
        });
    case Material::Dirt:
        return cached("impact_dirt", [] {
            Buffer b(0.4f);
            add(b, NoiseBurst{
                       .decay = 0.05f, .lowpassHz = 1500.0f, .lowpassEndHz = 300.0f, .seed = 2101});
            add(b,
                Crackle{.at = 0.01f, .duration = 0.15f, .count = 25, .gain = 0.3f, .seed = 2102});
            add(b, Tone{.decay = 0.03f, .startHz = 80.0f, .gain = 0.4f});
            return toClip("impact_dirt", std::move(b));
        });
    case Material::Metal:
        return cached("impact_metal", [] {
            // Much longer than the other impacts, which last 0.25 to 0.4 s, to leave room for the
            // ring.
            Buffer b(0.9f);
            add(b, Click{.hz = 5000.0f, .q = 2.0f, .decay = 0.002f});
            addModes(b, 0.0f, 1250.0f,
                     {{1.0f, 0.3f, 1.0f},
                      {2.76f, 0.2f, 0.6f},
                      {5.4f, 0.12f, 0.4f},
                      {8.93f, 0.08f, 0.25f}},
                     0.6f);
            return toClip("impact_metal", std::move(b));
        });
    case Material::Wood:
        return cached("impact_wood", [] {
            Buffer b(0.3f);
            add(b, Click{.hz = 2500.0f, .decay = 0.003f, .gain = 0.6f});
            addModes(b, 0.0f, 380.0f,
                     {{1.0f, 0.05f, 1.0f}, {2.57f, 0.035f, 0.6f}, {4.2f, 0.02f, 0.4f}});
            add(b, NoiseBurst{.decay = 0.015f, .lowpassHz = 1200.0f, .gain = 0.4f, .seed = 2301});
            return toClip("impact_wood", std::move(b));
        });
    }
    // Reached only by a value outside the enum. It ends after one more call, because Dirt returns
    // from the switch.
    return impact(Material::Dirt);
}

Clip deerCall() {
    return cached("deer_call", [] {
        constexpr float seconds = 0.8f;
        // A nasal bleat: up quickly, then sagging away.
        auto pitch = [](float t) {
            // Climbs from 380 to 650 Hz in 0.12 s, then sinks to 420 Hz at the end. Both branches
            // give 650 at 0.12 s, so the pitch does not jump there.
            return t < 0.12f ? 380.0f + (650.0f - 380.0f) * t / 0.12f
                             : 650.0f - (650.0f - 420.0f) * (t - 0.12f) / (seconds - 0.12f);
        };
        return makeVocal("deer_call", {.seconds = seconds,
                                       .pitchHz = pitch,
                                       .loudness = swell(seconds, 0.05f, 0.25f),
                                       .jitter = 0.01f,
                                       .formantHz = {900.0f, 2400.0f},
                                       .breath = 0.05f,
                                       .seed = 3001});
    });
}

Clip boarGrunt() {
    return cached("boar_grunt", [] {
        constexpr float spacing = 0.18f;
        constexpr float gruntLength = 0.12f;
        // Three short grunts, each sagging in pitch.
        auto inGrunt = [](float t) { return std::fmod(t, spacing); };
        // Time restarts with each grunt, so the pitch falls from 85 Hz to 75 Hz while one is heard
        // and jumps back up in the silence.
        auto pitch = [=](float t) { return 85.0f - 15.0f * inGrunt(t) / spacing; };
        auto loudness = [=](float t) {
            const float local = inGrunt(t);
            // Half a sine per grunt: silent at 0, full at 0.06 s, silent again at 0.12 s, so no
            // edge clicks. The first test keeps the 0.05 s tail of the clip quiet, where a fourth
            // grunt would otherwise begin.
            return t < 3.0f * spacing && local < gruntLength
                       ? std::sin(3.14159265f * local / gruntLength)
                       : 0.0f;
        };
        return makeVocal("boar_grunt", {.seconds = 3.0f * spacing + 0.05f,
                                        .pitchHz = pitch,
                                        .loudness = loudness,
                                        .jitter = 0.08f,
                                        .formantHz = {400.0f, 900.0f},
                                        .breath = 0.3f,
                                        .seed = 3101});
    });
}

Clip wolfGrowl() {
    return cached("wolf_growl", [] {
        constexpr float seconds = 1.4f;
        // Wanders between 85 and 105 Hz, through almost one full cycle in 1.4 s.
        auto pitch = [](float t) { return 95.0f + 10.0f * std::sin(TwoPi * 0.7f * t); };
        return makeVocal("wolf_growl", {.seconds = seconds,
                                        .pitchHz = pitch,
                                        .loudness = swell(seconds, 0.3f, 0.3f),
                                        .jitter = 0.05f,
                                        .rumbleHz = 30.0f,
                                        .rumbleDepth = 0.6f,
                                        .formantHz = {450.0f, 1100.0f},
                                        .breath = 0.2f,
                                        .seed = 3201});
    });
}

Clip wolfHowl() {
    return cached("wolf_howl", [] {
        constexpr float seconds = 2.2f;
        // Slides up into a long note and sags off at the end.
        auto pitch = [](float t) {
            const float rise = std::min(t / 0.5f, 1.0f);
            const float sag = std::max(0.0f, t - 1.6f) / 0.6f;
            // Rises from 300 to 560 Hz in half a second, holds until 1.6 s and drops to about 440
            // Hz at 2.2 s, with a vibrato of 6 Hz either way five times a second. The loudness
            // starts to fall at 1.6 s too, so pitch and level sag together.
            return 300.0f + 260.0f * rise - 120.0f * sag + 6.0f * std::sin(TwoPi * 5.0f * t);
        };
        return makeVocal("wolf_howl", {.seconds = seconds,
                                       .pitchHz = pitch,
                                       .loudness = swell(seconds, 0.35f, 0.6f),
                                       .jitter = 0.01f,
                                       .formantHz = {700.0f, 1600.0f},
                                       .breath = 0.08f,
                                       .seed = 3301});
    });
}

Clip bearRoar() {
    return cached("bear_roar", [] {
        constexpr float seconds = 1.6f;
        // Deep and rough, swelling to a bellow and dropping as the breath runs out.
        auto pitch = [](float t) { return 70.0f + 25.0f * std::sin(3.14159265f * t / seconds); };
        // The pitch starts and ends at 70 Hz and peaks at 95 Hz halfway, at 0.8 s.
        return makeVocal("bear_roar", {.seconds = seconds,
                                       .pitchHz = pitch,
                                       .loudness = swell(seconds, 0.15f, 0.5f),
                                       .jitter = 0.09f,
                                       .rumbleHz = 22.0f,
                                       .rumbleDepth = 0.8f,
                                       .formantHz = {320.0f, 800.0f},
                                       .breath = 0.45f,
                                       .seed = 3401});
    });
}

Clip bearHuff() {
    return cached("bear_huff", [] {
        constexpr float spacing = 0.32f;
        // Two short breathy huffs, the warning before a charge.
        auto loudness = [=](float t) {
            // Each huff takes the first 0.18 s of its 0.32 s slot and the rest is silent. As with
            // the boar, the limit on t stops another one from starting in the tail.
            const float local = std::fmod(t, spacing);
            return t < 2.0f * spacing && local < 0.18f ? std::sin(3.14159265f * local / 0.18f)
                                                       : 0.0f;
        };
        // A flat pitch suffices, as breath at 0.9 nearly matches the buzz and hides most of the
        // tone.
        return makeVocal("bear_huff", {.seconds = 2.0f * spacing + 0.05f,
                                       .pitchHz = [](float) { return 60.0f; },
                                       .loudness = loudness,
                                       .jitter = 0.1f,
                                       .formantHz = {500.0f, 1300.0f},
                                       .breath = 0.9f,
                                       .seed = 3501});
    });
}

} // namespace rl::sounds
