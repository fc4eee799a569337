/*
 * Does the per-sample arithmetic behind the made sounds. Sources, filters and envelopes keep their
 * own state and give one sample per call, so they must be stepped in order, once for each sample.
 * Layers are summed in a Buffer, where values may pass 1; toClip() comes last, scales the sum to
 * its peak and moves the samples into the clip.
 */
#include "content/sounds/Synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace rl::synth {

namespace {
constexpr float EndFadeSeconds = 0.005f;
} // namespace

float noteHz(float midiNote) {
    return 440.0f * std::exp2((midiNote - 69.0f) / 12.0f);
}

float Noise::next() {
    // Shifts and xors can never leave a state of zero, which is why the constructor swaps a zero
    // seed for another value.
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) * (2.0f / 4294967295.0f) - 1.0f;
}

float Noise::uniform(float lo, float hi) {
    return lo + (hi - lo) * (next() * 0.5f + 0.5f);
}

void OnePole::setCutoff(float cutoffHz, int rate) {
    const float hz = std::clamp(cutoffHz, 1.0f, 0.45f * static_cast<float>(rate));
    coefficient_ = 1.0f - std::exp(-TwoPi * hz / static_cast<float>(rate));
}

Biquad Biquad::bandPass(float centreHz, float q, int rate) {
    // The cap, 21600 Hz at a rate of 48000, keeps w below pi. There sin(w) and alpha stay
    // positive, which the filter needs to be stable.
    const float w =
        TwoPi * std::min(centreHz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    Biquad f;
    f.b0_ = alpha / a0;
    f.b1_ = 0.0f;
    f.b2_ = -alpha / a0;
    f.a1_ = -2.0f * std::cos(w) / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

Biquad Biquad::lowPass(float cutoffHz, float q, int rate) {
    const float w =
        TwoPi * std::min(cutoffHz, 0.45f * static_cast<float>(rate)) / static_cast<float>(rate);
    const float alpha = std::sin(w) / (2.0f * q);
    const float cosw = std::cos(w);
    const float a0 = 1.0f + alpha;
    Biquad f;
    f.b0_ = (1.0f - cosw) * 0.5f / a0;
    f.b1_ = (1.0f - cosw) / a0;
    f.b2_ = f.b0_;
    f.a1_ = -2.0f * cosw / a0;
    f.a2_ = (1.0f - alpha) / a0;
    return f;
}

float Biquad::process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older slots are filled first; the other way round, the previous sample would be lost.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
}

Envelope::Envelope(float attackSeconds, float decaySeconds, int rate)
    : attack_(static_cast<size_t>(std::max(attackSeconds, 0.0f) * static_cast<float>(rate))),
      decayFactor_(std::exp(-1.0f / (std::max(decaySeconds, 1e-4f) * static_cast<float>(rate)))),
      decaySeconds_(std::max(decaySeconds, 1e-4f)), rate_(rate) {}

float Envelope::next() {
    const size_t p = position_++;
    // With no attack this test never passes, so the division by zero is not reached and the
    // envelope starts at full level.
    if (p < attack_) return static_cast<float>(p) / static_cast<float>(attack_);
    const float out = level_;
    level_ *= decayFactor_;
    return out;
}

size_t Envelope::audibleSamples() const {
    // Solves exp(-t / decay) = Silence for t: about 8.1 decay times, so a decay of 0.1 s lasts
    // 0.81 s.
    const float decay = -std::log(Silence) * decaySeconds_ * static_cast<float>(rate_);
    return attack_ + static_cast<size_t>(decay) + 1;
}

Buffer::Buffer(float seconds, int sampleRate, bool wrapping)
    : rate(sampleRate), wraps(wrapping),
      samples(static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(sampleRate)), 0.0f) {
}

size_t Buffer::at(float seconds) const {
    return static_cast<size_t>(std::max(seconds, 0.0f) * static_cast<float>(rate));
}

std::shared_ptr<AudioClip> toClip(std::string name, Buffer buffer, float peak) {
    std::vector<float>& s = buffer.samples;
    float loudest = 0.0f;
    for (float v : s)
        loudest = std::max(loudest, std::abs(v));
    // A silent buffer stays silent instead of dividing by zero.
    const float scale = loudest > 0.0f ? peak / loudest : 0.0f;
    for (float& v : s)
        v = std::clamp(v * scale, -1.0f, 1.0f);
    if (!buffer.wraps) { // a cut tail would click
        // Counted back from the end, so the very last sample becomes 0. A loop skips this, as the
        // fade would leave a dip at its seam.
        const size_t fade = std::min(s.size(), buffer.at(EndFadeSeconds));
        for (size_t i = 0; i < fade; ++i)
            s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sampleRate = buffer.rate;
    clip->channels = 1;
    clip->samples = std::move(s);
    return clip;
}

} // namespace rl::synth
