#pragma once
// Opens another audio device on a worker thread, so the window's first frame does not wait
// for the sound card: SDL's search for a driver and, on a machine without a card, the wait for
// its hot-plug thread when the failed device is closed. Until the device is open nothing pulls
// the mixer, as while any device opens; sounds asked for meanwhile start when it is. When it
// fails, a real-time NullAudioDevice takes its place, so the audio clock still runs.
#include <atomic>
#include <memory>
#include <thread>

#include "engine/audio/AudioDevice.h"

namespace rl {

class BackgroundAudioOpen : public AudioDevice {
public:
    explicit BackgroundAudioOpen(std::unique_ptr<AudioDevice> device);
    ~BackgroundAudioOpen() override;
    BackgroundAudioOpen(const BackgroundAudioOpen&) = delete;
    BackgroundAudioOpen& operator=(const BackgroundAudioOpen&) = delete;

    // Starts opening `device` on the worker; true, as the outcome is not known yet.
    bool open(Mixer& mixer) override;
    // Waits for the worker, then closes whichever device pulls the mixer.
    void close() override;
    bool isOpen() const override { return mixer_ != nullptr; }
    // Takes the worker's outcome once it has one, then pumps the device in use.
    void pump() override;

    // Waits for the worker; true when the device opened. Call before the library the device
    // lives in (SDL) is shut down.
    bool finishOpening();

private:
    void settle();

    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<AudioDevice> fallback_;
    Mixer* mixer_ = nullptr;
    std::thread worker_;
    std::atomic<bool> workerDone_{false};
    bool openedOnWorker_ = false; // written by the worker before workerDone_
    bool opened_ = false;
};

} // namespace rl
