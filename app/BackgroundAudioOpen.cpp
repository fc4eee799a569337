/*
 * Opens another device on a worker thread and brings the outcome back to the calling thread.
 * Settling joins the worker, copies its result and, on failure, opens the silent fallback. Closing
 * and finishing wait for the worker, while pumping settles only once the done flag is set.
 */
#include "app/BackgroundAudioOpen.h"

#include <utility>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

namespace rl {

BackgroundAudioOpen::BackgroundAudioOpen(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)) {}

BackgroundAudioOpen::~BackgroundAudioOpen() {
    close();
}

bool BackgroundAudioOpen::open(Mixer& mixer) {
    // Assigning to a std::thread that is still joinable would terminate the program, so an earlier
    // worker is joined first.
    close();
    mixer_ = &mixer;
    workerDone_.store(false);
    worker_ = std::thread([this, &mixer] {
        openedOnWorker_ = device_ && device_->open(mixer);
        workerDone_.store(true, std::memory_order_release);
    });
    return true;
}

void BackgroundAudioOpen::settle() {
    if (!worker_.joinable()) return;
    worker_.join();
    opened_ = openedOnWorker_;
    if (opened_ || !mixer_) return;
    Log::warning("audio: no audio device, playing silently");
    fallback_ = std::make_unique<NullAudioDevice>();
    fallback_->open(*mixer_);
}

bool BackgroundAudioOpen::finishOpening() {
    settle();
    return opened_;
}

void BackgroundAudioOpen::pump() {
    if (worker_.joinable() && workerDone_.load(std::memory_order_acquire)) settle();
    if (fallback_)
        fallback_->pump();
    else if (opened_)
        device_->pump();
}

void BackgroundAudioOpen::close() {
    mixer_ = nullptr; // a device being closed needs no stand-in
    settle();
    if (opened_) device_->close();
    if (fallback_) fallback_->close();
    fallback_.reset();
    opened_ = false;
}

} // namespace rl
