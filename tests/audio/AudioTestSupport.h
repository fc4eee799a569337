/*
 * Builds clips in memory from given samples and collects a mixer's output so that tests can
 * examine it frame by frame. A test hands a clip to the mixer, calls pull to run it for a number
 * of frames, and asks the Recording what each ear got and when. Output is interleaved stereo
 * throughout, so one frame is two floats.
 */
#pragma once
// Clips with known samples and a way to pull a mixer in device-sized buffers.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/Mixer.h"

namespace rl::test {

// The length is in frames, not samples: 100 frames on 2 channels make 200 values.
inline std::shared_ptr<AudioClip> constantClip(float value, size_t frames, int rate = 48000,
                                               int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "constant";
    clip->sampleRate = rate;
    clip->channels = channels;
    clip->samples.assign(frames * static_cast<size_t>(channels), value);
    return clip;
}

// With 2 channels the samples must be interleaved, left first, as in a Recording.
inline std::shared_ptr<AudioClip> clipOf(std::vector<float> samples, int channels = 1) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "samples";
    clip->sampleRate = 48000;
    clip->channels = channels;
    clip->samples = std::move(samples);
    return clip;
}

// Interleaved stereo, as the device would hear it.
struct Recording {
    std::vector<float> samples;
    size_t frames() const { return samples.size() / 2; }
    // The frame is not range-checked; it must be below frames().
    float left(size_t frame) const { return samples[frame * 2]; }
    float right(size_t frame) const { return samples[frame * 2 + 1]; }
    // First frame where either ear hears something; frames() when none does.
    size_t firstSound() const {
        // Silence means exactly 0.0f, so even the faintest sample counts as sound.
        for (size_t f = 0; f < frames(); ++f)
            if (left(f) != 0.0f || right(f) != 0.0f) return f;
        return frames();
    }
    size_t soundingFrames() const {
        size_t count = 0;
        for (size_t f = 0; f < frames(); ++f)
            count += left(f) != 0.0f || right(f) != 0.0f;
        return count;
    }
};

// Appends, so repeated calls on one Recording continue it. The last buffer may be short: 1000
// frames come as 512 and then 488. bufferFrames must not be 0, or the loop would never advance.
inline void pull(Mixer& mixer, Recording& into, size_t frames, size_t bufferFrames = 512) {
    std::vector<float> buffer(bufferFrames * Mixer::Channels);
    for (size_t done = 0; done < frames; done += bufferFrames) {
        const size_t n = std::min(bufferFrames, frames - done);
        mixer.mix(buffer.data(), n);
        into.samples.insert(into.samples.end(), buffer.begin(), buffer.begin() + n * 2);
    }
}

inline Recording pull(Mixer& mixer, size_t frames, size_t bufferFrames = 512) {
    Recording r;
    pull(mixer, r, frames, bufferFrames);
    return r;
}

} // namespace rl::test
