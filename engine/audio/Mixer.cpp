/*
 * Mixes voices by passing commands from the game thread to the device thread. Public calls queue a
 * Command; mix() takes the whole queue at once, applies it in order, adds the voices into the
 * buffer, then applies the master gain and clamps. Ended voices go back as ids and clip references
 * through takeFinished(), which should be called regularly so those lists stay short. The frame
 * counter moves on at the end of mix(), and both time() and scheduled starts are measured against
 * it.
 */
#include "engine/audio/Mixer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"

namespace rl {

namespace {

float finiteOr(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

VoiceParams sanitized(VoiceParams p) {
    p.gainLeft = finiteOr(p.gainLeft, 0.0f);
    p.gainRight = finiteOr(p.gainRight, 0.0f);
    // Keeping pitch at or above zero keeps the read position from going negative, which
    // readFrame() could not index. A NaN or infinite pitch becomes 0 and holds the sound.
    p.pitch = std::clamp(finiteOr(p.pitch, 0.0f), 0.0f, Mixer::MaxPitch);
    return p;
}

// Needs a nonzero channel count. An incomplete last frame is left out: 5 stereo samples make 2
// frames.
size_t frameCount(const AudioClip& clip) {
    return clip.samples.size() / static_cast<size_t>(clip.channels);
}

// Why a clip cannot play, or nothing.
std::string unplayableReason(const AudioClip* clip) {
    if (!clip) return "Mixer: no clip to play";
    if (clip->channels != 1 && clip->channels != 2)
        return "Mixer: clip '" + clip->name + "' has " + std::to_string(clip->channels) +
               " channels; only mono and stereo play";
    // The channel count is checked above first, because frameCount() divides by it.
    if (clip->sampleRate <= 0 || frameCount(*clip) == 0)
        return "Mixer: clip '" + clip->name + "' is empty";
    return {};
}

struct Frame {
    float left;
    float right;
};

// The clip between two of its frames. Past the last frame comes the first again when
// looping, silence otherwise.
Frame readFrame(const AudioClip& clip, size_t frames, double position, bool loop) {
    // The position must lie below frames. At 3.25 in a looping 4-frame clip, index is 3 and next
    // wraps to 0, giving three quarters of the last frame plus one quarter of the first.
    const auto index = static_cast<size_t>(position);
    const auto fraction = static_cast<float>(position - static_cast<double>(index));
    size_t next = index + 1;
    const bool hasNext = next < frames || loop;
    if (next >= frames) next = 0;
    const auto channels = static_cast<size_t>(clip.channels);
    const float* a = &clip.samples[index * channels];
    const float* b = &clip.samples[next * channels];
    auto at = [&](size_t channel) {
        const float from = a[channel];
        const float to = hasNext ? b[channel] : 0.0f;
        return from + (to - from) * fraction;
    };
    const float left = at(0);
    return {left, channels == 2 ? at(1) : left};
}

} // namespace

Mixer::Mixer(int sampleRate) : sampleRate_(sampleRate > 0 ? sampleRate : DefaultSampleRate) {
    // Room is set aside up front so the device thread seldom has to allocate while mixing.
    voices_.reserve(MaxVoices);
    commands_.reserve(MaxVoices);
    incoming_.reserve(MaxVoices);
    finished_.reserve(MaxVoices);
    retiredClips_.reserve(MaxVoices);
}

void Mixer::setSampleRate(int rate) {
    if (rate <= 0) return Log::error("Mixer: sample rate must be positive");
    sampleRate_.store(rate, std::memory_order_relaxed);
}

double Mixer::time() const {
    return static_cast<double>(framesMixed()) / static_cast<double>(sampleRate());
}

// ---- game thread ----

void Mixer::send(Command command) {
    std::lock_guard lock(commandMutex_);
    commands_.push_back(std::move(command));
}

VoiceId Mixer::play(std::shared_ptr<const AudioClip> clip, const VoiceParams& params,
                    double startTime) {
    if (std::string reason = unplayableReason(clip.get()); !reason.empty()) {
        Log::error(reason);
        return 0;
    }
    // An id is handed out before the device thread has seen the voice, so later commands can name
    // it at once; the queue keeps them behind its Start.
    const VoiceId id = nextId_++;
    // At 48000 Hz a start time of 0.5 becomes frame 24000. A negative or non-finite time becomes
    // -1, which render() treats as already due.
    const int64_t startFrame =
        startTime >= 0.0 && std::isfinite(startTime) ? std::llround(startTime * sampleRate()) : -1;
    Command command(CommandKind::Start, id);
    command.clip = std::move(clip);
    command.params = sanitized(params);
    command.startFrame = startFrame;
    send(std::move(command));
    return id;
}

void Mixer::update(VoiceId id, const VoiceParams& params) {
    Command command(CommandKind::Update, id);
    command.params = sanitized(params);
    send(std::move(command));
}

void Mixer::setPaused(VoiceId id, bool paused) {
    send(Command(paused ? CommandKind::Pause : CommandKind::Resume, id));
}

void Mixer::stop(VoiceId id) {
    send(Command(CommandKind::Stop, id));
}

void Mixer::stopAll() {
    send(Command(CommandKind::StopAll));
}

void Mixer::setMasterVolume(float volume) {
    Command command(CommandKind::MasterVolume);
    command.value = std::max(finiteOr(volume, 0.0f), 0.0f);
    send(std::move(command));
}

std::vector<VoiceId> Mixer::takeFinished() {
    std::vector<VoiceId> ids;
    // Reserved before locking, so the swap gives the device thread lists that already have room
    // and the lock is held only briefly.
    ids.reserve(MaxVoices);
    std::vector<std::shared_ptr<const AudioClip>> clips;
    clips.reserve(MaxVoices);
    {
        std::lock_guard lock(finishedMutex_);
        ids.swap(finished_);
        clips.swap(retiredClips_);
    }
    return ids; // the clips go here, off the device thread
}

// ---- device thread ----

void Mixer::applyCommands() {
    {
        std::lock_guard lock(commandMutex_);
        // incoming_ was emptied after the last pass, so the game thread gets back an empty queue
        // that keeps its capacity.
        incoming_.swap(commands_);
    }
    for (Command& command : incoming_)
        apply(command);
    incoming_.clear();
}

void Mixer::apply(Command& command) {
    // A command may name a voice that has already ended; the lookup then gives null and the
    // command is ignored.
    Voice* voice = command.kind == CommandKind::Start ? nullptr : findVoice(command.id);
    switch (command.kind) {
    case CommandKind::Start:
        startVoice(command);
        break;
    case CommandKind::Update:
        if (voice) setParams(*voice, command.params);
        break;
    case CommandKind::Pause:
    case CommandKind::Resume:
        if (voice) voice->paused = command.kind == CommandKind::Pause;
        break;
    case CommandKind::Stop:
        if (voice) beginStop(*voice);
        break;
    case CommandKind::StopAll:
        for (Voice& v : voices_)
            beginStop(v);
        break;
    case CommandKind::MasterVolume:
        master_.target = command.value;
        master_.step = (master_.target - master_.current) / RampFrames;
        masterRampLeft_ = RampFrames;
        break;
    }
}

void Mixer::startVoice(Command& command) {
    Voice voice;
    voice.id = command.id;
    voice.clip = std::move(command.clip);
    voice.startFrame = command.startFrame;
    // play() has already returned this id, so a refused voice is reported as finished and its
    // owner can forget it. The clip was moved in beforehand so that retire() passes it back too.
    if (voices_.size() >= MaxVoices) return retire(voice);
    setParams(voice, command.params);
    voices_.push_back(std::move(voice));
}

Mixer::Voice* Mixer::findVoice(VoiceId id) {
    auto it =
        std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

void Mixer::setParams(Voice& voice, const VoiceParams& params) {
    voice.pitch = params.pitch;
    voice.loop = params.loop;
    // A new gain target would overwrite the fade to silence, so a stopping voice takes only pitch
    // and loop.
    if (voice.stopping) return;
    voice.left.target = params.gainLeft;
    voice.right.target = params.gainRight;
    if (!voice.started) { // nothing heard yet: no glide needed
        voice.left.current = voice.left.target;
        voice.right.current = voice.right.target;
        voice.rampLeft = 0;
        return;
    }
    // The glide begins at the current gain, so an update in mid-ramp does not jump. From 1.0 to
    // 0.5 the step is -0.5 / 64, about -0.0078 a frame.
    voice.left.step = (voice.left.target - voice.left.current) / RampFrames;
    voice.right.step = (voice.right.target - voice.right.current) / RampFrames;
    voice.rampLeft = RampFrames;
}

void Mixer::beginStop(Voice& voice) {
    if (voice.stopping) return;
    voice.stopping = true;
    if (!voice.started || voice.paused) { // silent already: end at once
        // Stopping with no ramp left is what render() tests first, ahead of the pause check; a
        // paused voice would otherwise never count its ramp down and never end.
        voice.rampLeft = 0;
        return;
    }
    voice.left.target = voice.right.target = 0.0f;
    voice.left.step = -voice.left.current / RampFrames;
    voice.right.step = -voice.right.current / RampFrames;
    voice.rampLeft = RampFrames;
}

void Mixer::retire(Voice& voice) {
    std::lock_guard lock(finishedMutex_);
    finished_.push_back(voice.id);
    retiredClips_.push_back(std::move(voice.clip));
}

void Mixer::mix(float* out, size_t frames) {
    std::fill(out, out + frames * Channels, 0.0f);
    applyCommands();
    const uint64_t bufferStart = framesMixed_.load(std::memory_order_relaxed);
    for (size_t i = 0; i < voices_.size();) {
        if (render(voices_[i], out, frames, bufferStart)) {
            ++i;
            continue;
        }
        retire(voices_[i]);
        // The last voice fills the gap and i stays put, so the moved voice is still rendered in
        // this buffer. Order does not matter because voices are summed.
        voices_[i] = std::move(voices_.back());
        voices_.pop_back();
    }
    applyMaster(out, frames);
    framesMixed_.store(bufferStart + frames, std::memory_order_release);
    voiceCount_.store(voices_.size(), std::memory_order_relaxed);
}

bool Mixer::render(Voice& voice, float* out, size_t frames, uint64_t bufferStart) {
    if (voice.stopping && voice.rampLeft == 0) return false;
    if (voice.paused) return true;
    size_t begin = 0;
    if (!voice.started) {
        const auto start = static_cast<uint64_t>(std::max<int64_t>(voice.startFrame, 0));
        // A voice due after this buffer stays silent and unstarted. With a buffer starting at
        // frame 48000 and a start at 48100, begin becomes 100, so the sound starts on the exact
        // frame.
        if (start >= bufferStart + frames) return true;
        if (start > bufferStart) begin = static_cast<size_t>(start - bufferStart);
        voice.started = true;
    }
    const AudioClip& clip = *voice.clip;
    const size_t clipFrames = frameCount(clip);
    const double length = static_cast<double>(clipFrames);
    // Clip frames per output frame: a 44100 Hz clip at pitch 1 in 48000 Hz output advances
    // 0.91875.
    const double step = static_cast<double>(voice.pitch) * clip.sampleRate / sampleRate();
    for (size_t i = begin; i < frames; ++i) {
        if (voice.position >= length) {
            if (!voice.loop) return false;
            // The remainder is kept so the loop stays in time: position 102.5 in a 100-frame clip
            // goes on at 2.5.
            voice.position = std::fmod(voice.position, length);
        }
        const Frame frame = readFrame(clip, clipFrames, voice.position, voice.loop);
        out[i * Channels] += frame.left * voice.left.current;
        out[i * Channels + 1] += frame.right * voice.right.current;
        voice.position += step;
        if (voice.rampLeft > 0) {
            voice.left.current += voice.left.step;
            voice.right.current += voice.right.step;
            if (--voice.rampLeft == 0) {
                // Landing exactly on the target removes rounding error left by the 64 added steps.
                voice.left.current = voice.left.target;
                voice.right.current = voice.right.target;
                if (voice.stopping) return false;
            }
        }
    }
    // A looping voice may leave with its position past the end; the next buffer wraps it before
    // reading.
    return voice.loop || voice.position < length; // done as soon as the last frame is out
}

void Mixer::applyMaster(float* out, size_t frames) {
    for (size_t i = 0; i < frames; ++i) {
        if (masterRampLeft_ > 0) {
            // The count drops first, so the last ramp frame takes the exact target.
            master_.current =
                --masterRampLeft_ == 0 ? master_.target : master_.current + master_.step;
        }
        for (int c = 0; c < Channels; ++c) {
            float& sample = out[i * Channels + static_cast<size_t>(c)];
            // Clamping comes after the sum and the master gain: two voices adding up to 1.5 at
            // master 0.5 give 0.75 and pass unclipped.
            sample = std::clamp(sample * master_.current, -1.0f, 1.0f);
        }
    }
}

} // namespace rl
