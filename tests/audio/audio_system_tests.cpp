/*
 * Drives a World holding an AudioSystem whose device has a hand-cranked clock, so sound is made
 * just when a test asks for it and can be checked sample by sample. Each frame steps the world
 * first, which passes source changes on to the mixer, then has the device mix 800 frames and
 * appends them to a recording. Tests change a source between frames and judge the recording,
 * isPlaying() and the mixer's voice count. The static master volume outlives a test, so the
 * fixture puts it back. The last test does without the fixture, to check what the system does when
 * a device refuses to open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace rl;
using namespace rl::test;

namespace {

constexpr int Rate = 48000;
// 48000 / 60 = 800 sample frames with no remainder, so game time and sound time do not drift
// apart.
constexpr size_t FrameAudio = Rate / 60; // one game frame of sound

class AudioSystemTest : public ::testing::Test {
protected:
    void TearDown() override { AudioListener::masterVolume = 1.0f; }

    AudioSource* makeSource(std::shared_ptr<AudioClip> clip, Vec3 at = Vec3(0.0f)) {
        GameObject* object = world.createObject("Source");
        object->transform().setPosition(at);
        auto* source = object->addComponent<AudioSource>();
        source->clip = std::move(clip);
        return source;
    }

    Transform& makeListener(Vec3 at, Vec3 eulerDegrees = Vec3(0.0f)) {
        GameObject* object = world.createObject("Listener");
        object->addComponent<AudioListener>();
        object->transform().setPositionAndRotation(at, math::euler(eulerDegrees));
        return object->transform();
    }

    // One game frame, then that frame's worth of sound.
    void frame() {
        // The step comes first so that a request made before this call is heard in the same frame;
        // the other way round it would sound 800 samples late.
        world.step(1.0f / 60.0f);
        device.advance(FrameAudio);
        // Counts on output() holding just the latest advance; an output that kept growing would
        // put earlier frames in the recording twice.
        heard.samples.insert(heard.samples.end(), device.output().begin(), device.output().end());
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            frame();
    }
    // Sound from the frames run after this call.
    Recording listen(int count) {
        heard = {};
        frames(count);
        return heard;
    }

    // Members are initialised in declaration order: the system needs world, and device is reached
    // through audio, so these three must stay in this order.
    World world;
    AudioSystem* audio = world.addSystem(std::make_unique<AudioSystem>(
        world, std::make_unique<NullAudioDevice>(NullAudioDevice::manual(Rate))));
    NullAudioDevice& device = static_cast<NullAudioDevice&>(audio->device());
    // Interleaved left and right samples since the test began or since the latest listen().
    Recording heard;
};

// ---- playing and ending ----

class PlayKind : public AudioSystemTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayKind, IsPlayingHoldsWhileTheSoundLastsAndTurnsFalseAfter) {
    const bool oneShot = GetParam();
    AudioSource* source = makeSource(constantClip(0.5f, 3 * FrameAudio));
    if (oneShot)
        source->playOneShot(source->clip);
    else
        source->play();
    int playingFrames = 0;
    for (int i = 0; i < 10; ++i) {
        // isPlaying() is read between the step and the sound. The clip is 2400 frames long: it is
        // playing at steps 1 to 3, the third advance uses it up, and step 4 sees that it has
        // ended, which makes 3.
        world.step(1.0f / 60.0f);
        playingFrames += source->isPlaying();
        device.advance(FrameAudio);
    }
    EXPECT_EQ(playingFrames, 3);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(ClipAndOneShot, PlayKind, ::testing::Bool());

// A 100-frame clip goes round 480 times in 60 game frames; a gap at a single wrap would make the
// two counts differ.
TEST_F(AudioSystemTest, LoopingSourceKeepsPlaying) {
    AudioSource* source = makeSource(constantClip(0.5f, 100));
    source->loop = true;
    source->play();
    const Recording r = listen(60);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(r.soundingFrames(), r.frames());
}

// loop is changed on a source that is already playing, so a step has to carry it to the live
// voice. The clip then runs out within 100 samples, and a later step clears isPlaying().
TEST_F(AudioSystemTest, TurningLoopOffLetsTheClipFinish) {
    AudioSource* source = makeSource(constantClip(0.5f, 100));
    source->loop = true;
    source->play();
    frames(5);
    source->loop = false;
    frames(3);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, ScheduledPlayStartsOnTheSampleOfItsAudioTime) {
    AudioSource* source = makeSource(constantClip(0.5f, 1000));
    frames(3);
    // 0.3137 s is 15057.6 samples, so the start falls between two samples and inside a game frame.
    // With 2400 samples already played it is due at 17457.6, rounded to 17458.
    const double at = audio->audioTime() + 0.3137;
    source->playScheduled(at);
    const size_t first = heard.frames();
    frame();
    EXPECT_TRUE(source->isPlaying()); // waiting counts as playing
    frames(30);
    // heard has not been reset in this test, so its index is also the mixer's frame number and can
    // be compared with an absolute time.
    EXPECT_EQ(heard.firstSound(), static_cast<size_t>(std::llround(at * Rate)));
    EXPECT_GT(heard.firstSound(), first);
}

class SourcePitch : public AudioSystemTest, public ::testing::WithParamInterface<float> {};

// The clip lasts 4800 / pitch frames: 16000 at 0.3 and 3200 at 1.5, well inside the 48000
// recorded. One frame of slack covers a fractional last step.
TEST_P(SourcePitch, SlowsOrSpeedsTheClipCountedInSamples) {
    const float pitch = GetParam();
    AudioSource* source = makeSource(constantClip(0.5f, 4800));
    source->pitch = pitch;
    source->play();
    const Recording r = listen(60);
    EXPECT_NEAR(static_cast<double>(r.soundingFrames()), 4800.0 / pitch, 1.0);
    EXPECT_FALSE(source->isPlaying());
}

INSTANTIATE_TEST_SUITE_P(Rates, SourcePitch, ::testing::Values(1.0f, 0.3f, 1.5f));

// ---- loudness ----

struct LoudnessCase {
    float volume;
    float oneShotScale;
    float master;
};

class Loudness : public AudioSystemTest, public ::testing::WithParamInterface<LoudnessCase> {};

TEST_P(Loudness, VolumeOneShotScaleAndMasterMultiply) {
    const auto [volume, oneShotScale, master] = GetParam();
    AudioListener::masterVolume = master;
    AudioSource* source = makeSource(constantClip(0.5f, Rate));
    source->volume = volume;
    source->playOneShot(source->clip, oneShotScale);
    const Recording r = listen(2);
    // Sample 800 opens the second game frame, by which time the glide of the master volume is
    // over. With volume 0.8, scale 1 and master 0.25 it is 0.5 * 0.8 * 0.25 = 0.1.
    EXPECT_FLOAT_EQ(r.left(FrameAudio), 0.5f * volume * oneShotScale * master);
    EXPECT_FLOAT_EQ(r.right(FrameAudio), 0.5f * volume * oneShotScale * master);
}

INSTANTIATE_TEST_SUITE_P(Levels, Loudness,
                         ::testing::Values(LoudnessCase{1, 1, 1}, LoudnessCase{0.5f, 1, 1},
                                           LoudnessCase{1, 0.5f, 0.5f},
                                           LoudnessCase{0.8f, 1, 0.25f}, LoudnessCase{1, 1, 0}));

TEST_F(AudioSystemTest, VolumeChangesReachAPlayingClip) {
    AudioSource* source = makeSource(constantClip(0.5f, Rate));
    source->play();
    frame();
    source->volume = 0.5f;
    const Recording r = listen(1);
    // Reads the last sample of the frame because the gain glides from its old level to the new one
    // instead of jumping.
    EXPECT_FLOAT_EQ(r.left(FrameAudio - 1), 0.25f);
}

// ---- where things are ----

struct DistanceCase {
    float distance;
    bool audible;
};

class SourceRollOff : public AudioSystemTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(SourceRollOff, FullyPositionalSourceIsSilentBeyondMaxDistance) {
    makeListener({0, 0, 0});
    AudioSource* source = makeSource(constantClip(0.5f, Rate), {0, 0, GetParam().distance});
    source->spatialBlend = 1.0f;
    source->minDistance = 1.0f;
    source->maxDistance = 10.0f;
    source->play();
    const Recording r = listen(3);
    // Being out of range does not end the clip: the voice runs on in silence, so this holds at 40
    // units as well.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(r.soundingFrames() > 0, GetParam().audible);
}

INSTANTIATE_TEST_SUITE_P(Distances, SourceRollOff,
                         ::testing::Values(DistanceCase{0.5f, true}, DistanceCase{9.5f, true},
                                           DistanceCase{10.0f, false}, DistanceCase{40.0f, false}));

TEST_F(AudioSystemTest, SourceMovingOutOfRangeFadesToSilence) {
    makeListener({0, 0, 0});
    AudioSource* source = makeSource(constantClip(0.5f, Rate), {0, 0, 2});
    source->spatialBlend = 1.0f;
    source->maxDistance = 10.0f;
    source->play();
    frame();
    source->transform().setPosition({0, 0, 50});
    // The gain glides down during this frame, so silence is expected from the next one.
    frame();
    EXPECT_EQ(listen(1).soundingFrames(), 0u);
}

TEST_F(AudioSystemTest, HearsFromTheListenersPoseNotTheWorldOrigin) {
    makeListener({100, 0, 0}, {0, 180, 0}); // facing -z: world +x is on its left
    AudioSource* source = makeSource(constantClip(0.5f, Rate), {105, 0, 0});
    source->spatialBlend = 1.0f;
    source->maxDistance = 20.0f;
    source->play();
    const Recording r = listen(1);
    // Measured from the world origin the source would be 105 away, beyond maxDistance, and silent;
    // from the listener it is 5 away.
    EXPECT_GT(r.left(100), 0.0f);
    // With the listener's rotation ignored, the louder ear would be the right one.
    EXPECT_GT(r.left(100), 2.0f * r.right(100));
}

// ---- stop, pause, restart ----

TEST_F(AudioSystemTest, StopSilencesTheClipAndItsOneShots) {
    AudioSource* source = makeSource(constantClip(0.5f, Rate));
    source->play();
    source->playOneShot(constantClip(0.25f, Rate));
    frame();
    source->stop();
    // Leaves room for the fade-out and for both voices to be cleared.
    frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(listen(1).soundingFrames(), 0u);
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

// Requests made before one step keep their order. A level of 0.25 shows the restarted clip alone;
// with the stopped one still sounding it would be 0.75.
TEST_F(AudioSystemTest, OnlyWhatComesAfterAStopInTheSameFramePlays) {
    AudioSource* stopped = makeSource(constantClip(0.5f, Rate));
    stopped->play();
    stopped->stop();
    AudioSource* restarted = makeSource(constantClip(0.25f, Rate));
    restarted->stop();
    restarted->play();
    const Recording r = listen(1);
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_TRUE(restarted->isPlaying());
    EXPECT_FLOAT_EQ(r.left(10), 0.25f);
}

TEST_F(AudioSystemTest, PauseHoldsTheClipAndUnPauseCarriesOn) {
    AudioSource* source = makeSource(constantClip(0.5f, 3 * FrameAudio));
    source->play();
    frame();
    source->pause();
    // Silent from the first sample on: unlike a stop, a pause has no fade-out.
    EXPECT_EQ(listen(5).soundingFrames(), 0u);
    EXPECT_FALSE(source->isPlaying());
    source->unPause();
    const Recording r = listen(5);
    EXPECT_EQ(r.soundingFrames(), 2 * FrameAudio); // the rest, not the whole clip
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSystemTest, PlayAgainStartsTheClipOver) {
    AudioSource* source = makeSource(constantClip(0.5f, 2 * FrameAudio));
    source->play();
    frame();
    source->play();
    const Recording r = listen(3);
    // The new run fills 1600 of the 2400 recorded frames; carrying on from the old place would
    // fill just 800.
    EXPECT_EQ(r.soundingFrames(), 2 * FrameAudio);
    // The old one only overlaps while it fades out.
    const auto afterFade = r.samples.begin() + 2 * Mixer::RampFrames;
    // A ramp frame is two floats, one for each ear, hence the doubling above. A peak of exactly
    // 0.5 shows one voice; two would add up to 1.0.
    EXPECT_EQ(*std::max_element(afterFade, r.samples.end()), 0.5f);
    EXPECT_EQ(source->playCount(), 2);
}

// ---- sources going away ----

TEST_F(AudioSystemTest, DisabledSourceFallsSilentAndIgnoresRequests) {
    AudioSource* source = makeSource(constantClip(0.5f, Rate));
    source->loop = true;
    source->play();
    frame();
    source->setEnabled(false);
    source->playOneShot(source->clip);
    frames(2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(listen(2).soundingFrames(), 0u);
    // Enabling does not bring the loop back either: the source stays silent until it is asked to
    // play again.
    source->setEnabled(true);
    EXPECT_EQ(listen(2).soundingFrames(), 0u); // nothing queued from while it was off
}

TEST_F(AudioSystemTest, DestroyedSourceStopsItsSound) {
    AudioSource* source = makeSource(constantClip(0.5f, Rate));
    source->loop = true;
    source->play();
    frame();
    // source must not be used after this. The clip loops, so its sound would go on if the system
    // did not stop the voice.
    destroy(&source->gameObject());
    frames(2);
    EXPECT_EQ(listen(2).soundingFrames(), 0u);
    EXPECT_EQ(audio->mixer().voiceCount(), 0u);
}

// ---- the device ----

class RefusingDevice : public AudioDevice {
public:
    // Plays the part of a machine whose sound output cannot be opened.
    bool open(Mixer&) override { return false; }
    void close() override {}
    bool isOpen() const override { return false; }
};

TEST(AudioSystemDevice, FallsBackToANullDeviceWhenTheRealOneWillNotOpen) {
    // Has to exist before the system, which logs its warning while it is being constructed.
    CapturingSink log;
    World world;
    AudioSystem audio(world, std::make_unique<RefusingDevice>());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "AudioSystem: no audio device, playing silently"));
    EXPECT_NE(dynamic_cast<NullAudioDevice*>(&audio.device()), nullptr);
    EXPECT_TRUE(audio.device().isOpen());
}

} // namespace
