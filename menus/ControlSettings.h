#pragma once
// The player's controls as the settings store keeps them, beside the game's own keys: each
// action's key under "bind.<action>" (its name, e.g. "bind.reload" = "R"), "invertLook" (0 or 1)
// and "fieldOfView" (degrees). The look sensitivity stays the game's "senstivity". Every change
// is saved and applied to the world's PlayerControls at once.
#include <string>

#include "engine/input/KeyBindings.h"

namespace rl {

class World;

struct ControlKeys {
    static constexpr const char* InvertLook = "invertLook";
    static constexpr const char* FieldOfView = "fieldOfView";
    static constexpr float MinFieldOfView = 50.0f;
    static constexpr float MaxFieldOfView = 90.0f;
    static std::string binding(Action action);
};

// Reads the saved controls into the world. A saved key that is no key, or one the game keeps
// for itself, leaves that action on its default, with a logged warning.
void loadSavedControls(World& world);
KeyBindings::Rebound rebindAndSave(World& world, Action action, KeyInput input);
// Every key on its default, look not inverted, the default view and sensitivity.
void resetSavedControls(World& world);
void saveInvertLook(World& world, bool on);
void saveFieldOfView(World& world, float degrees);

} // namespace rl
