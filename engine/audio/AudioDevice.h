#pragma once
// Where mixed sound goes. A device pulls the mixer at its own pace; that pace is the audio
// clock.
namespace rl {

class Mixer;

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    // Starts pulling `mixer` (and tells it the device's rate). False, with a logged error,
    // when the device cannot be had.
    virtual bool open(Mixer& mixer) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    // Once a frame on the game thread, for devices without a thread of their own.
    virtual void pump() {}
};

} // namespace rl
