// The bomb, pickups and the interface: short, clean tones and clicks.
#include <utility>

#include "content/sounds/ClipCache.h"
#include "content/sounds/Layers.h"
#include "content/sounds/Sounds.h"

namespace rl::sounds {

using namespace synth;

namespace {

// Shared by both beeps, so the final one differs in length and not in pitch.
constexpr float BombBeepHz = 1800.0f;

// The decay follows the length: 0.3 s for the 0.15 s beep and 2.4 s for the 1.2 s one. Both are
// therefore still sounding when the clip ends, and the short fade in toClip() closes them without
// a click.
Clip makeBombBeep(const char* name, float seconds) {
    Buffer b(seconds);
    // A long decay holds the tone; the clip's end cuts it.
    add(b, Tone{.attack = 0.003f,
                .decay = seconds * 2.0f,
                .startHz = BombBeepHz,
                .fmRatio = 2.0f,
                .fmIndex = 0.5f});
    return toClip(name, std::move(b), 0.7f);
}

// A small bell: a frequency-modulated sine.
void bell(Buffer& b, float at, float hz, float decay, float gain) {
    add(b, Tone{.at = at,
                .attack = 0.001f,
                .decay = decay,
                .startHz = hz,
                .gain = gain,
                .fmRatio = 2.0f,
                .fmIndex = 1.2f});
}

} // namespace

Clip bombKeyClick() {
    return cached("bomb_key_click", [] {
        Buffer b(0.12f);
        // Gains within a clip only balance its layers against each other. toClip() scales the
        // loudest sample of the sum to its peak, 0.9 unless given, so raising all gains together
        // changes nothing.
        add(b, Click{.hz = 2200.0f, .decay = 0.004f});
        add(b, Tone{.at = 0.002f, .decay = 0.03f, .startHz = 1000.0f, .gain = 0.3f});
        return toClip("bomb_key_click", std::move(b));
    });
}

Clip bombBeep() {
    return cached("bomb_beep", [] { return makeBombBeep("bomb_beep", 0.15f); });
}

Clip bombFinalBeep() {
    return cached("bomb_final_beep", [] { return makeBombBeep("bomb_final_beep", 1.2f); });
}

Clip coinPickup() {
    return cached("coin_pickup", [] {
        Buffer b(0.45f);
        // Two notes a fourth apart, about 988 Hz and then 1319 Hz. The first has a short decay, so
        // it has mostly made way when the second enters 0.07 s later.
        bell(b, 0.0f, noteHz(83), 0.08f, 0.7f);  // B5
        bell(b, 0.07f, noteHz(88), 0.25f, 1.0f); // E6
        return toClip("coin_pickup", std::move(b));
    });
}

Clip healthPickup() {
    return cached("health_pickup", [] {
        Buffer b(0.7f);
        const float notes[] = {72, 76, 79, 84}; // C major, rising
        for (int i = 0; i < 4; ++i) {
            // Notes start at 0, 0.06, 0.12 and 0.18 s and overlap as they ring. The last has 0.52
            // s left in the buffer; a longer run of notes needs a longer buffer, since writes past
            // the end are dropped.
            const float at = 0.06f * static_cast<float>(i);
            add(b, Tone{.at = at,
                        .attack = 0.005f,
                        .decay = 0.25f,
                        .startHz = noteHz(notes[i]),
                        .gain = 0.8f,
                        .wave = Wave::Triangle});
            // The octave above, quieter and with a shorter decay, so each note starts bright and
            // mellows.
            add(b,
                Tone{.at = at, .decay = 0.15f, .startHz = 2.0f * noteHz(notes[i]), .gain = 0.2f});
        }
        return toClip("health_pickup", std::move(b));
    });
}

Clip uiClick() {
    return cached("ui_click", [] {
        Buffer b(0.08f);
        add(b, Click{.hz = 3000.0f, .q = 5.0f, .decay = 0.002f});
        add(b, Tone{.decay = 0.01f, .startHz = 1800.0f, .gain = 0.3f});
        // A peak below the default keeps this frequent click quieter than the pickups.
        return toClip("ui_click", std::move(b), 0.6f);
    });
}

Clip goClick() {
    return cached("go_click", [] {
        Buffer b(0.25f);
        add(b, Click{.hz = 3500.0f, .q = 5.0f, .decay = 0.002f});
        // Rises one octave in 0.08 s, which sets it apart from the steady pitch of uiClick().
        add(b, Tone{.decay = 0.12f,
                    .startHz = 600.0f,
                    .endHz = 1200.0f,
                    .glideSeconds = 0.08f,
                    .gain = 0.6f,
                    .wave = Wave::Triangle});
        return toClip("go_click", std::move(b), 0.7f);
    });
}

namespace {

// Thermal vision powering up and down: a hum that glides with a faint electric hiss.
Clip thermalSweep(const char* name, float fromHz, float toHz) {
    // The lambda copies the pointer and not the text, so name must outlive the call; string
    // literals do.
    return cached(name, [=] {
        Buffer b(0.45f);
        add(b, Tone{.attack = 0.02f,
                    .decay = 0.3f,
                    .startHz = fromHz,
                    .endHz = toHz,
                    .glideSeconds = 0.3f,
                    .gain = 0.6f,
                    .wave = Wave::Triangle});
        // The seed is fixed, so switching on and off carry the same hiss and differ only in the
        // glide.
        add(b, NoiseBurst{.attack = 0.01f,
                          .decay = 0.25f,
                          .lowpassHz = 7000.0f,
                          .highpassHz = 2500.0f,
                          .gain = 0.12f,
                          .seed = 29});
        return toClip(name, std::move(b), 0.6f);
    });
}

} // namespace

Clip thermalOn() {
    return thermalSweep("thermal_on", 300.0f, 1400.0f);
}

Clip thermalOff() {
    // Not a mirror of thermalOn(): it starts lower, at 1200 Hz, and sinks a little further, to 250
    // Hz.
    return thermalSweep("thermal_off", 1200.0f, 250.0f);
}

} // namespace rl::sounds
