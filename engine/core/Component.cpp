/*
 * Keeps a component's enabled state, its named sequences and its named operations. startSequence()
 * runs the first step at once, and tickSequences() later steps those whose wait may be over.
 * Stopping a sequence marks it as ended; its entries in sequences_ and awaited_ go later, in
 * dropEndedSequences(), so places hold while a step runs. Delayed calls are passed to the World by
 * operation name.
 */
#include "engine/core/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {

Component::~Component() = default;

void Component::callOnEnable() {
    // Set before the hook, so an onEnable() that disables the component again still gets its
    // onDisable().
    enabledCalled_ = true;
    if (awaitingEnable_) world().relistUnstarted(*this);
    onEnable();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // On a detached, doomed or inactive object only the flag changes and no hook runs.
    if (!owner_ || doomed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        callOnEnable();
    } else if (!enabled && enabledCalled_) {
        // Cleared before the hook, so an onDisable() that enables the component again gets its
        // onEnable().
        enabledCalled_ = false;
        onDisable();
    }
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !doomed_ && owner_ && owner_->activeInHierarchy();
}

std::string Component::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // The demangled text is allocated with malloc, so it is copied into name and then freed; on
    // failure the pointer is null, which free() accepts, and the mangled name is used.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

// ---- sequences ----

void Component::startSequence(std::string name, Sequence sequence) {
    if (!sequence.valid()) return;
    if (!owner_ || doomed_ || !owner_->activeInHierarchy()) {
        Log::warning("Sequence \"" + name + "\" not started: " +
                     (owner_ ? owner_->name : std::string("(no object)")) + " is inactive");
        return;
    }
    // A component restarting its sequences many times in a frame leaves no trail of ended ones.
    if (!tickingSequences_) dropEndedSequences();
    auto running = std::make_unique<RunningSequence>();
    running->name = std::move(name);
    running->sequence = std::move(sequence);
    // The step may start more sequences and grow the vector, but each object lives on the heap, so
    // this pointer stays good while the entry moves.
    RunningSequence* raw = running.get();
    sequences_.push_back(std::move(running));
    // sequences_ and awaited_ share their indices, so both get their entry before the step can
    // start others.
    awaited_.emplace_back();
    world_->listForSequences(*this);
    runSequenceStep(*raw, true); // runs at once up to its first wait
    noteAwaited(*raw);
}

// Found by address: the step may have started (or, outside the pass, dropped) others.
void Component::noteAwaited(const RunningSequence& running) {
    for (size_t i = sequences_.size(); i-- > 0;)
        if (sequences_[i].get() == &running) {
            awaited_[i] = running.sequence.awaited();
            return;
        }
}

void Component::runSequenceStep(RunningSequence& running, bool force) {
    if (running.stopped) return;
    // While this is set, a sequence that stops itself is only marked; its reset waits for the
    // endSequence() call below, after the step has returned.
    running.executing = true;
    if (force)
        running.sequence.resume();
    else
        running.sequence.tick(world().clock);
    running.executing = false;
    if (running.stopped || running.sequence.done()) endSequence(running);
}

void Component::endSequence(RunningSequence& running) {
    running.stopped = true;
    sequenceEnded_ = true;
    if (!running.executing) running.sequence.reset();
}

// While the pass runs, sequences started join the end and none is dropped, so places hold.
// One that surely waits on would do nothing in its step: it is passed over.
void Component::tickSequences() {
    tickingSequences_ = true;
    const Clock& clock = world().clock;
    // The size is read again on each turn because a step may append; a sequence started during the
    // pass can thus be reached in the same pass.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (!awaited_[i].mayEnd(clock)) continue;
        runSequenceStep(*sequences_[i], false);
        awaited_[i] = sequences_[i]->sequence.awaited();
    }
    tickingSequences_ = false;
    dropEndedSequences();
}

// One still executing (it stopped itself, or started this one) is dropped at a later call.
void Component::dropEndedSequences() {
    if (!sequenceEnded_) return;
    const auto ended = [](const auto& r) { return r->stopped && !r->executing; };
    size_t kept = static_cast<size_t>(std::find_if(sequences_.begin(), sequences_.end(), ended) -
                                      sequences_.begin());
    // Closes the gaps in both lists and keeps the order: with A, B, C and B ended, kept starts at
    // 1, C moves to 1 and both lists shrink to 2.
    for (size_t i = kept; i < sequences_.size(); ++i) {
        if (ended(sequences_[i])) continue;
        sequences_[kept] = std::move(sequences_[i]);
        awaited_[kept] = awaited_[i];
        ++kept;
    }
    sequences_.resize(kept);
    awaited_.resize(kept);
    // Stays true while a stopped sequence is still executing, so that a later call looks for it
    // again.
    sequenceEnded_ =
        std::any_of(sequences_.begin(), sequences_.end(), [](const auto& r) { return r->stopped; });
}

void Component::stopSequence(std::string_view name) {
    for (auto& r : sequences_)
        if (r->name == name && !r->stopped) endSequence(*r);
}

void Component::stopAllSequences() {
    for (auto& r : sequences_)
        if (!r->stopped) endSequence(*r);
}

bool Component::isSequenceRunning(std::string_view name) const {
    return std::any_of(sequences_.begin(), sequences_.end(), [&](const auto& r) {
        // A finished sequence can stay listed until the next drop, so being in the list isn't
        // enough.
        return r->name == name && !r->stopped && !r->sequence.done();
    });
}

int Component::runningSequenceCount() const {
    return static_cast<int>(std::count_if(sequences_.begin(), sequences_.end(), [](const auto& r) {
        return !r->stopped && !r->sequence.done();
    }));
}

// ---- operations ----

bool Component::hasOperation(std::string_view name) const {
    return std::any_of(operations_.begin(), operations_.end(),
                       [&](const NamedOperation& op) { return op.name == name; });
}

bool Component::call(std::string_view name, const Value& argument, Value* result) {
    // The first match wins: expose() appends without looking for duplicates, so a second operation
    // of the same name isn't reached from here.
    for (const NamedOperation& op : operations_) {
        if (op.name != name) continue;
        Operation run = op.run; // the operation may expose more and grow the table
        Value v = run(argument);
        if (result) *result = std::move(v);
        return true;
    }
    Log::warning(typeName() + " has no operation \"" + std::string(name) + "\"");
    return false;
}

std::vector<std::string> Component::operationNames() const {
    std::vector<std::string> names;
    for (const NamedOperation& op : operations_)
        names.push_back(op.name);
    return names;
}

void Component::invoke(std::string name, float delaySeconds) {
    world().scheduleCall(*this, std::move(name), delaySeconds, 0.0f);
}

void Component::invokeRepeating(std::string name, float delaySeconds, float rateSeconds) {
    // A negative rate is raised to 0, the value invoke() passes.
    world().scheduleCall(*this, std::move(name), delaySeconds, std::max(rateSeconds, 0.0f));
}

void Component::cancelInvoke(std::string_view name) {
    world().cancelCalls(*this, name);
}
void Component::cancelInvoke() {
    world().cancelCalls(*this, {});
}

bool Component::isInvoking(std::string_view name) const {
    return world().hasScheduledCall(*this, name);
}

} // namespace rl
