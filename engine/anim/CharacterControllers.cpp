/*
 * Builds the state machines for soldiers and animals as plain data, with nothing run here. One
 * builder declares the parameters and the states, then adds a transition from any state into Death
 * and a table of transitions between the four movement states, shaped by the chosen drive. Armed
 * characters get a Reload state on top, with timed ways back out of it. The two public functions
 * differ only in name and in whether the weapon part is added.
 */
#include "engine/anim/CharacterControllers.h"

#include <array>
#include <string>

namespace rl {

namespace {

struct MoveState {
    std::string_view name;
    MoveAnimState code;
    float lengthSeconds;
};

// The codes are the integers compared with "AnimState". The lengths set normalised time, which the
// poses read only for the quadruped's lunge; walk and run follow the rig's own gait phase.
constexpr std::array<MoveState, 4> MoveStates{{
    {anim::Idle, MoveAnimState::Idle, 4.0f},
    {anim::Walk, MoveAnimState::Walk, 1.0f},
    {anim::Run, MoveAnimState::Run, 0.7f},
    {anim::Attack, MoveAnimState::Attack, 1.0f},
}};

constexpr float MoveFadeSeconds = 0.2f;
constexpr float DeathSeconds = 1.5f;
constexpr float ReloadSeconds = 2.0f;

AnimTransition transition(std::string_view from, std::string_view to, AnimCondition condition,
                          float fadeSeconds = MoveFadeSeconds) {
    // exitTime stays empty, so the transition can fire at any point of the source state.
    AnimTransition t;
    t.from = std::string(from);
    t.to = std::string(to);
    t.conditions.push_back(std::move(condition));
    t.fadeSeconds = fadeSeconds;
    return t;
}

AnimCondition stateIs(MoveAnimState code) {
    return AnimCondition::intEquals(std::string(anim::AnimState), static_cast<int>(code));
}

AnimCondition triggered(std::string_view name) {
    return AnimCondition::trigger(std::string(name));
}

void addMoveTransitions(AnimatorController& c, AnimDrive drive) {
    for (const MoveState& from : MoveStates)
        for (const MoveState& to : MoveStates) {
            if (drive == AnimDrive::StateInteger) {
                // The integer keeps its value between frames, so a transition from a state to
                // itself would hold all the time and keep restarting it.
                if (from.code != to.code)
                    c.transitions.push_back(transition(from.name, to.name, stateIs(to.code)));
                continue;
            }
            // A trigger naming the current state restarts it, so it never lingers.
            c.transitions.push_back(transition(from.name, to.name, triggered(to.name)));
        }
    // "Attack1" is the other behaviours' name for the same pose; "Attack" while attacking
    // restarts it in either drive.
    for (const MoveState& from : MoveStates) {
        if (drive == AnimDrive::Triggers)
            c.transitions.push_back(transition(from.name, anim::Attack, triggered(anim::Attack1)));
        else if (from.code == MoveAnimState::Attack)
            c.transitions.push_back(transition(from.name, anim::Attack, triggered(anim::Attack)));
    }
}

void addWeaponStates(AnimatorController& c, AnimDrive drive) {
    c.parameters.push_back(AnimParameter::trigger(std::string(anim::Fire)));
    c.parameters.push_back(AnimParameter::trigger(std::string(anim::Reload)));
    c.states.push_back({std::string(anim::Reload), ReloadSeconds, false, 1.0f});
    for (const MoveState& from : MoveStates) {
        // The biped's recoil decays to about 0.61 after 0.05 s but 0.14 after 0.2 s, so the usual
        // fade would hide most of the kick.
        c.transitions.push_back(transition(from.name, anim::Attack, triggered(anim::Fire), 0.05f));
        c.transitions.push_back(transition(from.name, anim::Reload, triggered(anim::Reload)));
    }
    // Back to whatever the behaviour asks for once the reload has played out.
    for (const MoveState& to : MoveStates) {
        // Triggers leave no lasting value to test, so the way back is a single unconditional one
        // to Idle. With the integer, a value of 2 picks Run.
        if (drive == AnimDrive::Triggers && to.code != MoveAnimState::Idle) continue;
        AnimTransition back;
        back.from = std::string(anim::Reload);
        back.to = std::string(to.name);
        back.exitTime = 1.0f;
        back.fadeSeconds = MoveFadeSeconds;
        if (drive == AnimDrive::StateInteger) back.conditions.push_back(stateIs(to.code));
        c.transitions.push_back(std::move(back));
    }
}

AnimatorController characterController(std::string name, AnimDrive drive, bool armed) {
    AnimatorController c;
    c.name = std::move(name);
    c.parameters.push_back(AnimParameter::integer(std::string(anim::AnimState), 0));
    for (std::string_view trigger :
         {anim::Idle, anim::Walk, anim::Run, anim::Attack, anim::Attack1, anim::Death})
        c.parameters.push_back(AnimParameter::trigger(std::string(trigger)));
    for (const MoveState& s : MoveStates)
        c.states.push_back({std::string(s.name), s.lengthSeconds, true, 1.0f});
    // No transition names Death as its source, and the any-state one skips its own target, so a
    // second "Death" does not restart the fall.
    c.states.push_back({std::string(anim::Death), DeathSeconds, false, 1.0f});
    c.defaultState = std::string(anim::Idle);

    c.transitions.push_back(transition("", anim::Death, triggered(anim::Death), 0.1f));
    addMoveTransitions(c, drive);
    if (armed) addWeaponStates(c, drive);
    return c;
}

} // namespace

AnimatorController soldierAnimatorController(AnimDrive drive) {
    return characterController("Soldier", drive, true);
}

AnimatorController animalAnimatorController(AnimDrive drive) {
    return characterController("Animal", drive, false);
}

} // namespace rl
