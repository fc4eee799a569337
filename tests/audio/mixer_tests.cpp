/*
 * Tests the Mixer on its own by pulling buffers from it and looking at the samples. play() hands
 * back a voice id, and update(), setPaused() and stop() act on that id; the effect shows in the
 * frames mixed afterwards. A voice that ends, is stopped or finds no room is reported by
 * takeFinished(). Gain changes and stops glide over RampFrames, so tests that need settled levels
 * mix past the ramp first. The last test sends commands from one thread while another one mixes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <thread>

#include "engine/audio/Mixer.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace rl;
using namespace rl::test;

namespace {

constexpr int Rate = 48000;

// ---- scheduled starts ----

struct ScheduleCase {
    double startTime;
    size_t bufferFrames;
};

class ScheduledStart : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduledStart, BeginsOnTheExactSampleOfItsTime) {
    const auto [startTime, bufferFrames] = GetParam();
    Mixer mixer(Rate);
    mixer.play(constantClip(0.5f, 2000), {}, startTime);
    // 0.0107 s is 513.6 frames, rounded to 514: two frames into the second 512-frame buffer. 30000
    // frames reach past the latest start, which is 24000.
    const Recording r = pull(mixer, 30000, bufferFrames);
    EXPECT_EQ(r.firstSound(), static_cast<size_t>(std::llround(startTime * Rate)));
}

INSTANTIATE_TEST_SUITE_P(Times, ScheduledStart,
                         ::testing::Values(ScheduleCase{0.5, 512},         // mid-buffer
                                           ScheduleCase{0.5, 480},         // on a buffer edge
                                           ScheduleCase{0.0107, 512},      // in the second buffer
                                           ScheduleCase{0.25, 1},          // one-frame buffers
                                           ScheduleCase{1.0 / Rate, 64})); // the second frame

TEST(Mixer, StartsAtOnceWhenTheScheduledTimeHasPassed) {
    Mixer mixer(Rate);
    pull(mixer, 1000);
    mixer.play(constantClip(0.5f, 100), {}, 0.001); // frame 48, long gone
    // pull() records from its own first frame, so 0 here is the mixer's frame 1000.
    EXPECT_EQ(pull(mixer, 512).firstSound(), 0u);
}

TEST(Mixer, ClockCountsMixedFramesInSeconds) {
    Mixer mixer(Rate);
    pull(mixer, 24000, 500);
    EXPECT_EQ(mixer.framesMixed(), 24000u);
    EXPECT_DOUBLE_EQ(mixer.time(), 0.5);
}

// ---- pitch and rate ----

struct DurationCase {
    int clipRate;
    float pitch;
    double expectedFrames;
};

class PlaybackDuration : public ::testing::TestWithParam<DurationCase> {};

// Each output frame moves pitch * clipRate / Rate through the clip. At 24000 Hz and pitch 0.5 that
// is 0.25, so 4800 clip frames last 19200.
TEST_P(PlaybackDuration, ScalesWithPitchAndClipRate) {
    const auto [clipRate, pitch, expectedFrames] = GetParam();
    Mixer mixer(Rate);
    // The braces hold left gain, right gain, pitch and loop, in this order.
    const VoiceId id = mixer.play(constantClip(0.5f, 4800, clipRate), {1, 1, pitch, false});
    const Recording r = pull(mixer, 40000);
    EXPECT_NEAR(static_cast<double>(r.soundingFrames()), expectedFrames, 1.0);
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{id});
}

INSTANTIATE_TEST_SUITE_P(Rates, PlaybackDuration,
                         ::testing::Values(DurationCase{48000, 1.0f, 4800},
                                           DurationCase{48000, 0.3f, 4800 / 0.3},
                                           DurationCase{48000, 2.0f, 2400},
                                           DurationCase{24000, 1.0f, 9600},
                                           DurationCase{24000, 0.5f, 19200}));

TEST(Mixer, InterpolatesLinearlyBetweenFramesAndIntoSilenceAtTheEnd) {
    Mixer mixer(Rate);
    mixer.play(clipOf({0.0f, 1.0f}), {1, 1, 0.5f, false});
    const Recording r = pull(mixer, 6);
    // At half pitch the read position goes 0, 0.5, 1, 1.5, 2. At 1.5 there is no next frame, so
    // 1.0 is blended with silence and gives 0.5.
    const float expected[] = {0.0f, 0.5f, 1.0f, 0.5f, 0.0f, 0.0f};
    for (size_t f = 0; f < 6; ++f)
        EXPECT_FLOAT_EQ(r.left(f), expected[f]) << "frame " << f;
}

// The read position does not move, so a 10-frame clip fills 5000 frames and is not reported as
// finished.
TEST(Mixer, PitchZeroHoldsTheSound) {
    Mixer mixer(Rate);
    mixer.play(constantClip(0.5f, 10), {1, 1, 0.0f, false});
    EXPECT_EQ(pull(mixer, 5000).soundingFrames(), 5000u);
    EXPECT_TRUE(mixer.takeFinished().empty());
}

// ---- gains ----

struct GainCase {
    float left;
    float right;
    float master;
};

class Gains : public ::testing::TestWithParam<GainCase> {};

TEST_P(Gains, VoiceAndMasterVolumeScaleEachEar) {
    const auto [left, right, master] = GetParam();
    Mixer mixer(Rate);
    mixer.setMasterVolume(master);
    mixer.play(constantClip(0.5f, 48000), {left, right, 1.0f, true});
    const Recording r = pull(mixer, 1024);
    const size_t settled = Mixer::RampFrames + 1; // the master glides to its new level
    // For gains 1 and 0.25 with master 0.5, the ears settle at 0.25 and 0.0625.
    EXPECT_FLOAT_EQ(r.left(settled), 0.5f * left * master);
    EXPECT_FLOAT_EQ(r.right(settled), 0.5f * right * master);
}

INSTANTIATE_TEST_SUITE_P(Levels, Gains,
                         ::testing::Values(GainCase{1, 1, 1}, GainCase{0.5f, 0.5f, 1},
                                           GainCase{1, 0.25f, 0.5f}, GainCase{1, 1, 0}));

TEST(Mixer, GainChangesGlideInsteadOfJumping) {
    Mixer mixer(Rate);
    const VoiceId id = mixer.play(constantClip(1.0f, 48000), {1, 1, 1, true});
    // Gets the voice going at full level, so that the next buffer starts with the glide from 1 to
    // 0.
    pull(mixer, 512);
    mixer.update(id, {0, 0, 1, true});
    const Recording r = pull(mixer, 512);
    EXPECT_GT(r.left(0), 0.9f);
    // Half-way down the ramp the level is near 0.5; the bounds are loose, so they do not pin the
    // exact curve.
    EXPECT_LT(r.left(Mixer::RampFrames / 2), 0.6f);
    EXPECT_GT(r.left(Mixer::RampFrames / 2), 0.4f);
    EXPECT_EQ(r.left(Mixer::RampFrames), 0.0f);
}

TEST(Mixer, KeepsMonoInBothEarsAndStereoApart) {
    Mixer mixer(Rate);
    mixer.play(clipOf({0.2f, -0.4f, 0.2f, -0.4f}, 2), {});
    mixer.play(clipOf({0.1f, 0.1f}), {});
    const Recording r = pull(mixer, 1);
    // Left is 0.2 + 0.1 and right is -0.4 + 0.1: the mono clip goes to both ears at full level.
    EXPECT_FLOAT_EQ(r.left(0), 0.3f);
    EXPECT_FLOAT_EQ(r.right(0), -0.3f);
}

TEST(Mixer, ClampsTheSumToFullScale) {
    Mixer mixer(Rate);
    for (int i = 0; i < 4; ++i)
        mixer.play(clipOf({0.9f, -0.9f}, 2), {});
    const Recording r = pull(mixer, 1);
    // Four voices of 0.9 add up to 3.6, which is cut back to 1.0.
    EXPECT_EQ(r.left(0), 1.0f);
    EXPECT_EQ(r.right(0), -1.0f);
}

// ---- loop, stop, pause ----

TEST(Mixer, LoopingVoicePlaysOnAndAOneShotEnds) {
    Mixer mixer(Rate);
    const VoiceId looping = mixer.play(constantClip(0.25f, 100), {1, 1, 1, true});
    const VoiceId once = mixer.play(constantClip(0.25f, 100), {});
    const Recording r = pull(mixer, 10000);
    EXPECT_EQ(r.soundingFrames(), 10000u);
    EXPECT_FLOAT_EQ(r.left(5000), 0.25f);
    // The looping voice has gone round 100 times by now and must not be listed.
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{once});
    EXPECT_EQ(mixer.voiceCount(), 1u);
    mixer.stop(looping);
    // The fade-out has to be mixed before the voice counts as finished.
    pull(mixer, 512);
    // The other id is not listed again: taking the finished ids clears them.
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{looping});
}

TEST(Mixer, LoopWrapsToTheFirstFrame) {
    Mixer mixer(Rate);
    mixer.play(clipOf({0.1f, 0.2f, 0.3f}), {1, 1, 1, true});
    // Frame 3 is the clip's first sample again, with no silent or repeated frame at the seam.
    const Recording r = pull(mixer, 7);
    const float expected[] = {0.1f, 0.2f, 0.3f, 0.1f, 0.2f, 0.3f, 0.1f};
    for (size_t f = 0; f < 7; ++f)
        EXPECT_FLOAT_EQ(r.left(f), expected[f]);
}

TEST(Mixer, StopFadesOutWithinARampAndReportsTheVoice) {
    Mixer mixer(Rate);
    const VoiceId id = mixer.play(constantClip(0.5f, 48000), {});
    pull(mixer, 512);
    mixer.stop(id);
    const Recording r = pull(mixer, 512);
    EXPECT_GT(r.left(0), 0.0f);
    // Exactly the ramp's length: more would mean that the voice lingers, none that it was cut off
    // with a click.
    EXPECT_EQ(r.soundingFrames(), static_cast<size_t>(Mixer::RampFrames));
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{id});
}

TEST(Mixer, StoppingAScheduledVoiceBeforeItStartsKeepsItSilent) {
    Mixer mixer(Rate);
    const VoiceId id = mixer.play(constantClip(0.5f, 100), {}, 0.5);
    pull(mixer, 512);
    mixer.stop(id);
    // Frame 24000, where the clip was due, lies inside this pull.
    EXPECT_EQ(pull(mixer, 30000).soundingFrames(), 0u);
    // A voice that was never heard is still reported, so whoever keeps its id can let go of it.
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{id});
}

TEST(Mixer, PauseHoldsThePlaceAndResumeCarriesOn) {
    std::vector<float> ramp(2000);
    // Each frame has its own value and none is 0, so a sample tells the exact place in the clip,
    // and silence cannot come from the clip itself.
    for (size_t i = 0; i < ramp.size(); ++i)
        ramp[i] = static_cast<float>(i + 1) / 4000.0f;
    Mixer mixer(Rate);
    const VoiceId id = mixer.play(clipOf(ramp), {});
    pull(mixer, 100);
    mixer.setPaused(id, true);
    EXPECT_EQ(pull(mixer, 1000).soundingFrames(), 0u);
    mixer.setPaused(id, false);
    // Frames 0 to 99 were played before the pause, so frame 100 is next: 101 / 4000 = 0.02525.
    EXPECT_FLOAT_EQ(pull(mixer, 1).left(0), ramp[100]);
}

TEST(Mixer, StopAllEndsEveryVoice) {
    Mixer mixer(Rate);
    for (int i = 0; i < 3; ++i)
        mixer.play(constantClip(0.5f, 48000), {});
    pull(mixer, 64);
    mixer.stopAll();
    pull(mixer, 512);
    EXPECT_EQ(mixer.takeFinished().size(), 3u);
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(Mixer, RefusesVoicesBeyondItsRoomAndSaysSo) {
    Mixer mixer(Rate);
    for (size_t i = 0; i < Mixer::MaxVoices; ++i)
        mixer.play(constantClip(0.001f, 48000), {});
    // play() returns an id here too; the refusal shows up later, as that id in takeFinished().
    const VoiceId extra = mixer.play(constantClip(0.001f, 48000), {});
    pull(mixer, 1);
    EXPECT_EQ(mixer.voiceCount(), Mixer::MaxVoices);
    EXPECT_EQ(mixer.takeFinished(), std::vector<VoiceId>{extra});
}

// ---- bad input ----

struct BadClipCase {
    std::shared_ptr<AudioClip> clip;
    const char* error;
};

class UnplayableClip : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(UnplayableClip, IsRefusedWithALoggedReason) {
    CapturingSink log;
    Mixer mixer(Rate);
    // 0 stands for no voice. Unlike a voice that finds no room, a bad clip is refused at once and
    // gets no id to track.
    EXPECT_EQ(mixer.play(GetParam().clip, {}), 0u);
    EXPECT_TRUE(log.contains(LogLevel::Error, GetParam().error));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

// constantClip takes level, frames, rate and channels; a clip with no frames and one with a rate
// of 0 both count as empty.
INSTANTIATE_TEST_SUITE_P(
    Clips, UnplayableClip,
    ::testing::Values(BadClipCase{nullptr, "Mixer: no clip to play"},
                      BadClipCase{constantClip(0.5f, 10, Rate, 3),
                                  "Mixer: clip 'constant' has 3 channels; only mono and stereo "
                                  "play"},
                      BadClipCase{constantClip(0.5f, 0), "Mixer: clip 'constant' is empty"},
                      BadClipCase{constantClip(0.5f, 10, 0), "Mixer: clip 'constant' is empty"}));

TEST(Mixer, TreatsBrokenNumbersAsSilenceOrStillness) {
    Mixer mixer(Rate);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    // The NaN gain becomes 0 and silences the left ear alone; the right one keeps playing.
    mixer.play(constantClip(0.5f, 100), {nan, 1.0f, infinity, false});
    const Recording r = pull(mixer, 200);
    EXPECT_EQ(r.left(10), 0.0f);
    EXPECT_FLOAT_EQ(r.right(150), 0.5f); // pitch became 0: held, not run off the end
}

// ---- threads ----

TEST(Mixer, GameThreadCommandsReachAMixerPulledFromAnotherThread) {
    Mixer mixer(Rate);
    std::atomic<bool> running{true};
    std::thread device([&] {
        std::vector<float> buffer(256 * Mixer::Channels);
        while (running)
            mixer.mix(buffer.data(), 256);
    });
    constexpr int Shots = 200;
    for (int i = 0; i < Shots; ++i) {
        const VoiceId id = mixer.play(constantClip(0.1f, 64), {});
        // The clip is shorter than one device buffer, so its voice may have ended before this
        // arrives; an update for a voice that is gone has to do no harm.
        mixer.update(id, {0.5f, 0.5f, 2.0f, false});
    }
    // Must come before join(), or the device loop would not end. After join() this thread is the
    // one that mixes.
    running = false;
    device.join();
    pull(mixer, 1024); // whatever was still queued or playing
    // Holds whatever the timing: a shot refused for lack of room is reported as finished just like
    // one that played out.
    EXPECT_EQ(mixer.takeFinished().size(), static_cast<size_t>(Shots));
    EXPECT_EQ(mixer.voiceCount(), 0u);
}

} // namespace
