/*
 * Plays a mixer through an SDL device whose callback pulls float frames from it. open() starts the
 * audio subsystem, opens the device, tells the mixer the obtained rate and then unpauses. close()
 * undoes whichever of these steps were reached, so it serves a failed open, a reopen and the
 * destructor alike.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"

namespace rl {

namespace {

void pullMixer(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    // SDL gives the length in bytes: with two channels of 4-byte floats, 4096 bytes are 512
    // frames.
    const auto frames = static_cast<size_t>(bytes) / (sizeof(float) * Mixer::Channels);
    mixer->mix(reinterpret_cast<float*>(stream), frames);
}

} // namespace

SdlAudioDevice::SdlAudioDevice(Options options) : options_(std::move(options)) {}

SdlAudioDevice::~SdlAudioDevice() {
    close();
}

bool SdlAudioDevice::initSubsystem() {
    if (!options_.driver.empty()) SDL_SetHint(SDL_HINT_AUDIODRIVER, options_.driver.c_str());
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("SdlAudioDevice: no audio: ") + SDL_GetError());
        return false;
    }
    subsystemStarted_ = true;
    return true;
}

bool SdlAudioDevice::open(Mixer& mixer) {
    if (isOpen()) close();
    if (!initSubsystem()) return false;
    SDL_AudioSpec wanted{};
    wanted.freq = options_.sampleRate > 0 ? options_.sampleRate : Mixer::DefaultSampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = Mixer::Channels;
    wanted.samples = static_cast<Uint16>(options_.bufferFrames > 0 ? options_.bufferFrames : 512);
    wanted.callback = pullMixer;
    // The callback works on this raw pointer, so the mixer must outlive the open device.
    wanted.userdata = &mixer;
    SDL_AudioSpec obtained{};
    // The frequency may differ from the request, but format and channel count may not: SDL
    // converts those itself, so pullMixer can rely on float frames.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        Log::error(std::string("SdlAudioDevice: cannot open the audio device: ") + SDL_GetError());
        close();
        return false;
    }
    obtainedRate_ = obtained.freq;
    obtainedFrames_ = obtained.samples;
    // The device opens paused, so the mixer learns the rate before the first pull.
    mixer.setSampleRate(obtainedRate_);
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (device_ != 0) {
        SDL_CloseAudioDevice(device_); // waits for a running callback to return
        device_ = 0;
    }
    if (subsystemStarted_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystemStarted_ = false;
    }
}

} // namespace rl
