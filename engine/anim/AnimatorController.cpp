#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <utility>

namespace rl {

std::string_view parameterTypeName(AnimParameterType type) {
    switch (type) {
    case AnimParameterType::Int:
        return "int";
    case AnimParameterType::Float:
        return "float";
    case AnimParameterType::Bool:
        return "bool";
    case AnimParameterType::Trigger:
        return "trigger";
    }
    return "int";
}

AnimParameter AnimParameter::integer(std::string name, int value) {
    AnimParameter p{std::move(name), AnimParameterType::Int};
    p.intValue = value;
    return p;
}

AnimParameter AnimParameter::real(std::string name, float value) {
    AnimParameter p{std::move(name), AnimParameterType::Float};
    p.floatValue = value;
    return p;
}

AnimParameter AnimParameter::boolean(std::string name, bool value) {
    AnimParameter p{std::move(name), AnimParameterType::Bool};
    p.boolValue = value;
    return p;
}

AnimParameter AnimParameter::trigger(std::string name) {
    return {std::move(name), AnimParameterType::Trigger};
}

AnimCondition AnimCondition::trigger(std::string parameter) {
    return {AnimConditionKind::Trigger, std::move(parameter)};
}

AnimCondition AnimCondition::intEquals(std::string parameter, int value) {
    AnimCondition c{AnimConditionKind::IntEquals, std::move(parameter)};
    c.intValue = value;
    return c;
}

AnimCondition AnimCondition::intNotEquals(std::string parameter, int value) {
    AnimCondition c{AnimConditionKind::IntNotEquals, std::move(parameter)};
    c.intValue = value;
    return c;
}

AnimCondition AnimCondition::boolIs(std::string parameter, bool value) {
    AnimCondition c{AnimConditionKind::BoolIs, std::move(parameter)};
    c.boolValue = value;
    return c;
}

AnimCondition AnimCondition::floatGreater(std::string parameter, float value) {
    AnimCondition c{AnimConditionKind::FloatGreater, std::move(parameter)};
    c.floatValue = value;
    return c;
}

AnimCondition AnimCondition::floatLess(std::string parameter, float value) {
    AnimCondition c{AnimConditionKind::FloatLess, std::move(parameter)};
    c.floatValue = value;
    return c;
}

AnimParameterType AnimCondition::parameterType() const {
    switch (kind) {
    case AnimConditionKind::Trigger:
        return AnimParameterType::Trigger;
    case AnimConditionKind::IntEquals:
    case AnimConditionKind::IntNotEquals:
        return AnimParameterType::Int;
    case AnimConditionKind::BoolIs:
        return AnimParameterType::Bool;
    case AnimConditionKind::FloatGreater:
    case AnimConditionKind::FloatLess:
        return AnimParameterType::Float;
    }
    return AnimParameterType::Trigger;
}

const AnimState* AnimatorController::findState(std::string_view stateName) const {
    auto it = std::find_if(states.begin(), states.end(),
                           [&](const AnimState& s) { return s.name == stateName; });
    return it == states.end() ? nullptr : &*it;
}

const AnimParameter* AnimatorController::findParameter(std::string_view parameterName) const {
    auto it = std::find_if(parameters.begin(), parameters.end(),
                           [&](const AnimParameter& p) { return p.name == parameterName; });
    return it == parameters.end() ? nullptr : &*it;
}

namespace {

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for "\"" + std::string.
std::string quoted(std::string_view s) {
    std::string out;
    out.reserve(s.size() + 2);
    out.append(1, '"').append(s).append(1, '"');
    return out;
}

std::string describe(const AnimTransition& t) {
    return "transition " + (t.fromAnyState() ? std::string("any state") : quoted(t.from)) + " -> " +
           quoted(t.to);
}

void checkTransition(const AnimatorController& c, const AnimTransition& t,
                     std::vector<std::string>& out) {
    if (!t.fromAnyState() && !c.findState(t.from))
        out.push_back(describe(t) + ": no state " + quoted(t.from));
    if (!c.findState(t.to)) out.push_back(describe(t) + ": no state " + quoted(t.to));
    if (t.conditions.empty() && !t.exitTime)
        out.push_back(describe(t) + ": needs a condition or an exit time");
    for (const AnimCondition& condition : t.conditions) {
        const AnimParameter* p = c.findParameter(condition.parameter);
        if (!p)
            out.push_back(describe(t) + ": no parameter " + quoted(condition.parameter));
        else if (p->type != condition.parameterType())
            out.push_back(describe(t) + ": parameter " + quoted(p->name) + " is " +
                          std::string(parameterTypeName(p->type)) + ", not " +
                          std::string(parameterTypeName(condition.parameterType())));
    }
}

} // namespace

std::vector<std::string> AnimatorController::problems() const {
    std::vector<std::string> out;
    if (states.empty()) out.push_back("controller " + quoted(name) + " has no states");
    if (!defaultState.empty() && !findState(defaultState))
        out.push_back("controller " + quoted(name) + ": no default state " + quoted(defaultState));
    for (const AnimState& s : states)
        if (s.lengthSeconds <= 0.0f)
            out.push_back("state " + quoted(s.name) + ": length must be above 0");
    for (const AnimTransition& t : transitions)
        checkTransition(*this, t, out);
    return out;
}

bool AnimatorController::isUsable(const AnimTransition& transition) const {
    std::vector<std::string> out;
    checkTransition(*this, transition, out);
    return out.empty();
}

} // namespace rl
