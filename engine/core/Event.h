/*
 * Stores callbacks under increasing ids and calls them in the order they were added. Removing
 * blanks an entry at once but erases it only while no raise is running, so positions stay valid
 * during the loop. A counter of running raises tells when that is, and the outermost raise sweeps
 * out the blanks.
 */
#pragma once
// A multicast event. Listeners may add or remove listeners (themselves too) while it is raised.
#include <algorithm>
#include <functional>
#include <vector>

namespace rl {

template <class... Args> class Event {
public:
    using Listener = std::function<void(Args...)>;
    using Id = unsigned;

    Id add(Listener listener) {
        listeners_.push_back({++lastId_, std::move(listener)});
        return lastId_;
    }
    void remove(Id id) {
        for (auto& entry : listeners_)
            if (entry.id == id) entry.listener = nullptr;
        if (raising_ == 0) compact();
    }
    void clear() {
        for (auto& entry : listeners_)
            entry.listener = nullptr;
        if (raising_ == 0) compact();
    }
    void raise(Args... args) {
        ++raising_;
        const size_t count =
            listeners_.size(); // listeners added while raising wait for the next raise
        // Goes by index because a listener that adds another may reallocate the vector, which
        // would invalidate iterators.
        for (size_t i = 0; i < count; ++i) {
            if (listeners_[i].listener) {
                Listener copy = listeners_[i].listener; // the listener may remove itself
                copy(args...);
            }
        }
        // A listener may raise the same event again: the inner raise takes the count from 2 to 1
        // and leaves the erasing to the outer one.
        if (--raising_ == 0) compact();
    }
    size_t size() const {
        return static_cast<size_t>(std::count_if(listeners_.begin(), listeners_.end(),
                                                 [](const Entry& e) { return bool(e.listener); }));
    }

private:
    struct Entry {
        Id id;
        Listener listener;
    };
    void compact() {
        listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                        [](const Entry& e) { return !e.listener; }),
                         listeners_.end());
    }
    std::vector<Entry> listeners_;
    Id lastId_ = 0;
    int raising_ = 0;
};

} // namespace rl
