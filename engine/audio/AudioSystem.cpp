/*
 * Turns what AudioSources recorded into mixer voices once a frame and reports back whether they
 * still sound. render() first clears voices the mixer has finished, then drops destroyed sources,
 * then syncs the sources still in the world, and pumps the device last. The voice ids live in
 * sources_, keyed by source address, with the parameters last sent, so unchanged ones are not sent
 * again. Those first two steps must precede the sync, which trusts the remembered ids.
 */
#include "engine/audio/AudioSystem.h"

#include <unordered_set>
#include <utility>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace rl {

namespace {

VoiceParams withVolume(VoiceParams params, float volume, bool loop) {
    params.gainLeft *= volume;
    params.gainRight *= volume;
    params.loop = loop;
    return params;
}

} // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device)
    : world_(world), device_(std::move(device)) {
    if (device_ && device_->open(mixer_)) return;
    Log::warning("AudioSystem: no audio device, playing silently");
    // From here on device_ is never null, so render() and the destructor use it unchecked.
    device_ = std::make_unique<NullAudioDevice>();
    device_->open(mixer_);
}

// The device thread must let go of the mixer before it goes.
AudioSystem::~AudioSystem() {
    device_->close();
}

void AudioSystem::render() {
    collectFinished();
    forgetGoneSources();
    const ListenerPose listener = listenerPose();
    for (Component* component : world_.components())
        if (auto* source = dynamic_cast<AudioSource*>(component)) sync(*source, listener);
    if (AudioListener::masterVolume != masterSent_) {
        masterSent_ = AudioListener::masterVolume;
        mixer_.setMasterVolume(masterSent_);
    }
    device_->pump();
}

void AudioSystem::collectFinished() {
    const std::vector<VoiceId> finished = mixer_.takeFinished();
    if (finished.empty()) return;
    const std::unordered_set<VoiceId> ended(finished.begin(), finished.end());
    for (auto& [source, state] : sources_) {
        // Matching by id spares a restarted clip: if voice 7 was replaced by voice 8, the later
        // report that 7 ended leaves 8 in place.
        if (ended.contains(state.clip.id)) state.clip = {};
        std::erase_if(state.oneShots, [&](const VoiceState& v) { return ended.contains(v.id); });
    }
}

// Entries are keyed by raw address, so a stale one must go before a new source at the same address
// could inherit its voices.
void AudioSystem::forgetGoneSources() {
    for (auto it = sources_.begin(); it != sources_.end();) {
        if (it->second.source) {
            ++it;
            continue;
        }
        silence(it->second);
        it = sources_.erase(it);
    }
}

ListenerPose AudioSystem::listenerPose() const {
    for (AudioListener* listener : world_.findObjectsOfType<AudioListener>()) {
        if (!listener->isActiveAndEnabled()) continue;
        const Transform& t = listener->transform();
        return {t.position(), t.right()};
    }
    return {};
}

VoiceParams AudioSystem::paramsFor(const AudioSource& source, const ListenerPose& listener) const {
    const SpatialSettings settings{source.spatialBlend, source.minDistance, source.maxDistance};
    const StereoGain gain = spatialGain(listener, source.transform().position(), settings);
    // The loop flag is only a filler here; withVolume() sets the real one for the clip or the
    // one-shot.
    return {gain.left, gain.right, source.pitch, false};
}

void AudioSystem::sync(AudioSource& source, const ListenerPose& listener) {
    auto [it, added] = sources_.try_emplace(&source);
    SourceState& state = it->second;
    if (added) state.source = &source;
    // Taken even when the source is disabled, so old requests are dropped instead of sounding once
    // it is enabled again.
    AudioSource::Pending pending = source.takePending();
    if (!source.isActiveAndEnabled()) {
        silence(state);
        source.setPlaying(false);
        return;
    }
    // The pending requests all came after the stop, so the old voices must be silenced before
    // these start.
    if (pending.stopped) silence(state);
    const VoiceParams params = paramsFor(source, listener);
    for (AudioSource::Request& request : pending.requests)
        start(state, request, params);

    // Runs after the starts because start() clears clipPaused; a play() and pause() in the same
    // frame thus pause the new voice.
    if (state.clip.id != 0 && state.clipPaused != source.isPaused()) {
        state.clipPaused = source.isPaused();
        mixer_.setPaused(state.clip.id, state.clipPaused);
    }
    send(state.clip, withVolume(params, source.volume, source.loop));
    for (VoiceState& shot : state.oneShots)
        send(shot, withVolume(params, shot.volume, false));
    source.setPlaying((state.clip.id != 0 && !state.clipPaused) || !state.oneShots.empty());
}

void AudioSystem::start(SourceState& state, AudioSource::Request& request,
                        const VoiceParams& params) {
    const AudioSource& source = *state.source;
    if (request.oneShot) {
        VoiceState shot;
        shot.volume = request.volume;
        shot.sent = withVolume(params, shot.volume, false);
        shot.id = mixer_.play(std::move(request.clip), shot.sent);
        if (shot.id != 0) state.oneShots.push_back(shot);
        return;
    }
    if (state.clip.id != 0) mixer_.stop(state.clip.id); // play() starts the clip over
    // The clip follows the source's current volume, not the one recorded in the request; one-shots
    // keep theirs.
    state.clip.sent = withVolume(params, source.volume, source.loop);
    state.clip.id = mixer_.play(std::move(request.clip), state.clip.sent, request.scheduledAt);
    state.clipPaused = false;
}

void AudioSystem::silence(SourceState& state) {
    if (state.clip.id != 0) mixer_.stop(state.clip.id);
    for (const VoiceState& shot : state.oneShots)
        mixer_.stop(shot.id);
    state.clip = {};
    state.clipPaused = false;
    state.oneShots.clear();
}

void AudioSystem::send(VoiceState& voice, const VoiceParams& params) {
    // Sending equal parameters would restart the mixer's gain ramp each frame for nothing.
    if (voice.id == 0 || params == voice.sent) return;
    voice.sent = params;
    mixer_.update(voice.id, params);
}

} // namespace rl
