#pragma once
// Timed behaviour as C++20 coroutines. A component starts a Sequence by name and the engine
// resumes it each frame once what it awaits is ready:
//
//     Sequence Reload() {
//         co_await wait(1.75f);          // game time: stretches at time scale < 1, stalls at 0
//         co_await waitRealtime(0.5f);   // real time
//         co_await nextFrame();
//         co_await waitUntil([this] { return ready; });
//         co_await OtherSequence();      // nested: runs to its end first
//     }
//
// Every await lasts at least until the next frame. After each co_await, re-check any Ref you
// use: the world may have changed meanwhile.
#include <coroutine>
#include <functional>
#include <utility>

#include "engine/core/Clock.h"

namespace rl {

// The clock sequences measure waits against (the running World's).
const Clock& sequenceClock();

class Sequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a waiting sequence awaits. All but a waitUntil's condition lies in `when`, which can
    // be copied out and tested without reaching into the sequence.
    struct Wake {
        enum class Kind { Frame, ScaledTime, RealTime, Until };
        struct When {
            Kind kind = Kind::Frame;
            double at = 0.0;
            uint64_t suspendedFrame = 0;
            // Whether the wait may be over; for Until, whether the condition is worth asking.
            // Waits end at the first frame whose time has reached the target; the tolerance
            // absorbs the rounding of summed frame times.
            bool mayEnd(const Clock& clock) const {
                constexpr double TimeTolerance = 1e-6;
                if (clock.frameCount <= suspendedFrame) return false;
                switch (kind) {
                case Kind::ScaledTime:
                    return clock.time + TimeTolerance >= at;
                case Kind::RealTime:
                    return clock.unscaledTime + TimeTolerance >= at;
                case Kind::Frame:
                case Kind::Until:
                    break;
                }
                return true;
            }
        };
        When when;
        std::function<bool()> until;
        bool ready(const Clock& clock) const {
            return when.mayEnd(clock) && (when.kind != Kind::Until || !until || until());
        }
    };

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type* parent = nullptr; // the sequence awaiting this one
        promise_type* root = this;      // the top of the chain
        promise_type* leaf = this;      // in the root: the innermost suspended sequence
        Wake wake;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        void suspendOn(Wake w);
    };

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Sequence& operator=(Sequence&& other) noexcept;
    ~Sequence() { reset(); }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;

    bool valid() const { return bool(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // When what it now awaits may end; an unfinished one that never ran may go on at once, and a
    // finished one reads as ready too (its tick does nothing).
    Wake::When awaited() const { return done() ? Wake::When{} : handle_.promise().leaf->wake.when; }
    // Runs the innermost waiting sequence if what it awaits is ready; true while unfinished.
    bool tick(const Clock& clock);
    // Runs from the start (or the current wait) regardless of readiness.
    void resume();
    void reset();

    // Awaiting a sequence runs it as a nested step.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Awaitable that suspends the awaiting sequence until its wake condition holds.
struct WaitAwaiter {
    Sequence::Wake wake;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) { h.promise().suspendOn(std::move(wake)); }
    void await_resume() const noexcept {}
};

WaitAwaiter wait(float seconds);         // scaled game time
WaitAwaiter waitRealtime(float seconds); // unscaled time
WaitAwaiter nextFrame();
WaitAwaiter waitUntil(std::function<bool()> condition);

} // namespace rl
