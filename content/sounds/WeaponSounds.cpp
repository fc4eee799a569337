// Shots, the explosion, reloading. A gunshot is a crack, a muzzle blast whose brightness falls
// away, a low punch and the report coming back off the hills.
#include <utility>

#include "content/sounds/ClipCache.h"
#include "content/sounds/Layers.h"
#include "content/sounds/Sounds.h"

namespace rl::sounds {

using namespace synth;

namespace {

// The shots below fill these fields by position. Moving a field, or adding one anywhere but at the
// end, silently gives a new meaning to the numbers in each of those lists.
struct Gunshot {
    // In seconds. Whatever a layer writes beyond it is dropped, so a longer echoDecay needs a
    // longer clip.
    float length;
    float crack;   // the sharp supersonic snap; 0 for none
    float blastHz; // how bright the muzzle blast starts
    // Also sets the length of the punch, which decays 1.5 times as slowly.
    float blastDecay;
    // Where the punch settles; it starts an octave higher.
    float punchHz;
    float punchGain;
    float echoDecay; // the report off the hills
    // The three noise layers use seed, seed + 1 and seed + 2, so seeds of different shots must lie
    // at least three apart to keep their noise distinct.
    uint32_t seed;
};

// Sums up to four layers, in an order that does not matter, since each is only added to the
// buffer. For the pistol the blast darkens from 3000 to 450 Hz while the punch drops from 300 to
// 150 Hz within 0.03 s.
Clip makeShot(const char* name, const Gunshot& shot) {
    Buffer b(shot.length);
    if (shot.crack > 0.0f) {
        add(b, NoiseBurst{.attack = 0.0002f,
                          .decay = 0.003f,
                          .highpassHz = 2500.0f,
                          .gain = shot.crack,
                          .seed = shot.seed});
    }
    add(b, NoiseBurst{.attack = 0.0005f,
                      .decay = shot.blastDecay,
                      .lowpassHz = shot.blastHz,
                      .lowpassEndHz = shot.blastHz * 0.15f,
                      .seed = shot.seed + 1});
    add(b, Tone{.attack = 0.001f,
                .decay = shot.blastDecay * 1.5f,
                .startHz = shot.punchHz * 2.0f,
                .endHz = shot.punchHz,
                .glideSeconds = 0.03f,
                .gain = shot.punchGain});
    // Starts 0.04 s late with a soft attack and few highs, which makes it sound distant. Its gain
    // is the same for each weapon; only the decay varies.
    add(b, NoiseBurst{.at = 0.04f,
                      .attack = 0.02f,
                      .decay = shot.echoDecay,
                      .lowpassHz = 900.0f,
                      .lowpassEndHz = 250.0f,
                      .gain = 0.2f,
                      .seed = shot.seed + 2});
    // Uses the default peak, so these shots all end up equally loud at their loudest sample. Crack
    // and punch gains change the character of a shot and not its level.
    return toClip(name, std::move(b));
}

// A part sliding along a rail, and a part hitting its stop.
void slide(Buffer& b, float at, float seconds, float gain, float hz = 3500.0f) {
    // Swells for 60 percent of the time and falls for the rest: 0.04 s gives an attack of 0.024 s
    // and a decay of 0.016 s. The noise keeps a band from 0.3 * hz up to hz, so one number moves
    // the whole colour.
    add(b, NoiseBurst{.at = at,
                      .attack = seconds * 0.6f,
                      .decay = seconds * 0.4f,
                      .lowpassHz = hz,
                      .highpassHz = hz * 0.3f,
                      .gain = gain,
                      .seed = 31});
}
void clack(Buffer& b, float at, float hz, float gain, float decay = 0.005f) {
    // The seed is the same for each clack, so two of them differ only by pitch, decay and gain.
    // Vary those when one sound uses several.
    add(b, Click{.at = at, .hz = hz, .q = 3.0f, .decay = decay, .gain = gain, .seed = 37});
}

} // namespace

Clip pistolShot() {
    return cached("pistol_shot", [] {
        // In field order: 0.7 s long, crack 0.6, blast from 3000 Hz with a decay of 0.035 s, punch
        // at 150 Hz with gain 0.5, echo decay 0.15 s, seed 101.
        return makeShot("pistol_shot", {0.7f, 0.6f, 3000.0f, 0.035f, 150.0f, 0.5f, 0.15f, 101});
    });
}
Clip rifleShot() {
    return cached("rifle_shot", [] {
        return makeShot("rifle_shot", {1.0f, 0.8f, 4000.0f, 0.05f, 110.0f, 0.6f, 0.22f, 201});
    });
}
Clip sniperShot() {
    return cached("sniper_shot", [] {
        // The strongest crack and the longest echo of the five, hence the longest clip.
        return makeShot("sniper_shot", {1.8f, 1.0f, 5000.0f, 0.07f, 80.0f, 0.8f, 0.4f, 301});
    });
}
Clip shotgunShot() {
    return cached("shotgun_shot", [] {
        // The dullest and longest blast and the lowest, heaviest punch of the five; the crack is
        // held back to let them through.
        return makeShot("shotgun_shot", {1.2f, 0.5f, 2200.0f, 0.09f, 70.0f, 0.9f, 0.28f, 401});
    });
}
Clip smgShot() {
    return cached("smg_shot", [] {
        // Short in every part, so shots fired in quick succession blur less.
        return makeShot("smg_shot", {0.35f, 0.5f, 3500.0f, 0.025f, 180.0f, 0.4f, 0.07f, 501});
    });
}

Clip silencedShot() {
    return cached("silenced_shot", [] {
        Buffer b(0.3f);
        // Built without makeShot(), as it has neither a crack nor an echo. The blast starts at
        // 1500 Hz, half as bright as the pistol's.
        add(b, NoiseBurst{.attack = 0.001f,
                          .decay = 0.015f,
                          .lowpassHz = 1500.0f,
                          .lowpassEndHz = 400.0f,
                          .seed = 601});
        add(b, Tone{.decay = 0.02f, .startHz = 400.0f, .endHz = 200.0f, .gain = 0.5f});
        clack(b, 0.02f, 3000.0f, 0.5f, 0.003f); // the slide cycling
        return toClip("silenced_shot", std::move(b));
    });
}

Clip bowTwang() {
    return cached("bow_twang", [] {
        Buffer b(0.6f);
        add(b, Pluck{.hz = 98.0f, .decay = 0.25f, .brightness = 0.6f});
        add(b, Tone{.decay = 0.03f, .startHz = 70.0f, .gain = 0.4f});
        // Comes in just after the string and swells slowly, so it is heard as something leaving
        // and not as part of the release.
        add(b, NoiseBurst{.at = 0.02f,
                          .attack = 0.05f,
                          .decay = 0.08f,
                          .lowpassHz = 3000.0f,
                          .highpassHz = 800.0f,
                          .gain = 0.15f,
                          .seed = 701}); // the arrow's rush
        return toClip("bow_twang", std::move(b));
    });
}

Clip crossbowShot() {
    return cached("crossbow_shot", [] {
        Buffer b(0.5f);
        clack(b, 0.0f, 1800.0f, 1.0f); // the trigger lets go
        // Follows the trigger by 5 ms. Higher, brighter and shorter than the bow's string, which
        // makes it sound stiffer.
        add(b, Pluck{.at = 0.005f, .hz = 160.0f, .decay = 0.12f, .brightness = 0.8f, .seed = 801});
        add(b, Tone{.decay = 0.04f, .startHz = 90.0f, .gain = 0.5f});
        add(b, NoiseBurst{.at = 0.01f,
                          .attack = 0.03f,
                          .decay = 0.06f,
                          .lowpassHz = 4000.0f,
                          .highpassHz = 1000.0f,
                          .gain = 0.15f,
                          .seed = 802});
        return toClip("crossbow_shot", std::move(b));
    });
}

Clip grenadeLauncherShot() {
    return cached("grenade_launcher_shot", [] {
        Buffer b(0.5f);
        // The falling pitch is the body of this sound; the noise below it is kept dull and quieter
        // so that the thump stays in front.
        add(b, Tone{.decay = 0.08f, .startHz = 160.0f, .endHz = 55.0f, .glideSeconds = 0.06f});
        add(b, NoiseBurst{.decay = 0.05f, .lowpassHz = 600.0f, .gain = 0.6f, .seed = 901});
        clack(b, 0.0f, 1200.0f, 0.4f);
        return toClip("grenade_launcher_shot", std::move(b));
    });
}

Clip explosion() {
    return cached("explosion", [] {
        // Has to hold the debris, which is spread from 0.15 to 1.55 s, and the slow rumble after
        // it.
        Buffer b(2.6f);
        add(b, NoiseBurst{.decay = 0.01f, .highpassHz = 1500.0f, .gain = 0.6f, .seed = 1001});
        add(b, Tone{.decay = 0.45f, .startHz = 90.0f, .endHz = 28.0f, .glideSeconds = 0.4f});
        // The main blast. Its filter closes from 3500 to 150 Hz, leading from the sharp start into
        // the rumble.
        add(b, NoiseBurst{.attack = 0.005f,
                          .decay = 0.5f,
                          .lowpassHz = 3500.0f,
                          .lowpassEndHz = 150.0f,
                          .seed = 1002});
        add(b, NoiseBurst{.at = 0.1f,
                          .attack = 0.1f,
                          .decay = 0.7f,
                          .lowpassHz = 300.0f,
                          .gain = 0.5f,
                          .seed = 1003}); // rumble
        add(b, Crackle{.at = 0.15f,
                       .duration = 1.4f,
                       .count = 60,
                       .lowHz = 800.0f,
                       .highHz = 5000.0f,
                       .gain = 0.25f,
                       .seed = 1004}); // falling debris
        return toClip("explosion", std::move(b));
    });
}

Clip magazineOut() {
    return cached("magazine_out", [] {
        Buffer b(0.3f);
        clack(b, 0.0f, 2500.0f, 1.0f, 0.003f); // release button
        // The swell peaks at about 0.034 s, between the button at 0 and the drop at 0.07 s.
        slide(b, 0.01f, 0.04f, 0.3f, 5000.0f);
        clack(b, 0.07f, 900.0f, 0.7f, 0.008f); // the magazine drops free
        return toClip("magazine_out", std::move(b));
    });
}

Clip magazineIn() {
    return cached("magazine_in", [] {
        Buffer b(0.3f);
        // Lasts until 0.06 s, when the magazine seats. The clack and the low tone share that
        // moment and the catch follows 5 ms later, so these times have to move together.
        slide(b, 0.0f, 0.06f, 0.3f, 4000.0f);
        clack(b, 0.06f, 1400.0f, 1.0f, 0.006f);
        clack(b, 0.065f, 3200.0f, 0.7f, 0.003f); // the catch
        add(b, Tone{.at = 0.06f, .decay = 0.015f, .startHz = 160.0f, .gain = 0.4f});
        return toClip("magazine_in", std::move(b));
    });
}

Clip boltAction() {
    return cached("bolt_action", [] {
        Buffer b(0.5f);
        clack(b, 0.0f, 2000.0f, 0.7f, 0.004f); // handle up
        // Back and then forward, each slide ending in a clack at its stop: from 0.05 s to the stop
        // at 0.13 s, then from 0.25 s to the stop at 0.33 s. The pause between them separates the
        // two strokes.
        slide(b, 0.05f, 0.09f, 0.35f);
        clack(b, 0.13f, 1500.0f, 0.8f);
        slide(b, 0.25f, 0.08f, 0.35f);
        clack(b, 0.33f, 1200.0f, 1.0f, 0.006f);
        clack(b, 0.4f, 2400.0f, 0.7f, 0.003f); // handle down
        return toClip("bolt_action", std::move(b));
    });
}

Clip shellInsert() {
    return cached("shell_insert", [] {
        Buffer b(0.25f);
        slide(b, 0.0f, 0.04f, 0.3f, 3000.0f);
        clack(b, 0.04f, 1000.0f, 0.9f, 0.007f);
        add(b, Tone{.at = 0.04f, .decay = 0.02f, .startHz = 250.0f, .gain = 0.3f}); // brass
        return toClip("shell_insert", std::move(b));
    });
}

Clip pumpAction() {
    return cached("pump_action", [] {
        Buffer b(0.45f);
        slide(b, 0.0f, 0.07f, 0.5f, 2500.0f);
        clack(b, 0.07f, 800.0f, 1.0f, 0.01f);
        // The return stroke starts after a gap of 0.1 s and ends at 0.25 s, exactly on its clack.
        // That stop is pitched higher than the first, 1100 against 800 Hz, so the strokes can be
        // told apart.
        slide(b, 0.17f, 0.08f, 0.5f, 2500.0f);
        clack(b, 0.25f, 1100.0f, 1.0f, 0.01f);
        return toClip("pump_action", std::move(b));
    });
}

Clip emptyClick() {
    return cached("empty_click", [] {
        Buffer b(0.1f);
        add(b, Click{.hz = 4000.0f, .q = 5.0f, .decay = 0.002f});
        // Only 4 ms behind the first click, so the pair is heard as one tick with some body.
        add(b, Click{.at = 0.004f, .hz = 1300.0f, .decay = 0.004f, .gain = 0.5f, .seed = 41});
        return toClip("empty_click", std::move(b));
    });
}

} // namespace rl::sounds
