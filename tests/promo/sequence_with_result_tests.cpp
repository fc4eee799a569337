// SequenceWithResult: the waiter gets the last value yielded, and is not left waiting when the
// nested sequence is stopped.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "promo/SequenceWithResult.h"

namespace rl {
namespace {

class Runner : public Component {
public:
    bool release = false;
    std::optional<int> seen;

    // Yields 1, then waits for the flag before yielding 2, which leaves a gap in which the test
    // can stop the sequence.
    Sequence yieldTwice(SequenceWithResult<int>::Yield yield) {
        yield(1);
        co_await waitUntil([this] { return release; });
        yield(2);
    }
    // Starts the nested sequence on this component under the name "nested", the name the test
    // later stops it by. The result is read only after the wait ends, so seen stays empty until
    // then.
    Sequence waitFor() {
        SequenceWithResult<int> nested(*this, "nested",
                                       [this](auto yield) { return yieldTwice(std::move(yield)); });
        co_await nested.wait();
        seen = nested.result();
    }
};

TEST(SequenceWithResultTest, TheWaiterReadsTheLastValueAndAStoppedSequenceEndsTheWait) {
    for (bool stop : {false, true}) {
        SCOPED_TRACE(stop);
        World world;
        auto* runner = world.createObject("Runner")->addComponent<Runner>();
        runner->startSequence("waiter", runner->waitFor());
        world.runFrames(3);
        EXPECT_FALSE(runner->seen) << "still waiting for the nested sequence";
        if (stop)
            runner->stopSequence("nested");
        else
            runner->release = true;
        world.runFrames(3);
        ASSERT_TRUE(runner->seen);
        // Stopped in the gap, the sequence has yielded only 1. Released, it goes on to 2, which
        // replaces the 1.
        EXPECT_EQ(*runner->seen, stop ? 1 : 2);
    }
}

} // namespace
} // namespace rl
