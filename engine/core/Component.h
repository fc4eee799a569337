#pragma once
// Base of every component. Override only the hooks you use. Timed behaviour runs as named
// sequences; operations exposed by name serve delayed and repeating calls, messages, button
// bindings and the scenario runner.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"
#include "engine/core/Value.h"

namespace rl {

class GameObject;
class Transform;
class World;
class Collider;   // engine/physics
struct Collision; // engine/physics

// The per-frame hooks a component type overrides, so the World calls only those that do.
enum FrameHook : unsigned {
    UpdateHook = 1u << 0,
    LateUpdateHook = 1u << 1,
    FixedUpdateHook = 1u << 2,
};

class Component : public Object {
public:
    using Operation = std::function<Value(const Value& argument)>;

    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const { return *transform_; }
    World& world() const { return *world_; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    // The class name without namespace, e.g. "LevelController".
    std::string typeName() const;

    // Hooks, called by the World.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerExit(Collider&) {}
    virtual void onCollisionEnter(const Collision&) {}

    // Sequences. Several may share a name; stopping a name stops all of them.
    void startSequence(std::string name, Sequence sequence);
    void startSequence(Sequence sequence) { startSequence({}, std::move(sequence)); }
    void stopSequence(std::string_view name);
    void stopAllSequences();
    bool isSequenceRunning(std::string_view name) const;
    int runningSequenceCount() const;

    // Operations by name. `expose` takes void() or Value() functions, with or without a
    // Value argument.
    template <class F> void expose(std::string name, F&& function) {
        operations_.push_back({std::move(name), wrap(std::forward<F>(function))});
    }
    bool hasOperation(std::string_view name) const;
    // Runs the operation; false (and a logged warning) when there is none by that name.
    bool call(std::string_view name, const Value& argument = {}, Value* result = nullptr);
    std::vector<std::string> operationNames() const;

    // Delayed and repeating calls of exposed operations, on game time.
    void invoke(std::string name, float delaySeconds);
    void invokeRepeating(std::string name, float delaySeconds, float rateSeconds);
    void cancelInvoke(std::string_view name);
    void cancelInvoke(); // all of this component's
    bool isInvoking(std::string_view name) const;

private:
    friend class World;
    friend class GameObject;

    struct NamedOperation {
        std::string name;
        Operation run;
    };
    struct RunningSequence {
        std::string name;
        Sequence sequence;
        bool executing = false;
        bool stopped = false;
    };

    template <class F> static Operation wrap(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (std::is_invocable_v<Fn&, const Value&>) {
            using R = std::invoke_result_t<Fn&, const Value&>;
            if constexpr (std::is_void_v<R>)
                return [f = Fn(std::forward<F>(f))](const Value& a) mutable {
                    f(a);
                    return Value{};
                };
            else
                return [f = Fn(std::forward<F>(f))](const Value& a) mutable { return Value(f(a)); };
        } else {
            using R = std::invoke_result_t<Fn&>;
            if constexpr (std::is_void_v<R>)
                return [f = Fn(std::forward<F>(f))](const Value&) mutable {
                    f();
                    return Value{};
                };
            else
                return [f = Fn(std::forward<F>(f))](const Value&) mutable { return Value(f()); };
        }
    }

    // Marks onEnable as called and calls it; the one way a component becomes active.
    void callOnEnable();
    void runSequenceStep(RunningSequence& running, bool force);
    void noteAwaited(const RunningSequence& running);
    void tickSequences();
    void endSequence(RunningSequence& running);
    void dropEndedSequences();

    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr; // the owner's, kept here so reaching it needs no call
    World* world_ = nullptr;         // the owner's, likewise
    std::uint64_t serial_ = 0;       // creation order in the World
    bool enabled_ = true;
    bool listedForSequences_ = false; // in the World's list of components to tick
    bool created_ = false;            // onCreate has run
    bool started_ = false;            // start has run
    bool enabledCalled_ = false;      // onEnable ran without a matching onDisable
    bool awaitingEnable_ = false;     // unstarted, out of the World's start list until enabled
    bool tickingSequences_ = false;   // the list is being walked: ended ones stay till the end
    bool sequenceEnded_ = false;      // one of sequences_ may have ended: the drop looks for it
    std::vector<NamedOperation> operations_;
    std::vector<std::unique_ptr<RunningSequence>> sequences_;
    // Beside each of sequences_: when what it awaits may end, as of its last step, so that the
    // frame's pass over one still waiting reads neither it nor its frame.
    std::vector<Sequence::Wake::When> awaited_;
};

// Which frame hooks T overrides, read from the class: a hook T doesn't declare (nor a base between
// it and Component) names Component's own empty one. Anything unusual counts as overriding.
template <class T> constexpr unsigned frameHooksOf() {
    using Hook = void (Component::*)();
    unsigned hooks = 0;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::update), Hook>; })
        hooks |= UpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::lateUpdate), Hook>; })
        hooks |= LateUpdateHook;
    if constexpr (!requires { requires std::is_same_v<decltype(&T::fixedUpdate), Hook>; })
        hooks |= FixedUpdateHook;
    return hooks;
}

} // namespace rl
