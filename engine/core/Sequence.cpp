/*
 * Drives a chain of nested coroutines through its root, whose leaf names the innermost suspended
 * one. A tick tests that leaf's wake and resumes it directly. Awaiting a sequence moves the leaf
 * down and finishing moves it back up, with control passing across within the same tick.
 */
#include "engine/core/Sequence.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"

namespace rl {

void Sequence::promise_type::suspendOn(Wake w) {
    wake = std::move(w);
    // The frame stamp makes even wait(0) last until a later frame.
    wake.when.suspendedFrame = sequenceClock().frameCount;
    root->leaf = this;
}

void Sequence::promise_type::unhandled_exception() {
    try {
        // Rethrown only to learn its type. The sequence then ends normally, so one awaiting it
        // carries on.
        throw;
    } catch (const std::exception& e) {
        Log::error(std::string("A sequence stopped on an exception: ") + e.what());
    } catch (...) {
        Log::error("A sequence stopped on an unknown exception");
    }
}

std::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.parent) {
        // Must precede the parent's resumption, or the next tick would resume a finished child.
        p.root->leaf = p.parent;
        return Handle::from_promise(*p.parent);
    }
    return std::noop_coroutine();
}

Sequence& Sequence::operator=(Sequence&& other) noexcept {
    if (this != &other) {
        reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Sequence::reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
}

bool Sequence::tick(const Clock& clock) {
    if (done()) return false;
    promise_type* leaf = handle_.promise().leaf;
    if (!leaf->wake.ready(clock)) return true;
    Handle::from_promise(*leaf).resume();
    return !done();
}

void Sequence::resume() {
    if (done()) return;
    Handle::from_promise(*handle_.promise().leaf).resume();
}

std::coroutine_handle<> Sequence::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    child.parent = &parent.promise();
    // Taken from the parent's root, so at any depth the topmost sequence tracks the leaf.
    child.root = parent.promise().root;
    child.root->leaf = &child;
    return handle_;
}

WaitAwaiter wait(float seconds) {
    Sequence::Wake w;
    w.when.kind = Sequence::Wake::Kind::ScaledTime;
    // At time 10, wait(1.75f) ends once the clock reaches 11.75.
    w.when.at = sequenceClock().time + seconds;
    return {std::move(w)};
}

WaitAwaiter waitRealtime(float seconds) {
    Sequence::Wake w;
    w.when.kind = Sequence::Wake::Kind::RealTime;
    w.when.at = sequenceClock().unscaledTime + seconds;
    return {std::move(w)};
}

WaitAwaiter nextFrame() {
    return {Sequence::Wake{}};
}

WaitAwaiter waitUntil(std::function<bool()> condition) {
    Sequence::Wake w;
    w.when.kind = Sequence::Wake::Kind::Until;
    w.until = std::move(condition);
    return {std::move(w)};
}

} // namespace rl
