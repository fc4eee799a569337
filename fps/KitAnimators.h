#pragma once
// The animation controllers of the first-person kit, driven by fixed trigger names. Each
// trigger plays a state of the same name, which returns to "Idle" when it ends (the sprint
// pose holds until it is reversed), so the current state shows the last animation asked for.
#include "engine/anim/AnimatorController.h"

namespace rl::kit {

// The main camera: "CamSwitch", "CamIdle", "CamReloadPistol", "CamReloadAK47", "CamReloadMP5",
// "CamReloadSingle", "CamMeleeSwingRight", "CamMeleeSwingLeft".
AnimatorController cameraAnimatorController();
// A weapon object: "Sprinting", "SprintingReverse", "SprintBack", "Switch", "SwitchReverse",
// "IdleForward".
AnimatorController weaponObjectAnimatorController();
// A weapon model: "Fire", "Fire2", "Reload", "Neutral", "Ready", "Pull", "Melee",
// "MeleeSwingLeft", "MeleeSwingRight".
AnimatorController weaponModelAnimatorController();
// The third-person body: "Fire", "OffhandMelee", "SwingLeft", "SwingRight", "BowPull", "Throw",
// "ReloadSingle", "ReloadLast".
AnimatorController bodyAnimatorController();
// A third-person weapon model: "Fire", "Pump", "BowPull", "Release".
AnimatorController thirdPersonWeaponAnimatorController();

} // namespace rl::kit
