// The window's sound card opened on a worker thread: nothing waits for it, and whatever it
// comes to, the mixer ends up pulled by exactly one device.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "app/BackgroundAudioOpen.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

using namespace rl;

namespace {

// Opens (or refuses) only when the test lets it; counts what is asked of it.
class GatedDevice : public AudioDevice {
public:
    explicit GatedDevice(bool opens) : opens_(opens) {}
    bool open(Mixer&) override {
        // Blocks the thread that calls open() until letOpen() has run, so the test decides when
        // the opening ends. Once released the gate stays open, and any later wait returns at once.
        gate_.wait();
        open_ = opens_;
        return opens_;
    }
    void close() override {
        open_ = false;
        ++closes;
    }
    bool isOpen() const override { return open_; }
    void pump() override { ++pumps; }

    // Call it once per device: a second set_value() on the same promise throws std::future_error.
    void letOpen() { release_.set_value(); }

    int pumps = 0, closes = 0;

private:
    bool opens_;
    bool open_ = false;
    std::promise<void> release_;
    // Declared after release_ because its initializer takes the future from it, and members are
    // initialized in the order they are declared.
    std::shared_future<void> gate_ = release_.get_future().share();
};

struct Opening {
    explicit Opening(bool opens) {
        auto owned = std::make_unique<GatedDevice>(opens);
        // Taken before the move below: the wrapper owns the device from then on, and this pointer
        // is good only while the wrapper keeps it alive.
        device = owned.get();
        wrapper = std::make_unique<BackgroundAudioOpen>(std::move(owned));
    }
    // Declared before the wrapper so that it is destroyed after it, since open() hands the wrapper
    // a reference to this mixer.
    Mixer mixer;
    GatedDevice* device = nullptr;
    std::unique_ptr<BackgroundAudioOpen> wrapper;
};

TEST(BackgroundAudioOpen, OpenReturnsAtOnceAndTheDeviceIsPumpedOnlyOnceItIsOpen) {
    Opening o(true);
    EXPECT_TRUE(o.wrapper->open(o.mixer)); // the gate is still shut: the worker waits
    EXPECT_TRUE(o.wrapper->isOpen());
    o.wrapper->pump();
    EXPECT_EQ(o.device->pumps, 0);
    o.device->letOpen();
    // Waits for the worker's answer. Without it the next pump might come before the device is
    // open, and the count of 1 would depend on timing.
    EXPECT_TRUE(o.wrapper->finishOpening());
    o.wrapper->pump();
    EXPECT_EQ(o.device->pumps, 1);
    o.wrapper->close();
    EXPECT_EQ(o.device->closes, 1);
    EXPECT_FALSE(o.wrapper->isOpen());
}

TEST(BackgroundAudioOpen, AFailedDeviceLeavesARealTimeClockAndSaysSo) {
    CapturingSink log;
    Opening o(false);
    o.wrapper->open(o.mixer);
    o.device->letOpen();
    EXPECT_FALSE(o.wrapper->finishOpening());
    EXPECT_TRUE(log.contains(LogLevel::Warning, "audio: no audio device, playing silently"));
    o.wrapper->pump(); // the stand-in starts its clock
    // Real time has to pass between the two pumps, or the mixer's clock would have nothing to
    // advance by.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    o.wrapper->pump();
    EXPECT_GT(o.mixer.time(), 0.0);
    EXPECT_EQ(o.device->pumps, 0);
}

TEST(BackgroundAudioOpen, ClosingWhileTheDeviceOpensWaitsAndClosesIt) {
    Opening o(true);
    o.wrapper->open(o.mixer);
    // A second thread must open the gate, because this one goes straight into close(), which is
    // expected to wait for the opening to end.
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        o.device->letOpen();
    });
    o.wrapper->close();
    later.join();
    EXPECT_EQ(o.device->closes, 1);
    EXPECT_FALSE(o.device->isOpen());
}

TEST(BackgroundAudioOpen, SdlsDummyDriverOpensOnTheWorkerAndTellsTheMixerItsRate) {
    auto owned = std::make_unique<SdlAudioDevice>(SdlAudioDevice::Options{44100, 256, "dummy"});
    // Bound before the move, so the test can still read the device's state and sample rate through
    // the wrapper's copy of the pointer.
    const SdlAudioDevice& sdl = *owned;
    Mixer mixer;
    BackgroundAudioOpen wrapper(std::move(owned));
    wrapper.open(mixer);
    ASSERT_TRUE(wrapper.finishOpening());
    EXPECT_TRUE(sdl.isOpen());
    EXPECT_EQ(mixer.sampleRate(), sdl.sampleRate());
    wrapper.close();
    EXPECT_FALSE(sdl.isOpen());
}

} // namespace
