#include "engine/core/Component.h"

#include <algorithm>
#include <cxxabi.h>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {

Component::~Component() = default;

World& Component::world() const {
    return owner_->world();
}

void Component::callOnEnable() {
    enabledCalled_ = true;
    if (awaitingEnable_) world().relistUnstarted(*this);
    onEnable();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || doomed_ || !owner_->activeInHierarchy()) return;
    if (enabled && !enabledCalled_) {
        callOnEnable();
    } else if (!enabled && enabledCalled_) {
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
    RunningSequence* raw = running.get();
    sequences_.push_back(std::move(running));
    owner_->world().listForSequences(*this);
    runSequenceStep(*raw, true); // runs at once up to its first wait
}

void Component::runSequenceStep(RunningSequence& running, bool force) {
    if (running.stopped) return;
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
    if (!running.executing) running.sequence.reset();
}

void Component::tickSequences() {
    tickingSequences_ = true;
    for (size_t i = 0; i < sequences_.size(); ++i)
        runSequenceStep(*sequences_[i], false);
    tickingSequences_ = false;
    dropEndedSequences();
}

// One still executing (it stopped itself, or started this one) is dropped at a later call.
void Component::dropEndedSequences() {
    std::erase_if(sequences_, [](const auto& r) { return r->stopped && !r->executing; });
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
