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
    // Ends when the nested sequence has; if the owner stops it, the waiter stops with it.
    WaitAwaiter wait() const {
        return waitUntil([state = state_] { return state->done; });
    }

private:
    struct State {
        T result{};
        bool done = false;
    };
    static Sequence run(Sequence body, std::shared_ptr<State> state) {
        co_await body;
        state->done = true;
    }

    std::shared_ptr<State> state_;
};

} // namespace rl
