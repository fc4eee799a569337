/*
 * Mixes synthesized layers into a buffer one sample at a time. Most layers pair a source, either
 * noise or an oscillator, with an Envelope that shapes it and also ends the loop. Modes are built
 * from Tones and a Crackle from Clicks, so changes to those two reach further than their own
 * sounds. Noise is seeded from the layer, which makes the result repeatable.
 */
#include "content/sounds/Layers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace rl::synth {

namespace {

// Whether writing at `index` can still be heard.
bool writable(const Buffer& buffer, size_t index) {
    // A wrapping buffer accepts any index, so there only the envelope ends a layer; otherwise the
    // tail is cut at the buffer's end.
    return buffer.wraps || index < buffer.frames();
}

} // namespace

void add(Buffer& buffer, const NoiseBurst& layer) {
    Noise noise(layer.seed);
    Envelope envelope(layer.attack, layer.decay, buffer.rate);
    OnePole lowpass(layer.lowpassHz, buffer.rate);
    // The floor of 1 Hz gives the filter a usable cutoff when the layer asks for none; its output
    // is then not used.
    OnePole highpass(std::max(layer.highpassHz, 1.0f), buffer.rate);
    const bool glides = layer.lowpassEndHz > 0.0f;
    // The n-th root of the whole ratio, so n multiplications land on the end cutoff. From 8000 to
    // 2000 Hz over 1000 samples the factor is about 0.9986.
    const float glidePerSample =
        glides ? std::pow(layer.lowpassEndHz / layer.lowpassHz,
                          1.0f / static_cast<float>(envelope.audibleSamples()))
               : 1.0f;
    float cutoff = layer.lowpassHz;
    for (size_t i = buffer.at(layer.at); !envelope.done() && writable(buffer, i); ++i) {
        if (glides) {
            cutoff *= glidePerSample;
            lowpass.setCutoff(cutoff, buffer.rate);
        }
        float x = lowpass.lowpass(noise.next());
        if (layer.highpassHz > 0.0f) x = highpass.highpass(x);
        buffer.add(i, x * envelope.next() * layer.gain);
    }
}

void add(Buffer& buffer, const Tone& layer) {
    Envelope envelope(layer.attack, layer.decay, buffer.rate);
    const float endHz = layer.endHz > 0.0f ? layer.endHz : layer.startHz;
    // At least one sample, so a glide time of zero does not divide by zero below.
    const auto glideSamples = std::max(static_cast<float>(buffer.at(layer.glideSeconds)), 1.0f);
    const float glidePerSample = std::pow(endHz / layer.startHz, 1.0f / glideSamples);
    // Modulation applies to sines only; other waves ignore fmIndex and fmRatio.
    const bool modulated = layer.wave == Wave::Sine && layer.fmIndex > 0.0f;
    Oscillator carrier;
    Oscillator modulator;
    float hz = layer.startHz;
    size_t step = 0;
    for (size_t i = buffer.at(layer.at); !envelope.done() && writable(buffer, i); ++i, ++step) {
        float value = 0.0f;
        if (modulated) {
            const float mod =
                waveAt(Wave::Sine, modulator.advance(hz * layer.fmRatio, buffer.rate));
            value = std::sin(TwoPi * carrier.advance(hz, buffer.rate) + layer.fmIndex * mod);
        } else {
            value = carrier.next(layer.wave, hz, buffer.rate);
        }
        // Once the glide time is over the pitch holds at endHz while the envelope goes on fading.
        if (static_cast<float>(step) < glideSamples) hz *= glidePerSample;
        buffer.add(i, value * envelope.next() * layer.gain);
    }
}

void addModes(Buffer& buffer, float at, float baseHz, std::initializer_list<Mode> modes,
              float gain) {
    for (const Mode& mode : modes) {
        // No endHz is given, so each mode keeps a steady pitch: a base of 200 Hz with ratio 2.5
        // rings at 500 Hz.
        add(buffer, Tone{.at = at,
                         .attack = 0.0005f,
                         .decay = mode.decay,
                         .startHz = baseHz * mode.ratio,
                         .gain = mode.gain * gain});
    }
}

void add(Buffer& buffer, const Click& layer) {
    Noise noise(layer.seed);
    Envelope envelope(0.0f, layer.decay, buffer.rate);
    Biquad band = Biquad::bandPass(layer.hz, layer.q, buffer.rate);
    // The envelope shapes the noise before the filter, so the band-pass is struck by a short burst
    // and rings in response.
    for (size_t i = buffer.at(layer.at); !envelope.done() && writable(buffer, i); ++i)
        buffer.add(i, band.process(noise.next() * envelope.next()) * layer.gain);
}

void add(Buffer& buffer, const Crackle& layer) {
    Noise pick(layer.seed);
    for (int grain = 0; grain < layer.count; ++grain) {
        // The random draws happen in the order written, so adding or removing one changes every
        // later grain. Each grain also gets its own noise seed: grain 2 of seed 11 uses 11 + 15838
        // = 15849.
        add(buffer, Click{.at = layer.at + pick.uniform(0.0f, layer.duration),
                          .hz = pick.uniform(layer.lowHz, layer.highHz),
                          .q = 3.0f,
                          .decay = pick.uniform(0.0005f, 0.002f),
                          .gain = layer.gain * pick.uniform(0.3f, 1.0f),
                          .seed = layer.seed + static_cast<uint32_t>(grain) * 7919u});
    }
}

void add(Buffer& buffer, const Pluck& layer) {
    // Cut to whole samples, so the pitch is approximate: 110 Hz at a rate of 22050 gives 200
    // samples, or 110.25 Hz. At least 2 keeps the averaged neighbour a different sample.
    const auto period = std::max<size_t>(2, static_cast<size_t>(buffer.rate / layer.hz));
    std::vector<float> line(period);
    Noise noise(layer.seed);
    OnePole shaping(200.0f + 12000.0f * layer.brightness, buffer.rate);
    for (float& v : line)
        v = shaping.lowpass(noise.next());
    // Each sample passes the feedback once a period, so this per-pass loss decays the string
    // with the wanted time constant.
    const float loss = std::exp(-1.0f / (layer.decay * layer.hz));
    // Runs from 0.5, an even average of two neighbours, to 0.95 at full brightness.
    const float blend = 0.5f + 0.45f * layer.brightness; // less averaging keeps highs longer
    Envelope life(0.0f, layer.decay, buffer.rate);
    size_t read = 0;
    // This envelope only decides when to stop; its value is not multiplied in, because the loss
    // already fades the string.
    for (size_t i = buffer.at(layer.at); !life.done() && writable(buffer, i); ++i) {
        const size_t next = read + 1 == period ? 0 : read + 1;
        const float out = line[read];
        // The old value is taken for output first, so the first period plays the filled noise
        // unchanged and damping is heard from the second on.
        line[read] = loss * (blend * line[read] + (1.0f - blend) * line[next]);
        read = next;
        life.next();
        buffer.add(i, out * layer.gain);
    }
}

} // namespace rl::synth
