#pragma once
// Runs a nested sequence on a component and keeps the last value it yields, so the sequence
// that started it can wait for it and then read what came out:
//
//     SequenceWithResult<bool> icon(*this, "downloadImage",
//                                   [this](auto yield) { return downloadImage(n, yield); });
//     co_await icon.wait();
//     if (!icon.result()) ...
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace rl {

template <class T> class SequenceWithResult {
public:
    using Yield = std::function<void(T)>;

    SequenceWithResult(Component& owner, std::string name, std::function<Sequence(Yield)> body)
        : state_(std::make_shared<State>()) {
        auto state = state_;
        owner.startSequence(
            std::move(name),
            run(body([state](T value) { state->result = std::move(value); }), state));
    }

    bool done() const { return state_->done; }
    const T& result() const { return state_->result; }
    // Ends when the nested sequence has, also when it was stopped (result then stays T{}).
    WaitAwaiter wait() const {
        return waitUntil([state = state_] { return state->done; });
    }

private:
    struct State {
        T result{};
        bool done = false;
    };
    // The guard lives in the coroutine's frame, so a stopped sequence counts as done too.
    static Sequence run(Sequence body, std::shared_ptr<State> state) {
        struct MarkDone {
            std::shared_ptr<State> state;
            ~MarkDone() { state->done = true; }
        } markDone{std::move(state)};
        co_await body;
    }

    std::shared_ptr<State> state_;
};

} // namespace rl
