#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {

namespace {
const std::string NoState;
}

Animator::Animator(AnimatorController controller) {
    setController(std::move(controller));
}

void Animator::setController(AnimatorController controller) {
    controller_ = std::move(controller);
    for (const std::string& problem : controller_.problems())
        Log::error("Animator controller \"" + controller_.name + "\": " + problem);
    values_ = controller_.parameters;
    usable_.clear();
    for (const AnimTransition& t : controller_.transitions)
        if (controller_.isUsable(t)) usable_.push_back(t);
    resolveRoutes();
    warned_.clear();
    current_ = previous_ = -1;
    fadeSeconds_ = fadeElapsed_ = 0.0f;
    const int start = controller_.defaultState.empty() ? 0 : stateIndex(controller_.defaultState);
    if (!controller_.states.empty()) enter(std::max(start, 0), 0.0f);
}

// Parameters --------------------------------------------------------------------------------

void Animator::warnOnce(std::string_view name, std::string_view problem) const {
    if (warned_.contains(name)) return;
    warned_.emplace(name);
    Log::warning("Animator \"" + controller_.name + "\": parameter \"" + std::string(name) + "\" " +
                 std::string(problem));
}

const AnimParameter* Animator::parameter(std::string_view name, AnimParameterType type) const {
    auto it = std::find_if(values_.begin(), values_.end(),
                           [&](const AnimParameter& p) { return p.name == name; });
    if (it == values_.end()) {
        warnOnce(name, "does not exist");
        return nullptr;
    }
    if (it->type != type) {
        warnOnce(name, "is " + std::string(parameterTypeName(it->type)) + ", not " +
                           std::string(parameterTypeName(type)));
        return nullptr;
    }
    return &*it;
}

AnimParameter* Animator::parameter(std::string_view name, AnimParameterType type) {
    return const_cast<AnimParameter*>(std::as_const(*this).parameter(name, type));
}

template <class T> void Animator::change(T& value, const T& to) {
    if (value == to) return;
    value = to;
    ++parameterChanges_;
}

void Animator::setInteger(std::string_view name, int value) {
    if (AnimParameter* p = parameter(name, AnimParameterType::Int)) change(p->intValue, value);
}

void Animator::setFloat(std::string_view name, float value) {
    if (AnimParameter* p = parameter(name, AnimParameterType::Float)) change(p->floatValue, value);
}

void Animator::setBool(std::string_view name, bool value) {
    if (AnimParameter* p = parameter(name, AnimParameterType::Bool)) change(p->boolValue, value);
}

void Animator::setTrigger(std::string_view name) {
    if (AnimParameter* p = parameter(name, AnimParameterType::Trigger)) change(p->boolValue, true);
}

void Animator::resetTrigger(std::string_view name) {
    if (AnimParameter* p = parameter(name, AnimParameterType::Trigger)) change(p->boolValue, false);
}

int Animator::getInteger(std::string_view name) const {
    const AnimParameter* p = parameter(name, AnimParameterType::Int);
    return p ? p->intValue : 0;
}

float Animator::getFloat(std::string_view name) const {
    const AnimParameter* p = parameter(name, AnimParameterType::Float);
    return p ? p->floatValue : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const AnimParameter* p = parameter(name, AnimParameterType::Bool);
    return p && p->boolValue;
}

bool Animator::isTriggerSet(std::string_view name) const {
    const AnimParameter* p = parameter(name, AnimParameterType::Trigger);
    return p && p->boolValue;
}

bool Animator::hasParameter(std::string_view name) const {
    return std::any_of(values_.begin(), values_.end(),
                       [&](const AnimParameter& p) { return p.name == name; });
}

// States ------------------------------------------------------------------------------------

const AnimState* Animator::state(int index) const {
    if (index < 0 || index >= static_cast<int>(controller_.states.size())) return nullptr;
    return &controller_.states[static_cast<size_t>(index)];
}

