/*
 * Checks how NullAudioDevice decides how much to mix: from an injected clock when in real time, or
 * from advance() when manual. The clocks here are plain variables that lambdas read by reference,
 * so no test has to wait.
 */
#include <gtest/gtest.h>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using namespace rl;
using namespace rl::test;

namespace {

TEST(NullAudioDevice, RealTimeClockKeepsPaceWithTheWallClock) {
    // Starts away from zero to show that time counts from open(), not from the clock's own origin.
    double now = 100.0;
    NullAudioDevice device({NullAudioDevice::Clocking::RealTime, 44100, [&] { return now; }});
    Mixer mixer;
    ASSERT_TRUE(device.open(mixer));
    EXPECT_EQ(mixer.sampleRate(), 44100);
    device.pump();
    EXPECT_EQ(mixer.framesMixed(), 0u);
    now += 0.5;
    device.pump();
    EXPECT_EQ(mixer.framesMixed(), 22050u);
    now += 2.0; // a long stall is caught up in full
    device.pump();
    // 22050 + 88200 = 110250 frames, which is 2.5 s at 44100.
    EXPECT_DOUBLE_EQ(mixer.time(), 2.5);
}

TEST(NullAudioDevice, ManualClockMovesOnlyWhenAdvanced) {
    double now = 0.0;
    NullAudioDevice::Options options = NullAudioDevice::manual();
    options.now = [&] { return now; };
    NullAudioDevice device(options);
    Mixer mixer;
    device.open(mixer);
    mixer.play(constantClip(0.5f, 1000), {});
    now = 10.0;
    device.pump();
    EXPECT_EQ(mixer.framesMixed(), 0u);
    device.advance(300);
    EXPECT_EQ(mixer.framesMixed(), 300u);
    ASSERT_EQ(device.output().size(), 600u);
    // Two floats per frame: 599 is the right ear of frame 299, the last one.
    EXPECT_FLOAT_EQ(device.output()[599], 0.5f);
}

TEST(NullAudioDevice, AdvancingBeforeOpenIsALoggedNoOp) {
    CapturingSink log;
    NullAudioDevice device(NullAudioDevice::manual());
    device.advance(100);
    EXPECT_TRUE(log.contains(LogLevel::Error, "NullAudioDevice: advance before open"));
    EXPECT_FALSE(device.isOpen());
}

} // namespace
