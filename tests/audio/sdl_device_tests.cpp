/*
 * Opens and closes SdlAudioDevice on SDL's dummy driver, so no sound hardware is needed, and
 * checks that a bad driver name is reported by open() and in the log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

using namespace rl;

namespace {

TEST(SdlAudioDevice, OpensTheDummyDriverAndTellsTheMixerItsRate) {
    SdlAudioDevice device({44100, 256, "dummy"});
    Mixer mixer;
    ASSERT_TRUE(device.open(mixer));
    EXPECT_TRUE(device.isOpen());
    EXPECT_GT(device.sampleRate(), 0);
    // Compared with the device, not with the 44100 asked for, because the rate obtained may
    // differ.
    EXPECT_EQ(mixer.sampleRate(), device.sampleRate());
    EXPECT_GT(device.bufferFrames(), 0);
    device.close();
    EXPECT_FALSE(device.isOpen());
}

TEST(SdlAudioDevice, AnUnknownDriverFailsWithALoggedError) {
    CapturingSink log;
    SdlAudioDevice device({48000, 512, "no-such-driver"});
    Mixer mixer;
    EXPECT_FALSE(device.open(mixer));
    EXPECT_FALSE(device.isOpen());
    // Matches just the prefix; the rest of the message is free to vary.
    EXPECT_TRUE(std::any_of(log.lines.begin(), log.lines.end(), [](const auto& line) {
        return line.first == LogLevel::Error && line.second.starts_with("SdlAudioDevice: ");
    }));
}

} // namespace
