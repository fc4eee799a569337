#pragma once
// Ready-made controllers for soldiers and animals. Their state names are the ones the
// ProceduralRig poses (Idle, Walk, Run, Attack, Death; soldiers also Reload).
//
// Two ways to drive them, as the characters' behaviours do:
//  - StateInteger: the integer "AnimState" picks the state (0 idle, 1 walk, 2 run, 3 attack);
//  - Triggers: the triggers "Idle", "Walk", "Run", "Attack" (or "Attack1") pick it.
// Either way the trigger "Death" ends in Death from any state, and Death is never left.
// Soldiers also take "Fire" (into the attack pose, restarting it) and "Reload" (plays once,
// then back to what the behaviour asks for).
#include <string_view>

#include "engine/anim/AnimatorController.h"

namespace rl {

namespace anim {
inline constexpr std::string_view AnimState = "AnimState";
inline constexpr std::string_view Idle = "Idle";
inline constexpr std::string_view Walk = "Walk";
inline constexpr std::string_view Run = "Run";
inline constexpr std::string_view Attack = "Attack";
inline constexpr std::string_view Attack1 = "Attack1";
inline constexpr std::string_view Death = "Death";
inline constexpr std::string_view Fire = "Fire";
inline constexpr std::string_view Reload = "Reload";
} // namespace anim

// "AnimState" values.
enum class MoveAnimState { Idle = 0, Walk = 1, Run = 2, Attack = 3 };

enum class AnimDrive { StateInteger, Triggers };

AnimatorController soldierAnimatorController(AnimDrive drive = AnimDrive::StateInteger);
AnimatorController animalAnimatorController(AnimDrive drive = AnimDrive::StateInteger);

} // namespace rl
