// The two music loops: a calm one for the menus and a tense one for battle. Each is a short
// score played by a handful of simple instruments into a buffer that wraps round, so notes
// ringing past the end carry on at the start and the loop has no seam.
#include <algorithm>
#include <utility>
#include <vector>

#include "content/sounds/ClipCache.h"
#include "content/sounds/Layers.h"
#include "content/sounds/Sounds.h"

namespace rl::sounds {

using namespace synth;

namespace {

constexpr int MusicRate = 24000; // plenty for these soft instruments, and cheap to make

struct Song {
    float bpm;
    int beats;
    float seconds(float beat) const { return beat * 60.0f / bpm; }
    Buffer buffer() const { return Buffer(seconds(static_cast<float>(beats)), MusicRate, true); }
};

using Chord = std::vector<float>; // MIDI notes

// A held note: rises over `attack`, holds for `length`, fades over `release`. `source` gives
// one sample of the instrument at a time.
template <class Source>
void held(Buffer& b, float at, float length, float attack, float release, Source source) {
    const size_t first = b.at(at);
    const size_t count = b.at(length + release);
    for (size_t n = 0; n < count; ++n) {
        const float t = static_cast<float>(n) / static_cast<float>(b.rate);
        const float rise = std::min(t / attack, 1.0f);
        const float fall = t > length ? std::max(0.0f, 1.0f - (t - length) / release) : 1.0f;
        b.add(first + n, source() * rise * fall);
    }
}

// A held chord, each note two slightly detuned soft waves, darkened.
void pad(Buffer& b, float at, float length, const Chord& chord, float gain, Wave wave,
         float cutoffHz) {
    std::vector<Oscillator> voices;
    std::vector<float> hz;
    for (float note : chord) {
        for (float detune : {0.997f, 1.003f}) {
            voices.emplace_back(detune > 1.0f ? 0.37f : 0.0f);
            hz.push_back(noteHz(note) * detune);
        }
    }
    OnePole tone(cutoffHz, b.rate);
    held(b, at, length, 0.4f, 0.6f, [&] {
        float v = 0.0f;
        for (size_t i = 0; i < voices.size(); ++i)
            v += voices[i].next(wave, hz[i], b.rate);
        return tone.lowpass(v) * 0.5f * gain;
    });
}

void bass(Buffer& b, float at, float length, float midi, float gain) {
    Oscillator osc;
    OnePole tone(450.0f, b.rate);
    Envelope pluck(0.005f, 0.35f, b.rate);
    const float hz = noteHz(midi);
    held(b, at, length, 0.005f, 0.05f,
         [&] { return tone.lowpass(osc.next(Wave::Saw, hz, b.rate)) * pluck.next() * gain; });
}

void kick(Buffer& b, float at, float gain) {
    add(b, Tone{.at = at,
                .attack = 0.001f,
                .decay = 0.15f,
                .startHz = 130.0f,
                .endHz = 45.0f,
                .glideSeconds = 0.08f,
                .gain = gain});
}

void snare(Buffer& b, float at, float gain) {
    add(b, NoiseBurst{.at = at,
                      .decay = 0.08f,
                      .lowpassHz = 6000.0f,
                      .highpassHz = 1000.0f,
                      .gain = gain,
                      .seed = 4001});
    add(b, Tone{.at = at, .decay = 0.05f, .startHz = 190.0f, .gain = 0.4f * gain});
}

void hat(Buffer& b, float at, float gain) {
    add(b, NoiseBurst{.at = at,
                      .attack = 0.0005f,
                      .decay = 0.015f,
                      .highpassHz = 7000.0f,
                      .gain = gain,
                      .seed = 4101});
}

Clip makeMenuMusic() {
    const Song song{76.0f, 16};
    Buffer b = song.buffer();
    // Dmaj7, Bm7, Gmaj7, A6 - a bar each, voiced close together.
    const Chord chords[] = {{54, 57, 61, 62}, {54, 57, 59, 62}, {54, 55, 59, 62}, {54, 57, 61, 64}};
    const float roots[] = {38, 47, 43, 45};
    const int arpeggio[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        const float start = static_cast<float>(bar * 4);
        pad(b, song.seconds(start), song.seconds(4.0f), chords[bar], 0.35f, Wave::Triangle,
            1800.0f);
        bass(b, song.seconds(start), song.seconds(1.8f), roots[bar], 0.5f);
        bass(b, song.seconds(start + 2.0f), song.seconds(1.8f), roots[bar], 0.4f);
        for (int step = 0; step < 8; ++step) {
            const float beat = start + 0.5f * static_cast<float>(step);
            add(b, Pluck{.at = song.seconds(beat),
                         .hz = noteHz(chords[bar][static_cast<size_t>(arpeggio[step])] + 12.0f),
                         .decay = 0.25f,
                         .brightness = 0.4f,
                         .gain = 0.25f,
                         .seed = static_cast<uint32_t>(5000 + bar * 8 + step)});
            hat(b, song.seconds(beat + 0.25f), 0.05f); // a soft shaker off the beat
        }
    }
    return toClip("menu_music", std::move(b), 0.8f);
}

Clip makeBattleMusic() {
    const Song song{132.0f, 32};
    Buffer b = song.buffer();
    // Dm, Bb, Gm, A - two bars each.
    const Chord chords[] = {{50, 53, 57}, {50, 53, 58}, {50, 55, 58}, {49, 52, 57}};
    const float roots[] = {38, 34, 31, 33};
    const float bassPattern[] = {0, 0, 12, 0, 0, 12, 0, 7}; // eighths, against the root
    for (int phrase = 0; phrase < 4; ++phrase) {
        const float start = static_cast<float>(phrase * 8);
        pad(b, song.seconds(start), song.seconds(8.0f), chords[phrase], 0.3f, Wave::Saw, 1200.0f);
        for (int step = 0; step < 16; ++step) {
            const float beat = start + 0.5f * static_cast<float>(step);
            bass(b, song.seconds(beat), song.seconds(0.4f),
                 roots[phrase] + 12.0f + bassPattern[step % 8], 0.6f);
            hat(b, song.seconds(beat), step % 2 == 0 ? 0.25f : 0.12f);
        }
        for (int bar = 0; bar < 2; ++bar) {
            const float downbeat = start + static_cast<float>(bar * 4);
            for (float beat : {0.0f, 1.5f, 2.0f})
                kick(b, song.seconds(downbeat + beat), 1.0f);
            for (float beat : {1.0f, 3.0f})
                snare(b, song.seconds(downbeat + beat), 0.6f);
        }
    }
    return toClip("battle_music", std::move(b), 0.8f);
}

} // namespace

Clip menuMusic() {
    return cached("menu_music", makeMenuMusic);
}
Clip battleMusic() {
    return cached("battle_music", makeBattleMusic);
}

} // namespace rl::sounds
