/*
 * Checks coroutine sequences: when they start, on which frame they resume and what ends them.
 * Starting one runs it at once up to its first wait, and later frames resume it when that wait is
 * over. A sequence belongs to the component that started it, so stopping it by name, deactivating
 * the object or its parent, or destroying the object ends it for good. One long test runs the same
 * coroutines through a component and by hand, and compares their traces entry by entry.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace rl;

namespace {

// Records how far its sequences got.
class Timer : public Component {
public:
    bool finished = false;
    int steps = 0;
    // The exact frame of the resume, so a test can catch a wait that ends a frame early or late.
    uint64_t finishedFrame = 0;

    Sequence waitThenFinish(float seconds) {
        co_await wait(seconds);
        finished = true;
        finishedFrame = world().clock.frameCount;
    }
    Sequence countFrames() {
        for (;;) {
            // Counts once at the start and once per resumed frame, so ten frames after a start the
            // count is 11.
            ++steps;
            co_await nextFrame();
        }
    }
    Sequence inner(int& trace) {
        // Milestones append a decimal digit, so the order of events can be read off the number.
        // The suspended coroutine keeps a reference to trace, so the caller's variable must
        // outlive the sequence.
        trace = trace * 10 + 1;
        co_await wait(0.5f);
        trace = trace * 10 + 2;
    }
    Sequence outer(int& trace) {
        co_await inner(trace);
        trace = trace * 10 + 3;
        co_await inner(trace);
        trace = trace * 10 + 4;
    }
    // Like a soldier's behaviour: each frame it ends every sequence and starts itself afresh.
    Sequence restartsEachFrame() {
        ++steps;
        co_await nextFrame();
        // This ends the calling sequence too, but the body runs on to its next suspension or its
        // end, so the start below still happens.
        stopAllSequences();
        // The new instance runs to its own nextFrame inside this call, adding one step, before the
        // old one finishes.
        startSequence("restart", restartsEachFrame());
    }
    Sequence stopsItself() {
        ++steps;
        // The stop does not cut the body short at this line; it keeps the sequence from being
        // resumed after the co_await below.
        stopSequence("self");
        co_await nextFrame();
        ++steps; // never reached
    }
};

struct SequenceTest : ::testing::Test {
    // Members are initialised in this order: the object needs the world, and the timer needs the
    // object.
    World world;
    GameObject* object = world.createObject("Timer");
    Timer* timer = object->addComponent<Timer>();
};

TEST_F(SequenceTest, ScaledWaitStretchesWithTimeScale) {
    world.clock.timeScale = 0.3f;
    timer->startSequence("wait", timer->waitThenFinish(3.0f));
    // A frame adds 0.3 / 60 = 0.005 s of scaled time, so 599 frames reach 2.995 s and the 600th
    // completes the 3 s.
    world.runFrames(599);
    EXPECT_FALSE(timer->finished) << "3 s at scale 0.3 needs 10 s of real frames";
    world.runFrames(1);
    EXPECT_TRUE(timer->finished);
    EXPECT_EQ(timer->finishedFrame, 600u);
}

TEST_F(SequenceTest, ScaledWaitNeverEndsAtTimeScaleZero) {
    world.clock.timeScale = 0.0f;
    timer->startSequence("wait", timer->waitThenFinish(0.1f));
    // At scale 1 this wait would be over in about six frames, so a thousand leave no doubt that it
    // is stuck.
    world.runFrames(1000);
    EXPECT_FALSE(timer->finished);
    EXPECT_TRUE(timer->isSequenceRunning("wait"));
}

TEST_F(SequenceTest, RealtimeWaitIgnoresTimeScale) {
    struct Real : Component {
        bool done = false;
        Sequence run() {
            co_await waitRealtime(1.0f);
            done = true;
        }
    };
    auto* real = object->addComponent<Real>();
    world.clock.timeScale = 0.0f;
    real->startSequence(real->run());
    // 59 frames are about 0.983 s of real time; the 60th reaches the second although scaled time
    // stands still.
    world.runFrames(59);
    EXPECT_FALSE(real->done);
    world.runFrames(1);
    EXPECT_TRUE(real->done);
}

TEST_F(SequenceTest, StopByNameEndsOnlyThatSequence) {
    timer->startSequence("counter", timer->countFrames());
    timer->startSequence("wait", timer->waitThenFinish(1.0f));
    world.runFrames(10);
    timer->stopSequence("counter");
    const int stepsAtStop = timer->steps;
    // Together with the ten frames before, this is 70 frames, enough for the one-second wait that
    // was not stopped.
    world.runFrames(60);
    EXPECT_EQ(timer->steps, stepsAtStop);
    EXPECT_FALSE(timer->isSequenceRunning("counter"));
    EXPECT_TRUE(timer->finished);
}

TEST_F(SequenceTest, RestartingSequencesOverAndOverKeepsOneRunning) {
    for (int i = 0; i < 1000; ++i) { // within one frame, from outside
        timer->stopAllSequences();
        timer->startSequence("counter", timer->countFrames());
    }
    EXPECT_EQ(timer->steps, 1000) << "each start runs to its first wait";
    // The step count alone could not show a leftover; this and the five frames below do, as two
    // live counters would add ten steps instead of five.
    EXPECT_EQ(timer->runningSequenceCount(), 1);
    world.runFrames(5);
    EXPECT_EQ(timer->steps, 1005);

    timer->stopAllSequences();
    timer->steps = 0;
    timer->startSequence("restart", timer->restartsEachFrame()); // from inside, every frame
    world.runFrames(10);
    // One step from the start and one from each of the ten frames. If a replacement were also
    // resumed in the frame that started it, the count would run ahead.
    EXPECT_EQ(timer->steps, 11);
    EXPECT_EQ(timer->runningSequenceCount(), 1);
}

TEST_F(SequenceTest, SequenceMayStopItself) {
    timer->startSequence("self", timer->stopsItself());
    world.runFrames(5);
    EXPECT_EQ(timer->steps, 1);
    EXPECT_EQ(timer->runningSequenceCount(), 0);
}

TEST_F(SequenceTest, DeactivatingTheObjectEndsItsSequences) {
    timer->startSequence("counter", timer->countFrames());
    timer->startSequence("wait", timer->waitThenFinish(0.5f));
    world.runFrames(5);
    // Off and on again with no frame between, so the sequences must end at the deactivation itself
    // rather than pause until the object is active again.
    object->setActive(false);
    object->setActive(true);
    const int steps = timer->steps;
    // The 65 frames in total go well past the 30 that the half-second wait needs, so finished
    // would be set had it survived.
    world.runFrames(60);
    EXPECT_EQ(timer->steps, steps);
    EXPECT_FALSE(timer->finished);
    EXPECT_EQ(timer->runningSequenceCount(), 0);
}

TEST_F(SequenceTest, DeactivatingAParentEndsAChildsSequences) {
    GameObject* parent = world.createObject("Parent");
    object->transform().setParent(&parent->transform());
    timer->startSequence("wait", timer->waitThenFinish(0.5f));
    // The timer's own object is not switched here; the effect has to come down from the parent.
    parent->setActive(false);
    parent->setActive(true);
    world.runFrames(60);
    EXPECT_FALSE(timer->finished);
}

TEST_F(SequenceTest, NestedSequenceIsWaitedFor) {
    int trace = 0;
    timer->startSequence("outer", timer->outer(trace));
    EXPECT_EQ(trace, 1) << "a started sequence runs at once up to its first wait";
    world.runFrames(30);
    // The half second is over at frame 30, and one frame then does three things: inner ends (12),
    // outer goes on (123) and the second inner starts (1231).
    EXPECT_EQ(trace, 1231);
    world.runFrames(29);
    EXPECT_EQ(trace, 1231);
    world.runFrames(1);
    // The second wait ends 30 frames after the first: inner appends 2 (12312) and outer appends 4
    // in the same frame.
    EXPECT_EQ(trace, 123124) << "the outer sequence goes on in the frame the nested one ends";
    EXPECT_EQ(timer->runningSequenceCount(), 0);
}

TEST_F(SequenceTest, StoppingTheOuterSequenceEndsTheNestedOne) {
    int trace = 0;
    timer->startSequence("outer", timer->outer(trace));
    timer->stopSequence("outer");
    // Two seconds, while both nested waits together take one; an orphaned inner would have
    // appended its 2 by now.
    world.runFrames(120);
    EXPECT_EQ(trace, 1);
}

TEST_F(SequenceTest, WaitUntilResumesWhenTheConditionHolds) {
    bool gate = false, passed = false;
    struct Gate : Component {
        Sequence run(bool& g, bool& p) {
            // The flag is captured by reference because the condition is asked again on later
            // frames; a copy would stay false.
            co_await waitUntil([&g] { return g; });
            p = true;
        }
    };
    auto* gateComponent = object->addComponent<Gate>();
    gateComponent->startSequence(gateComponent->run(gate, passed));
    world.runFrames(10);
    EXPECT_FALSE(passed);
    gate = true;
    // The flag changed between frames, so the next one is the first that can notice it.
    world.runFrames(1);
    EXPECT_TRUE(passed);
}

TEST_F(SequenceTest, DestroyedComponentsSequencesEnd) {
    timer->startSequence("counter", timer->countFrames());
    world.runFrames(3);
    world.destroy(object);
    world.runFrames(3); // must not resume a freed frame (the sanitizer build watches this)
    EXPECT_EQ(world.findObjectOfType<Timer>(), nullptr);
}

TEST_F(SequenceTest, InactiveObjectCannotStartSequences) {
    object->setActive(false);
    timer->startSequence("wait", timer->waitThenFinish(0.1f));
    // The start is refused rather than postponed: nothing is kept to run on a later activation.
    EXPECT_EQ(timer->runningSequenceCount(), 0);
}

// The frame's pass reads a copy of what each sequence awaits and passes over the ones still
// waiting; some end on the way. The same sequences, held bare and ticked by hand after every frame
// against the world's clock (which does not change after the pass), resume on exactly the same
// frames.
TEST_F(SequenceTest, WaitingSequencesResumeOnTheFramesTheirWaitsEnd) {
    using Trace = std::vector<std::string>;
    struct Waits : Component {
        // The name and the wait maker are taken by value, so the coroutine's frame holds its own
        // copies across the waits. The trace is only referenced and must outlive the sequence.
        Sequence run(std::string name, std::function<WaitAwaiter(int)> next, Trace& trace) {
            for (int i = 0;; ++i) {
                trace.push_back(name + "@" + std::to_string(world().clock.frameCount));
                co_await next(i);
            }
        }
        Sequence brief(float seconds, Trace& trace) {
            co_await wait(seconds);
            trace.push_back("brief@" + std::to_string(world().clock.frameCount));
        }
        Sequence nested(Trace& trace) {
            for (;;) {
                // Two waits on different clocks inside the nested sequence, then one in the outer,
                // so the innermost wait keeps changing kind and depth.
                co_await run2(trace);
                co_await nextFrame();
            }
        }
        Sequence run2(Trace& trace) {
            trace.push_back("nested@" + std::to_string(world().clock.frameCount));
            co_await wait(0.1f);
            co_await waitRealtime(0.05f);
        }
    };
    // Raised before each step, so the condition on it holds every fourth frame. It holds already
    // at 0, so waitUntil has to suspend even when its condition is true; otherwise run would loop
    // without end.
    int gate = 0;
    // The argument varies the lengths: scaled waits cycle through 0 to 0.3 s in steps of 0.05, so
    // a zero wait is covered too, and real ones through 0.03 to 0.15 s.
    const std::function<WaitAwaiter(int)> kinds[] = {
        [](int i) { return wait(0.05f * static_cast<float>(i % 7)); },
        [](int i) { return waitRealtime(0.03f * static_cast<float>(i % 5 + 1)); },
        [](int) { return nextFrame(); },
        [&gate](int) { return waitUntil([&gate] { return gate % 4 == 0; }); },
    };
    const char* names[] = {"scaled", "real", "frame", "until"};

    auto* driven = object->addComponent<Waits>();
    auto* bare = world.createObject("Bare")->addComponent<Waits>();
    Trace drivenTrace, bareTrace;
    // Filled in the order the driven ones are started, because the traces are compared entry by
    // entry and sequences resuming in one frame write in that order.
    std::vector<Sequence> held;
    for (const float seconds : {0.1f, 0.7f, 1.5f}) { // ending among the others, which move up
        driven->startSequence("brief", driven->brief(seconds, drivenTrace));
        held.push_back(bare->brief(seconds, bareTrace));
    }
    for (size_t k = 0; k < std::size(kinds); ++k) {
        driven->startSequence(names[k], driven->run(names[k], kinds[k], drivenTrace));
        held.push_back(bare->run(names[k], kinds[k], bareTrace));
    }
    driven->startSequence("nested", driven->nested(drivenTrace));
    held.push_back(bare->nested(bareTrace));
    for (Sequence& s : held)
        s.resume(); // as a start runs it up to its first wait
    for (int frame = 0; frame < 240; ++frame) {
        // Sixty frames at full speed, then thirty at a quarter. Over the 240 frames scaled waits
        // see 3.25 s while real ones see 4 s, so mixing up the clocks would shift the resumes.
        world.clock.timeScale = frame % 90 < 60 ? 1.0f : 0.25f; // scaled and real time part
        ++gate;
        world.step(1.0f / 60.0f);
        for (Sequence& s : held)
            s.tick(world.clock);
    }
    EXPECT_EQ(drivenTrace, bareTrace); // both in the order the sequences started
    for (const std::string name : {"scaled", "real", "frame", "until", "nested"}) {
        const auto resumes =
            std::count_if(drivenTrace.begin(), drivenTrace.end(),
                          [&](const std::string& t) { return t.starts_with(name + "@"); });
        // Two traces that both stopped early would be equal as well; this makes sure that the
        // kinds kept resuming.
        EXPECT_GT(resumes, 10) << name;
    }
}

// What one sequence's step does to the others of its component is seen at once: one it stops
// while that one waits never runs again, and one it starts waits for the next frame.
TEST_F(SequenceTest, AStepStoppingAndStartingOthersOfItsComponent) {
    struct Juggler : Component {
        std::vector<std::string> log;
        Sequence sleeper() {
            co_await wait(0.1f);
            log.push_back("sleeper woke");
        }
        Sequence late(uint64_t startedOn) {
            log.push_back("late started");
            co_await nextFrame();
            // The second entry tells whether nextFrame really waited: a resume in the frame of the
            // start finds the same frameCount.
            log.push_back(world().clock.frameCount > startedOn ? "late next frame"
                                                               : "late same frame");
        }
        Sequence boss() {
            co_await wait(0.05f);
            // The sleeper has about half of its 0.1 s left here, so it is stopped in the middle of
            // its wait.
            stopSequence("sleeper");
            // Runs late up to its nextFrame within this call, while boss itself is still being
            // stepped.
            startSequence("late", late(world().clock.frameCount));
        }
    };
    auto* juggler = object->addComponent<Juggler>();
    juggler->startSequence("boss", juggler->boss());
    juggler->startSequence("sleeper", juggler->sleeper());
    world.runFrames(30);
    // Thirty frames are half a second, enough for the sleeper to have logged its line if the stop
    // had failed.
    EXPECT_EQ(juggler->log, (std::vector<std::string>{"late started", "late next frame"}));
    EXPECT_EQ(juggler->runningSequenceCount(), 0);
}

} // namespace