int Animator::stateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < controller_.states.size(); ++i)
        if (controller_.states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const std::string& Animator::currentStateName() const {
    const AnimState* s = state(current_);
    return s ? s->name : NoState;
}

const std::string& Animator::previousStateName() const {
    const AnimState* s = inTransition() ? state(previous_) : nullptr;
    return s ? s->name : NoState;
}

float Animator::normalizedTime() const {
    const AnimState* s = state(current_);
    return s ? stateSeconds_ / s->lengthSeconds : 0.0f;
}

float Animator::fadeWeight() const {
    return inTransition() ? fadeElapsed_ / fadeSeconds_ : 1.0f;
}

void Animator::enter(int index, float fadeSeconds, float startSeconds) {
    previous_ = current_;
    previousSeconds_ = stateSeconds_;
    current_ = index;
    stateSeconds_ = startSeconds;
    fadeSeconds_ = previous_ >= 0 ? std::max(fadeSeconds, 0.0f) : 0.0f;
    fadeElapsed_ = 0.0f;
}

void Animator::play(std::string_view stateName, float normalizedStart) {
    const int index = stateIndex(stateName);
    if (index < 0) {
        Log::error("Animator \"" + controller_.name + "\": no state \"" + std::string(stateName) +
                   "\"");
        return;
    }
    enter(index, 0.0f, normalizedStart * state(index)->lengthSeconds);
}

void Animator::crossFade(std::string_view stateName, float fadeSeconds) {
    const int index = stateIndex(stateName);
    if (index < 0) {
        Log::error("Animator \"" + controller_.name + "\": no state \"" + std::string(stateName) +
                   "\"");
        return;
    }
    enter(index, fadeSeconds);
}

// Transitions -------------------------------------------------------------------------------

void Animator::resolveRoutes() {
    firstOfName_.clear();
    for (const AnimState& st : controller_.states)
        firstOfName_.push_back(stateIndex(st.name));
    routes_.clear();
    fromAnyState_.clear();
    fromState_.assign(controller_.states.size(), {});
    for (size_t i = 0; i < usable_.size(); ++i) {
        const AnimTransition& t = usable_[i];
        Route route{t.fromAnyState() ? -1 : stateIndex(t.from), stateIndex(t.to), {}};
        if (route.from < 0)
            fromAnyState_.push_back(i);
        else
            fromState_[static_cast<size_t>(route.from)].push_back(i);
        // Usable transitions only name parameters that exist.
        for (const AnimCondition& c : t.conditions)
            route.parameters.push_back(static_cast<size_t>(
                std::find_if(values_.begin(), values_.end(),
                             [&](const AnimParameter& v) { return v.name == c.parameter; }) -
                values_.begin()));
        routes_.push_back(std::move(route));
    }
    const auto timed = [&](const std::vector<size_t>& transitions) {
        return std::any_of(transitions.begin(), transitions.end(),
                           [&](size_t i) { return usable_[i].exitTime.has_value(); });
    };
    waitsOnTime_.clear();
    for (const int first : firstOfName_)
        waitsOnTime_.push_back(timed(fromAnyState_) ||
                               timed(fromState_[static_cast<size_t>(first)]));
    settledState_ = -1;
}

bool Animator::conditionsHold(const AnimTransition& t, const Route& route) const {
    for (size_t i = 0; i < t.conditions.size(); ++i) {
        const AnimCondition& c = t.conditions[i];
        const AnimParameter& p = values_[route.parameters[i]];
        bool holds = false;
        switch (c.kind) {
        case AnimConditionKind::Trigger:
            holds = p.boolValue;
            break;
        case AnimConditionKind::IntEquals:
            holds = p.intValue == c.intValue;
            break;
        case AnimConditionKind::IntNotEquals:
            holds = p.intValue != c.intValue;
            break;
        case AnimConditionKind::BoolIs:
            holds = p.boolValue == c.boolValue;
            break;
        case AnimConditionKind::FloatGreater:
            holds = p.floatValue > c.floatValue;
            break;
        case AnimConditionKind::FloatLess:
            holds = p.floatValue < c.floatValue;
            break;
        }
        if (!holds) return false;
    }
    return true;
}

bool Animator::exitTimeReached(const AnimTransition& t, float previousNormalized) const {
    if (!t.exitTime) return true;
    const float exit = *t.exitTime;
    const float now = normalizedTime();
    if (now < exit) return false;
    if (!state(current_)->loop) return true;
    // A looping state offers its exit point once per cycle.
    return std::floor(now - exit) > std::floor(previousNormalized - exit);
}

void Animator::consumeTriggers(const AnimTransition& t) {
    for (const AnimCondition& c : t.conditions)
        if (c.kind == AnimConditionKind::Trigger)
            for (AnimParameter& p : values_)
                if (p.name == c.parameter) change(p.boolValue, false);
}

bool Animator::tryTransitions(bool anyState, float previousNormalized) {
    static const std::vector<size_t> none;
    const std::vector<size_t>& candidates =
        anyState ? fromAnyState_
        : current_ < 0
            ? none
            : fromState_[static_cast<size_t>(firstOfName_[static_cast<size_t>(current_)])];
    for (const size_t i : candidates) {
        const AnimTransition& t = usable_[i];
        const Route& route = routes_[i];
        const int target = route.to;
        if (anyState && target == current_ && !t.canTransitionToSelf) continue;
        if (!exitTimeReached(t, previousNormalized) || !conditionsHold(t, route)) continue;
        consumeTriggers(t);
        enter(target, t.fadeSeconds);
        return true;
    }
    return false;
}

void Animator::advance(float deltaSeconds) {
    const AnimState* s = state(current_);
    if (!s) return;
    const float step = std::max(deltaSeconds, 0.0f) * std::max(speed, 0.0f);
    const float previousNormalized = normalizedTime();
    stateSeconds_ += step * s->speed;
    if (const AnimState* p = state(previous_)) previousSeconds_ += step * p->speed;
    fadeElapsed_ += step;
    if (settled()) return;
    if (tryTransitions(true, previousNormalized) || tryTransitions(false, previousNormalized))
        return;
    settledState_ = current_;
    settledChanges_ = parameterChanges_;
}

bool Animator::settled() const {
    return current_ >= 0 && current_ == settledState_ && parameterChanges_ == settledChanges_ &&
           !waitsOnTime_[static_cast<size_t>(current_)];
}

void Animator::update() {
    advance(world().clock.deltaTime);
}

} // namespace rl
