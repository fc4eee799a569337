#pragma once
// The description an Animator runs: named parameters, states and the transitions between
// them. Plain data, so controllers can be built in code and shared between characters.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

enum class AnimParameterType { Int, Float, Bool, Trigger };

std::string_view parameterTypeName(AnimParameterType type); // "int", "float", "bool", "trigger"

struct AnimParameter {
    std::string name;
    AnimParameterType type = AnimParameterType::Int;
    int intValue = 0;
    float floatValue = 0.0f;
    bool boolValue = false; // also a trigger's set flag

    static AnimParameter integer(std::string name, int value = 0);
    static AnimParameter real(std::string name, float value = 0.0f);
    static AnimParameter boolean(std::string name, bool value = false);
    static AnimParameter trigger(std::string name);
};

enum class AnimConditionKind { Trigger, IntEquals, IntNotEquals, BoolIs, FloatGreater, FloatLess };

struct AnimCondition {
    AnimConditionKind kind = AnimConditionKind::Trigger;
    std::string parameter;
    int intValue = 0;        // IntEquals, IntNotEquals
    float floatValue = 0.0f; // FloatGreater, FloatLess
    bool boolValue = true;   // BoolIs

    static AnimCondition trigger(std::string parameter);
    static AnimCondition intEquals(std::string parameter, int value);
    static AnimCondition intNotEquals(std::string parameter, int value);
    static AnimCondition boolIs(std::string parameter, bool value);
    static AnimCondition floatGreater(std::string parameter, float value);
    static AnimCondition floatLess(std::string parameter, float value);

    // The parameter type this condition reads.
    AnimParameterType parameterType() const;
};

struct AnimState {
    std::string name;
    float lengthSeconds = 1.0f; // one cycle; normalised time 1 is its end
    bool loop = true;
    float speed = 1.0f;
};

struct AnimTransition {
    std::string from; // empty: from any state
    std::string to;
    std::vector<AnimCondition> conditions; // all must hold
    // Normalised time of the source state after which the transition may fire. For a looping
    // state it fires when a cycle crosses this point.
    std::optional<float> exitTime;
    float fadeSeconds = 0.1f;
    // Any-state transitions skip their own target unless this is set.
    bool canTransitionToSelf = false;

    bool fromAnyState() const { return from.empty(); }
};

struct AnimatorController {
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;
    std::string defaultState; // empty: the first state

    const AnimState* findState(std::string_view stateName) const;
    const AnimParameter* findParameter(std::string_view parameterName) const;
    // What is wrong with the description, one line per problem (unknown states, parameters
    // of the wrong type, transitions that could never or would always fire).
    std::vector<std::string> problems() const;
    // Whether one transition refers only to things that exist.
    bool isUsable(const AnimTransition& transition) const;
};

} // namespace rl
