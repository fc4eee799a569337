/*
 * Drives a mixer without sound hardware by counting frames. open() records the mixer and the start
 * time and zeroes the count; pump() works out how many frames are due since then and hands the
 * shortfall to advance(), which mixes into output_ and adds to the count.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "engine/core/Log.h"

namespace rl {

namespace {
// Catching up after a long frame goes in pieces of this size, so output() stays small.
constexpr size_t PumpChunkFrames = 1024;
} // namespace

NullAudioDevice::NullAudioDevice(Options options) : options_(std::move(options)) {
    if (options_.sampleRate <= 0) options_.sampleRate = Mixer::DefaultSampleRate;
}

double NullAudioDevice::secondsNow() const {
    if (options_.now) return options_.now();
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

bool NullAudioDevice::open(Mixer& mixer) {
    mixer.setSampleRate(options_.sampleRate);
    mixer_ = &mixer;
    openedAt_ = secondsNow();
    framesPulled_ = 0;
    return true;
}

void NullAudioDevice::pump() {
    if (!mixer_ || options_.clocking != Clocking::RealTime) return;
    const double elapsed = std::max(secondsNow() - openedAt_, 0.0);
    // Due frames are counted from the opening, not from the last pump, so rounding down doesn't
    // add up: at 48000 Hz, 0.5 s makes 24000 due, and with 23000 pulled the loop mixes 1000.
    const auto due = static_cast<uint64_t>(std::floor(elapsed * options_.sampleRate));
    while (framesPulled_ < due) {
        advance(static_cast<size_t>(std::min<uint64_t>(due - framesPulled_, PumpChunkFrames)));
    }
}

void NullAudioDevice::advance(size_t frames) {
    if (!mixer_) return Log::error("NullAudioDevice: advance before open");
    output_.resize(frames * Mixer::Channels);
    mixer_->mix(output_.data(), frames);
    framesPulled_ += frames;
}

} // namespace rl
