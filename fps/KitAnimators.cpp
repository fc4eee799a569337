/*
 * Builds each controller from a plain list of trigger names. triggerController() turns every name
 * into a parameter, a state and a transition into that state, so a name may appear only once per
 * controller. Ordinary states also get a way back to "Idle"; held ones do not. The public
 * functions differ only in the names they pass.
 */
#include "fps/KitAnimators.h"

#include <initializer_list>
#include <string>

namespace rl::kit {
namespace {

// Length of each state that returns to "Idle" by itself.
constexpr float ShotSeconds = 0.5f;

struct HeldPose {
    const char* trigger;  // enters the held state
    const char* reversal; // leaves it
};

// One state per trigger, entered from any state and left for "Idle" at its end.
AnimatorController triggerController(std::string name, std::initializer_list<const char*> triggers,
                                     std::initializer_list<HeldPose> held = {}) {
    AnimatorController c;
    c.name = std::move(name);
    c.states.push_back({"Idle", 1.0f, true, 1.0f});
    c.defaultState = "Idle";
    auto addTrigger = [&c](const std::string& trigger, bool holds) {
        c.parameters.push_back(AnimParameter::trigger(trigger));
        c.states.push_back({trigger, holds ? 1.0f : ShotSeconds, holds, 1.0f});
        AnimTransition enter;
        enter.to = trigger;
        enter.conditions = {AnimCondition::trigger(trigger)};
        // Lets a repeated trigger restart its own state, so a second "Fire" during the first plays
        // from the beginning.
        enter.canTransitionToSelf = true;
        c.transitions.push_back(enter);
        // A held state gets no exit of its own and lasts until another trigger enters its state.
        if (holds) return;
        AnimTransition leave;
        leave.from = trigger;
        leave.to = "Idle";
        leave.exitTime = 1.0f;
        c.transitions.push_back(leave);
    };
    for (const char* trigger : triggers)
        addTrigger(trigger, false);
    for (const HeldPose& pose : held) {
        addTrigger(pose.trigger, true);
        // The reversal is an ordinary state, so "Sprinting" leads through "SprintingReverse" and
        // on to "Idle".
        addTrigger(pose.reversal, false);
    }
    return c;
}

} // namespace

AnimatorController cameraAnimatorController() {
    return triggerController("Camera", {"CamSwitch", "CamIdle", "CamReloadPistol", "CamReloadAK47",
                                        "CamReloadMP5", "CamReloadSingle", "CamMeleeSwingRight",
                                        "CamMeleeSwingLeft"});
}

AnimatorController weaponObjectAnimatorController() {
    return triggerController("WeaponObject",
                             {"SprintBack", "Switch", "SwitchReverse", "IdleForward"},
                             {{"Sprinting", "SprintingReverse"}});
}

AnimatorController weaponModelAnimatorController() {
    return triggerController("WeaponModel", {"Fire", "Fire2", "Reload", "Neutral", "Ready", "Pull",
                                             "Melee", "MeleeSwingLeft", "MeleeSwingRight"});
}

AnimatorController bodyAnimatorController() {
    return triggerController("Body", {"Fire", "OffhandMelee", "SwingLeft", "SwingRight", "BowPull",
                                      "Throw", "ReloadSingle", "ReloadLast"});
}

AnimatorController thirdPersonWeaponAnimatorController() {
    return triggerController("ThirdPersonWeapon", {"Fire", "Pump", "BowPull", "Release"});
}

} // namespace rl::kit
