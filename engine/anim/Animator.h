#pragma once
// Runs an AnimatorController: holds the parameter values, the current state and its time, and
// fires transitions. Game code drives it only through parameters and play/crossFade; the
// ProceduralRig reads the state to pose the body.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"

namespace rl {

class Animator : public Component {
public:
    Animator() = default;
    explicit Animator(AnimatorController controller);

    // Replaces the description: parameters take their defaults and the default state starts.
    // Problems in the description are logged; unusable transitions are left out.
    void setController(AnimatorController controller);
    const AnimatorController& controller() const { return controller_; }

    float speed = 1.0f; // multiplies the scaled frame time

    // Parameters. Unknown names, or a name of another type, do nothing (logged once per name).
    void setInteger(std::string_view name, int value);
    void setFloat(std::string_view name, float value);
    void setBool(std::string_view name, bool value);
    void setTrigger(std::string_view name);
    void resetTrigger(std::string_view name);
    int getInteger(std::string_view name) const;
    float getFloat(std::string_view name) const;
    bool getBool(std::string_view name) const;
    bool isTriggerSet(std::string_view name) const;
    bool hasParameter(std::string_view name) const;

    // States. An unknown state name is logged and changes nothing.
    void play(std::string_view stateName, float normalizedTime = 0.0f);
    void crossFade(std::string_view stateName, float fadeSeconds);
    const std::string& currentStateName() const;
    bool isInState(std::string_view stateName) const { return currentStateName() == stateName; }
    // Cycles of the current state since it started: 0..1 over its length, above 1 after.
    float normalizedTime() const;
    float stateSeconds() const { return stateSeconds_; }

    // While a cross-fade runs: the state being left, and how far the fade is (0..1, 1 = done).
    bool inTransition() const { return fadeSeconds_ > 0.0f && fadeElapsed_ < fadeSeconds_; }
    const std::string& previousStateName() const;
    float previousStateSeconds() const { return previousSeconds_; }
    float fadeWeight() const;

    // One step of game time; update() calls it with the scaled frame time.
    void advance(float deltaSeconds);
    void update() override;

private:
    AnimParameter* parameter(std::string_view name, AnimParameterType type);
    const AnimParameter* parameter(std::string_view name, AnimParameterType type) const;
    void warnOnce(std::string_view name, std::string_view problem) const;
    const AnimState* state(int index) const;
    int stateIndex(std::string_view stateName) const;
    void enter(int index, float fadeSeconds, float startSeconds = 0.0f);
    // A usable transition with its names looked up once: states by index, the first state of
    // each name standing for the name, and each condition's parameter.
    struct Route {
        int from = -1; // -1: from any state
        int to = -1;
        std::vector<size_t> parameters; // per condition, in values_
    };
    void resolveRoutes();
    bool conditionsHold(const AnimTransition& t, const Route& route) const;
    bool exitTimeReached(const AnimTransition& t, float previousNormalized) const;
    bool tryTransitions(bool anyState, float previousNormalized);
    void consumeTriggers(const AnimTransition& t);
    template <class T> void change(T& value, const T& to);
    bool settled() const;

    AnimatorController controller_;
    std::vector<AnimParameter> values_;
    std::vector<AnimTransition> usable_;
    std::vector<Route> routes_;    // by usable_ index
    std::vector<int> firstOfName_; // per state: the first state sharing its name
    // usable_ indices in order: those from any state, and per state those leaving it (kept at
    // the first state of each name).
    std::vector<size_t> fromAnyState_;
    std::vector<std::vector<size_t>> fromState_;
    std::vector<char> waitsOnTime_; // per state: a transition it could take has an exit time
    // Nothing fired when last looked at in this state with parameters as they are: nothing
    // will, until one changes, unless the state waits on its time.
    std::uint64_t parameterChanges_ = 0;
    int settledState_ = -1;
    std::uint64_t settledChanges_ = 0;
    int current_ = -1;
    int previous_ = -1;
    float stateSeconds_ = 0.0f;
    float previousSeconds_ = 0.0f;
    float fadeSeconds_ = 0.0f;
    float fadeElapsed_ = 0.0f;
    mutable std::set<std::string, std::less<>> warned_;
};

} // namespace rl
