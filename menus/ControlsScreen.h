#pragma once
// The controls screen: every action with its key and gamepad button. A press on an action's key
// waits for the next key or mouse button and binds it; the action that had that key takes the
// old one, and the screen says so. Escape (or pad B) gives up waiting. Reset to defaults, the
// look sensitivity, invert look and the field of view are here too. Each change is saved and
// applied at once (menus/ControlSettings).
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyBindings.h"
#include "engine/ui/Widgets.h"

namespace rl {

class ControlsScreen : public Component {
public:
    std::array<Ref<Text>, ActionCount> keyLabels; // each action's key
    Ref<Text> status;                             // what the last change did
    Ref<GameObject> waitingShade;                 // over the screen while waiting for a key
    Ref<Text> waitingText;
    Ref<Slider> sensitivity;
    Ref<Text> sensitivityValue;
    Ref<Slider> fieldOfView;
    Ref<Text> fieldOfViewValue;
    Ref<Text> invertLabel;

    void onEnable() override;
    void onDisable() override { stopWaiting(); }
    void update() override;

    // Waits for the key to give the action; nothing for an action that cannot be rebound.
    void startRebinding(Action action);
    std::optional<Action> waitingFor() const { return waiting_; }
    void toggleInvertLook();
    void resetToDefaults();
    void setSensitivity(float value);
    void setFieldOfView(float degrees);

    // The action's name in the current language.
    std::string actionText(Action action);

private:
    std::optional<KeyInput> keyPressedThisFrame() const;
    void finishRebinding(KeyInput input);
    void stopWaiting();
    void showAll();
    void showLookValues();
    void say(const std::string& key, const std::vector<std::string>& words);

    std::optional<Action> waiting_;
    uint64_t waitingSince_ = 0;
};

} // namespace rl
