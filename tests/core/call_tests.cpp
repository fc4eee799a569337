/*
 * Checks calls made by name: delayed, repeating, cancelled and immediate. A small component
 * exposes its operations when it is created, and the tests schedule them and then step the world
 * frame by frame to see when its counters move. Expected times are counted in frames of 1/60
 * second, so a delay of 2 seconds falls due on frame 120.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

class Caller : public Component {
public:
    int detections = 0;
    int ticks = 0;
    // Names are registered on creation, so they can be invoked as soon as addComponent returns.
    void onCreate() override {
        expose("FireDetection", [this] { ++detections; });
        expose("Tick", [this] { ++ticks; });
        expose("Answer", [] { return 42; });
    }
};

struct CallTest : ::testing::Test {
    World world;
    GameObject* object = world.createObject("Caller");
    Caller* caller = object->addComponent<Caller>();
};

TEST_F(CallTest, DelayedCallRunsOnceAfterItsDelay) {
    caller->invoke("FireDetection", 2.0f);
    EXPECT_TRUE(caller->isInvoking("FireDetection"));
    // One frame short of the 120 that make 2 seconds, so a call that comes early is caught as well
    // as one that comes late.
    world.runFrames(119);
    EXPECT_EQ(caller->detections, 0);
    world.runFrames(1);
    EXPECT_EQ(caller->detections, 1);
    world.runFrames(200);
    EXPECT_EQ(caller->detections, 1);
    EXPECT_FALSE(caller->isInvoking("FireDetection"));
}

TEST_F(CallTest, DelayedCallsRunOnGameTime) {
    // At half speed 120 frames of 1/60 add up to one second of game time, so a delay of 1 takes
    // twice as many frames.
    world.clock.timeScale = 0.5f;
    caller->invoke("FireDetection", 1.0f);
    world.runFrames(119);
    EXPECT_EQ(caller->detections, 0);
    world.runFrames(1);
    EXPECT_EQ(caller->detections, 1);
}

TEST_F(CallTest, RepeatingCallRunsAtItsRateUntilCancelled) {
    caller->invokeRepeating("Tick", 0.5f, 0.25f);
    world.runFrames(60); // calls at 0.5 and 0.75, 1.0
    EXPECT_EQ(caller->ticks, 3);
    caller->cancelInvoke("Tick");
    // Two more seconds would bring 8 further ticks at this rate if the cancel had not held.
    world.runFrames(120);
    EXPECT_EQ(caller->ticks, 3);
}

TEST_F(CallTest, CancelByNameLeavesOtherCalls) {
    caller->invoke("FireDetection", 0.5f);
    caller->invokeRepeating("Tick", 0.1f, 0.1f);
    caller->cancelInvoke("Tick");
    world.runFrames(60);
    // Cancelled before its first tick was due, so the count is zero and not merely halted.
    EXPECT_EQ(caller->ticks, 0);
    EXPECT_EQ(caller->detections, 1);
}

TEST_F(CallTest, CallsToADestroyedComponentAreDropped) {
    caller->invoke("FireDetection", 0.5f);
    // The call is still pending when its component goes; it would fall due at frame 30, well
    // inside the run.
    world.destroy(object);
    world.runFrames(60); // nothing may touch the freed component
    EXPECT_EQ(world.findObjectOfType<Caller>(), nullptr);
}

TEST_F(CallTest, UnknownOperationIsLoggedNotScheduled) {
    // Must exist before the call, since it captures the warning as it is logged.
    CapturingSink sink;
    caller->invoke("Nope", 0.1f);
    EXPECT_FALSE(caller->isInvoking("Nope"));
    EXPECT_TRUE(
        sink.contains(LogLevel::Warning, "Caller cannot invoke \"Nope\": no such operation"));
}

TEST_F(CallTest, CallReturnsTheOperationsValue) {
    Value result;
    // The return value says whether the operation was found; its result comes back through the
    // pointer.
    ASSERT_TRUE(caller->call("Answer", {}, &result));
    EXPECT_EQ(result.asInt(), 42);
    EXPECT_EQ(caller->typeName(), "Caller");
}

} // namespace
